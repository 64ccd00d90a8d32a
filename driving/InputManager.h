#pragma once
// The single source of a race car's three driving inputs. A human driver's values are filled
// every frame from the keyboard axes, the steering keys eased in and out (or, on a phone, the
// forward/backward tilt); a computer
// car's are written by its driver component and left alone here.
#include "engine_interface/core/Component.h"

namespace driving {

enum playerType { human_pc = 0, human_mobile = 1, bot = 2 };

class InputManager : public eng::Component {
public:
    playerType _playerType = human_pc; // scene

    float Horizontal = 0.f; // -1..1, steer (negative left)
    float forward = 0.f;    // 0..1
    float backward = 0.f;   // -1..0

    playerType ReturnPlayerType() const { return _playerType; }

    void Update() override;

private:
    float m_keySteer = 0.f; // the steering keys' eased share of Horizontal
};

} // namespace driving
