#include "driving/InputManager.h"

#include <algorithm>
#include <cmath>

#include "driving/CarUserControl.h"
#include "driving/TimeController.h"
#include "driving/carController.h"
#include "engine_interface/core/Time.h"

namespace driving {

using eng::Input;
using eng::KeyCode;

namespace {
// Steering keys are on or off: their share of "Horizontal" eases in over about a fifth of a
// second at town speeds and over two thirds of a second from 45 mph, and out faster, so a tap at speed
// nudges the car instead of throwing it across the road while a held key still reaches full
// lock. The stick's share is already graded and passes as it is.
constexpr float kKeySteerIn = 5.f;      // per second towards a held key, up to 15 mph
constexpr float kKeySteerInFast = 1.5f; // the same from 45 mph
constexpr float kKeySteerOut = 8.f;     // per second back to the centre or across it

float KeySteerIn(float mph) {
    const float t = std::clamp((mph - 15.f) / 30.f, 0.f, 1.f);
    return kKeySteerIn + (kKeySteerInFast - kKeySteerIn) * t;
}

float MoveTowards(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

bool Paused() {
    return eng::Time::timeScale() == 0.f;
}
} // namespace

void InputManager::ReadKeys() {
    handbrake = Input::GetKey(KeyCode::Space);
    boost = Input::GetKey(KeyCode::LeftShift);
    // A reset asked for on a pause screen would wait for the next physics step: not kept. Only
    // the frame of the press asks: a car that is switched off meanwhile never sees it.
    reset = Input::GetKeyDown(KeyCode::R) && !Paused();
    burnout = Input::GetKey(KeyCode::W) && Input::GetKey(KeyCode::S);
    burnoutLowSpeed = Input::GetKey(KeyCode::DownArrow) && Input::GetKey(KeyCode::UpArrow);
    reverseKey = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
}

void InputManager::Update() {
    switch (_playerType) {
    case human_pc: {
        const float keys = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) ? 1.f : 0.f) -
                           (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) ? 1.f : 0.f);
        const float stick = Input::GetAxis("Horizontal") - keys;
        // A key let go while the drive stood still (paused: this hook did not run) is let go.
        if (keys == 0.f && (eng::Time::frameCount() > m_lastFrame + 1 || Paused())) m_keySteer = 0.f;
        m_lastFrame = eng::Time::frameCount();
        const bool easingIn = keys != 0.f && keys * m_keySteer >= 0.f;
        const carController* car = GetComponent<carController>();
        const float speed = car ? std::fabs(car->currSpeed) : 0.f;
        m_keySteer = MoveTowards(m_keySteer, keys,
                                 (easingIn ? KeySteerIn(speed) : kKeySteerOut) * eng::Time::deltaTime());
        Horizontal = std::clamp(m_keySteer + stick, -1.f, 1.f);
        float v = Input::GetAxis("Vertical");
        forward = v > 0.f ? v : 0.f;
        backward = v < 0.f ? v : 0.f;
        ReadKeys();
        break;
    }
    case human_mobile: {
        // Tilt towards the player accelerates, away brakes; steering comes from elsewhere.
        float y = Input::acceleration().y;
        forward = y > 0.f ? y : 0.f;
        backward = y < 0.f ? y : 0.f;
        ReadKeys(); // a phone with a keyboard attached
        break;
    }
    case bot:
        break;
    }
}

void RewindControl::Update() {
    if (Paused()) return; // a key pressed on a pause screen is not kept for later
    if (rewind && Input::GetKeyDown(key)) rewind->ShiftTime();
}

void CourseKeys::Update() {
    if (!user) return;
    // The key's nitro ends when the key is up, also when it was let go on the pause screen (a
    // release there once left the nitro on for good).
    if (m_nitroKey && !Input::GetKey(KeyCode::LeftShift)) {
        user->deactivateNitro();
        m_nitroKey = false;
    }
    if (Paused()) return; // not on the pause screen
    if (Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow)) user->accelerate();
    if (Input::GetKeyDown(KeyCode::S) || Input::GetKeyDown(KeyCode::DownArrow)) user->brake();
    if (Input::GetKeyDown(KeyCode::LeftShift)) {
        user->activateNitro();
        m_nitroKey = true;
    }
}

} // namespace driving
