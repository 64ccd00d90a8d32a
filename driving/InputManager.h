#pragma once
// The single source of a race car's driving inputs: steer, throttle (forward), brake (backward),
// handbrake, boost and reset. A human driver's values are filled every frame from the keyboard
// axes and keys, the steering keys eased in and out (or, on a phone, the forward/backward tilt);
// a computer car's are written by its driver component (the neural driver, the scripted
// autoplayer) and left alone here. carController reads nothing else.
//
// This file pair is also the one place where the driving modes read the keyboard: the rewind key
// and the course's pedal keys live here beside the car's own reader.
#include <cstdint>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/input/Input.h"

namespace driving {

enum playerType { human_pc = 0, human_mobile = 1, bot = 2 };

class TimeController;
class CarUserControl;

class InputManager : public eng::Component {
public:
    playerType _playerType = human_pc; // scene

    float Horizontal = 0.f; // -1..1, steer (negative left)
    float forward = 0.f;    // 0..1, throttle
    float backward = 0.f;   // -1..0, brake and reverse
    bool handbrake = false; // the rear wheels locked; also a full-power drift
    bool boost = false;     // nitrous held
    // A reset to the car's reset point is asked for: the car takes it in its frame update
    // (clearing the flag) and applies it at its next physics step.
    bool reset = false;
    // The keyboard's two-pedal moves: both pedal keys held (a burnout at any speed), the two
    // arrow pedals held (a burnout only near a standstill), and the reverse key held (it turns
    // the steer helper's sign at every physics step while held).
    bool burnout = false;
    bool burnoutLowSpeed = false;
    bool reverseKey = false;

    playerType ReturnPlayerType() const { return _playerType; }

    void Update() override;

private:
    void ReadKeys();
    float m_keySteer = 0.f; // the steering keys' eased share of Horizontal
    std::int64_t m_lastFrame = 0;
};

// A key (and a button elsewhere) that starts the rewind of the player's car.
class RewindControl : public eng::Component {
public:
    eng::Ref<TimeController> rewind;
    eng::KeyCode key = eng::KeyCode::T;
    void Update() override;
};

// The course's pedal keys for the desktop: W accelerates, S brakes, Left Shift holds nitro.
class CourseKeys : public eng::Component {
public:
    eng::Ref<CarUserControl> user;
    void Update() override;

private:
    bool m_nitroKey = false; // the nitro is on from Left Shift
};

} // namespace driving
