#pragma once
// The helicopter's flight controller. While enabled it flies the body on its object: lift
// climbs and sinks, pitch flies forward and back, roll slides sideways, yaw turns. Keys:
// Space / C lift, W / S (or the stick) pitch, A / D roll, Q / E yaw; on-screen controls write the four
// `input*` values (-1..1), which add to the keys. On its skids (below `liftOffHeight` over where
// it started) it only climbs and turns: a walking key still held as the pilot gets in does not
// slide it along the ground. Disabled, it lets go: the body falls under gravity and settles on
// its skids. The rotor spins while the engine runs.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Rigidbody;
} // namespace eng

namespace kits {

class HelicopterController : public eng::Component {
public:
    float climbSpeed = 6.f;     // m/s at full lift
    float forwardSpeed = 18.f;  // m/s at full pitch
    float sideSpeed = 9.f;      // m/s at full roll
    float turnSpeed = 70.f;     // degrees per second at full yaw
    float response = 2.5f;      // 1/s: how quickly the velocity follows the sticks
    float maxTilt = 14.f;       // degrees the body leans into its motion
    float maxHeight = 120.f;    // metres: the lift gives out above this
    float liftOffHeight = 0.5f; // metres over the ground it started from before it flies along

    // On-screen controls (held buttons write them; they add to the keys).
    float inputLift = 0.f, inputPitch = 0.f, inputRoll = 0.f, inputYaw = 0.f;

    eng::Ref<eng::GameObject> rotor; // spun while the engine runs
    eng::Ref<eng::GameObject> body;  // the model, tilted into the motion

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    bool engineOn() const { return m_engineOn; }
    // This step's stick values, -1..1: keys plus the on-screen controls.
    eng::Vector4 Sticks() const;

private:
    eng::Ref<eng::Rigidbody> m_body;
    float m_yaw = 0.f;
    float m_groundY = 0.f; // where the engine was started
    bool m_engineOn = false;
};

} // namespace kits
