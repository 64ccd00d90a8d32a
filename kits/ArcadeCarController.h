#pragma once
// The ready-made arcade car: four physics wheels driven by one operation,
// Drive(steering, accelerator, footBrake, handbrake). Steering is clamped to -1..1 and the
// accelerator to 0..1; the foot brake is -1..0, its magnitude the brake strength (positive
// values count as 0). Any value that is not a number counts as 0, and infinities clamp like
// huge values, so nothing a caller passes can reach the physics as NaN. A car at (near) rest
// with the foot brake held backs up. Speeds are m/s, torques N*m.
#include <array>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/physics/WheelCollider.h"

namespace kits {

class ArcadeCarController : public eng::Component {
public:
    // Front left, front right, rear left, rear right.
    std::array<eng::Ref<eng::WheelCollider>, 4> wheels;
    std::array<eng::Ref<eng::GameObject>, 4> wheelModels; // optional visible wheels
    float maxSteerAngle = 25.f;                           // degrees at rest
    float highSpeedSteerAngle = 8.f;                      // degrees at topSpeed
    float fullTorque = 2600.f;                            // N*m over the driven (rear) wheels
    float reverseTorque = 1200.f;
    float brakeTorque = 4000.f;     // per wheel at full foot brake
    float handbrakeTorque = 8000.f; // rear wheels at full handbrake
    float topSpeed = 40.f;          // m/s: no drive torque above it
    float reverseTopSpeed = 8.f;
    float downforce = 80.f; // N per m/s of speed, keeps it planted over crests

    void Drive(float steering, float accelerator, float footBrake, float handbrake);

    float speed() const; // m/s along the car's forward axis
    float steering() const { return m_steer; }
    float acceleratorInput() const { return m_accel; }
    float footBrakeInput() const { return m_brake; }
    int driveCalls() const { return m_calls; }

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Ref<eng::Rigidbody> m_rb;
    float m_steer = 0.f, m_accel = 0.f, m_brake = 0.f, m_handbrake = 0.f;
    int m_calls = 0;
};

} // namespace kits
