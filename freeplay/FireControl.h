#pragma once
// The FIRE control: a press of the on-screen button (or of its keys) fires the weapon in hand
// once; while it is held an automatic weapon fires on at its rate (ShootAiBehaviour::triggerHeld).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/input/Input.h"

namespace eng {
class PointerEvents;
}

namespace freeplay {

class ShootAiBehaviour;

class FireControl : public eng::Component {
public:
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<eng::PointerEvents> pointer; // the button's press, found on this object when not set
    eng::KeyCode key = eng::KeyCode::J, alternate = eng::KeyCode::LeftControl;

    void Start() override;
    void Update() override;
    void OnDisable() override; // hidden controls let go of the trigger

private:
    bool m_held = false;
};

} // namespace freeplay
