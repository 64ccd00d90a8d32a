#pragma once
// The course's dashboard: the speed in mph, which pedal is on (the GAS and BRAKE buttons are
// switches: the one in use is lit, the other dimmed, and the state is written under the speed),
// and where the next way-point lies when it is off to a side.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace kits {
class ArcadeCarController;
}

namespace driving {

class CarUserControl;
class CourseReport;

class CourseHud : public eng::Component {
public:
    CourseHud() { SetProcessMode(eng::ProcessMode::Always); } // clears the sign under the pause panel
    eng::Ref<CarUserControl> user;
    eng::Ref<kits::ArcadeCarController> car;
    eng::Ref<eng::Text> speedText;
    eng::Ref<eng::Text> pedalText;
    eng::Ref<eng::Text> nextText;                  // "NEXT >>" / "<< NEXT", empty when ahead
    std::vector<eng::Ref<eng::GameObject>> course; // the numbered way-points in order
    eng::Ref<CourseReport> report;                 // past the finish the pedal line says so
    eng::Ref<eng::Image> gas, brake, nitro;
    eng::Color gasColor{0.15f, 0.6f, 0.2f, 0.85f};
    eng::Color brakeColor{0.75f, 0.15f, 0.1f, 0.85f};
    eng::Color nitroColor{0.2f, 0.5f, 0.9f, 0.85f};

    void Update() override;

private:
    void ShowNext();
    int m_shownSpeed = -1;
    int m_shownSide = 2;
    int m_shownPedal = -1;
};

} // namespace driving
