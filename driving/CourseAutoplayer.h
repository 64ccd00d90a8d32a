#pragma once
// Drives the "Course" car by itself through the player's controls: it steers towards the next
// way-point with the "Horizontal" axis (as the on-screen stick does), presses the accelerate
// button, taps brake when a turn ahead is too sharp for its speed, and holds nitro on straights.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace kits {
class ArcadeCarController;
}

namespace driving {

class CarUserControl;

class CourseAutoplayer : public eng::Component {
public:
    eng::Ref<CarUserControl> user;                 // scene
    std::vector<eng::Ref<eng::GameObject>> course; // scene: "1", "2", ... in order
    float fullLockDegrees = 25.f;                  // heading error that gives a full stick
    float nitroMaxAngle = 6.f;                     // degrees off the aim below which nitro is held ...
    float brakeAngle = 22.f;                       // degrees off the aim above which it brakes ...
    float brakeAbove = 10.f;                       // ... when faster than this, m/s
    float nitroUpTo = 24.f; // ... up to this speed, m/s (a faster jump overshoots the landing)
    float sharpCornerSpeed =
        12.f;                 // m/s into a turn of more than 30 degrees at a way-point (twice that over 15)
    float brakingDecel = 9.f; // m/s^2 the brake is counted on for

    int nextIndex() const { return m_next; }
    void Start() override;
    void FixedUpdate() override; // at the physics step: the same driving at any frame rate

private:
    eng::Ref<kits::ArcadeCarController> m_car;
    eng::Ref<eng::PointerEvents> m_accel, m_nitro;
    eng::Ref<eng::Button> m_brake;
    int m_next = 0;
    bool m_braking = false;
    bool m_nitroOn = false;
};

} // namespace driving
