#pragma once
// The race's lap line ("LAP n   time   BEST time") and the rpm bar.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class RaceStats;
class carController;

// Minutes, seconds and tenths ("1:04.3"); "-:--.-" for no time yet.
std::string LapClock(float seconds);

class RaceHud : public eng::Component {
public:
    eng::Ref<RaceStats> stats;
    eng::Ref<carController> car;
    eng::Ref<eng::Text> lapText;
    eng::Ref<eng::Image> rpmBar;

    void Update() override;
};

} // namespace driving
