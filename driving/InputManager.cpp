#include "driving/InputManager.h"

#include "engine_interface/input/Input.h"

namespace driving {

void InputManager::Update() {
    switch (_playerType) {
    case human_pc: {
        Horizontal = eng::Input::GetAxis("Horizontal");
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
