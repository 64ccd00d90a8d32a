#include "driving/InputManager.h"

#include <algorithm>

#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"

namespace driving {

namespace {
// Steering keys are on or off: their share of "Horizontal" eases in over about a fifth of a
// second and out faster, so a tap at speed does not throw the car sideways. The stick's share
// is already graded and passes as it is.
constexpr float kKeySteerIn = 5.f;  // per second towards a held key
constexpr float kKeySteerOut = 8.f; // per second back to the centre or across it

float MoveTowards(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}
} // namespace

void InputManager::Update() {
    switch (_playerType) {
    case human_pc: {
        using eng::Input;
        using eng::KeyCode;
        const float keys = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) ? 1.f : 0.f) -
                           (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) ? 1.f : 0.f);
        const float stick = Input::GetAxis("Horizontal") - keys;
        const bool easingIn = keys != 0.f && keys * m_keySteer >= 0.f;
        m_keySteer =
            MoveTowards(m_keySteer, keys, (easingIn ? kKeySteerIn : kKeySteerOut) * eng::Time::deltaTime());
        Horizontal = std::clamp(m_keySteer + stick, -1.f, 1.f);
        float v = eng::Input::GetAxis("Vertical");
        forward = v > 0.f ? v : 0.f;
        backward = v < 0.f ? v : 0.f;
        break;
    }
    case human_mobile: {
        // Tilt towards the player accelerates, away brakes; steering comes from elsewhere.
        float y = eng::Input::acceleration().y;
        forward = y > 0.f ? y : 0.f;
        backward = y < 0.f ? y : 0.f;
        break;
    }
    case bot:
        break;
    }
}

} // namespace driving
