#pragma once
// Keeps the free-play interface in step with the world: the mode line, the ammunition and money
// texts, the weapon-type icon, the helicopter's controls while flying, the radio's track line,
// and the get-in button's highlight while a vehicle is within reach.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

namespace freeplay {

class FreePlayManager;
class ShootAiBehaviour;

class FreePlayHud : public eng::Component {
public:
    eng::Ref<FreePlayManager> manager;
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<eng::Text> modeText, ammoText, moneyText, radioText;
    eng::Ref<eng::GameObject> helicopterControls;
    eng::Ref<eng::GameObject> footControls; // stood down while flying (the helicopter's take their place)
    eng::Ref<eng::Image> getInButton;

    void LateUpdate() override;

private:
    int m_shownType = -1;
    bool m_footHidden = false;
};

} // namespace freeplay
