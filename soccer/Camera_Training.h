#pragma once
// The training pitch's camera: the match camera's placement (the walk-out view, the taker of a
// throw-in, the keeper at a goal kick) driven by the flow on its object, but in the kick-off, open
// play and after a goal it keeps the ball and the controlled player both in view: it looks between
// them and stands back along the chase's heading until both are inside the screen's margin, easing
// as the match camera does (faster while either is off the screen). Its target is always the
// ball, whatever the flow's pick sets it to; the view only slides (it never turns), so the keys
// keep their screen directions.
#include "engine_interface/core/Ref.h"
#include "soccer/Camera_Script.h"

namespace soccer {

class Camera_Training : public Camera_Script {
public:
    // The ease's time constant while the ball or the controlled player is off the screen (after
    // the control passes to a player far from the ball), so the view catches up within a moment.
    static constexpr float kCatchUpSeconds = 0.15f;

    void Start() override;
    void LateUpdate() override;

protected:
    bool Framing(eng::Vector3& place, eng::Vector3& look) const override;
};

} // namespace soccer
