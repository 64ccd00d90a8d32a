#pragma once
// Lets a key press an on-screen button (desktop play): a key going down clicks the Button on the
// same object, as a tap would: only when a tap on the button's centre would reach it (not through
// a panel, a card or a screen drawn over it).
//
// The click is made after the frame's updates and timed calls, so the match sees it from the
// start of the next frame, as it sees a tap (taps are routed before the updates). Clicked in the
// middle of the updates, a pass request would be cleared by the selection run of the same frame
// before the player holding the ball could see it.
#include "engine_interface/core/Component.h"
#include "engine_interface/input/Input.h"

namespace soccer {

class ButtonKeyBinding : public eng::Component {
public:
    eng::KeyCode key = eng::KeyCode::None;
    eng::KeyCode alternate = eng::KeyCode::None;

    void LateUpdate() override;
};

} // namespace soccer
