#pragma once
// Lets a key press an on-screen button (desktop play): a key going down clicks the Button on the
// same object, exactly as a tap would.
#include "engine_interface/core/Component.h"
#include "engine_interface/input/Input.h"

namespace soccer {

class ButtonKeyBinding : public eng::Component {
public:
    eng::KeyCode key = eng::KeyCode::None;
    eng::KeyCode alternate = eng::KeyCode::None;

    void Update() override;
};

} // namespace soccer
