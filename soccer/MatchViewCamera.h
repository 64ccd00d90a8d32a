#pragma once
// A broadcast view of the match from the east stand: the camera slides along the touch line to
// keep the ball in shot and looks at it from above. The pitch runs left to right on screen, the
// human side attacking to the right (+z), so the joystick's right is the way to the opponent goal.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class MatchViewCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> target; // what the camera follows (the ball)
    float standX = 44.f;              // metres: the camera's line along the touch line
    float height = 19.f;              // metres above the ground origin
    float zLimit = 48.f;              // metres: the camera slides no further than this along z
    float smoothTime = 0.45f;         // seconds to catch up with the ball

    void Start() override;
    void LateUpdate() override;

private:
    eng::Vector3 m_velocity{0.f};
    eng::Vector3 m_lookVelocity{0.f};
    eng::Vector3 m_look{0.f};
};

} // namespace soccer
