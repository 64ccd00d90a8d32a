#pragma once
// Keeps the free-play interface in step with the world: the mode line, the ammunition and money
// texts, the weapon-type icon, the helicopter's controls while flying, the radio's track line,
// the get-in button while it can act, the crosshair while aiming, and a short line for each hit
// (with the range's score).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

#include <vector>

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

namespace freeplay {

class FreePlayManager;
class PracticeTarget;
class ShootAiBehaviour;

class FreePlayHud : public eng::Component {
public:
    eng::Ref<FreePlayManager> manager;
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<eng::Text> modeText, ammoText, moneyText, radioText;
    eng::Ref<eng::GameObject> helicopterControls;
    eng::Ref<eng::GameObject> footControls; // stood down while flying (the helicopter's take their place)
    eng::Ref<eng::Image> getInButton;
    eng::Ref<eng::GameObject> crosshair; // shown while aiming on foot
    eng::Ref<eng::Text> hitText;         // "+25  range 75" for a while after a hit
    std::vector<eng::Ref<PracticeTarget>> targets;
    float hitTextSeconds = 1.5f;

    int rangeScore() const { return m_rangeScore; }

    void LateUpdate() override;
    // A line in the middle of the view for a moment (where hits are told).
    void Say(const std::string& line);

private:
    void ShowHit();
    int m_rangeScore = 0;
    int m_hits = 0;
    float m_hitLeft = 0.f;
    int m_shownType = -1;
    bool m_footHidden = false;
};

} // namespace freeplay
