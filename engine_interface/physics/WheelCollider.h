#pragma once
// A physics wheel of a car: a ray-cast suspension with a spring and damper, a spinning wheel
// with motor and brake torque, and tyre forces from slip curves. The wheel belongs to the
// Rigidbody on its object or above it; all wheels of a body are stepped together, several
// sub-steps per physics step (ConfigureVehicleSubsteps). Every field may be read and written
// at any physics step; the next step uses the new values.
//
// Geometry: the suspension hangs from the wheel's centre point (center, in the wheel object's
// space) down the body's up axis. At full compression the wheel centre is there; at full
// extension it is suspensionDistance lower. The ray reaches suspensionDistance + radius.
//
// Tyre forces: the forward slip is the rim's speed over the ground minus the ground speed,
// relative to the ground speed (positive while braking, negative while spinning up); the
// sideways slip is the angle, in radians, between the wheel's heading and its motion over the
// ground. Each curve maps a slip size to a force per unit of load; the force opposes the slip.
// At walking speed the tyre sticks (static friction up to the curve's extremum value), so a
// braked car stands still on a slope its grip can hold.
#include <cstdint>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace eng {

// A two-piece curve of tyre force against slip: from (0, 0) rising to (extremumSlip,
// extremumValue) where it is flat, then easing to (asymptoteSlip, asymptoteValue) where it is
// flat again and stays. Values are multiples of the wheel's load, times stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;

    // Force per unit load at a slip; odd in the slip (a negative slip gives the negated value).
    float Evaluate(float slip) const;
};

// The suspension force along the body's up axis: the wheel's share of the body's weight (its
// sprung mass, the body's mass over its wheel count) plus spring * (compression - target) plus
// damper * compression speed, never pulling. So a car at rest sits at the target position.
struct JointSpring {
    float spring = 35000.f; // N per metre of compression
    float damper = 4500.f;  // N per m/s of compression speed
    float targetPosition =
        0.5f; // where the car rests along the travel: 0 = fully extended, 1 = fully compressed
};

struct WheelHit {
    Vector3 point{0.f};       // contact point on the ground, world
    Vector3 normal{0.f};      // ground normal, world
    Vector3 forwardDir{0.f};  // the wheel's rolling direction along the ground
    Vector3 sidewaysDir{0.f}; // the wheel's sideways direction along the ground
    float force = 0.f;        // suspension force, N
    float forwardSlip = 0.f;
    float sidewaysSlip = 0.f;
    Ref<Collider> collider; // the ground
};

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    Vector3 center{0.f};               // wheel object's local space, metres
    float radius = 0.5f;               // metres, > 0
    float mass = 20.f;                 // kilograms, > 0 (spin inertia 0.5 * mass * radius^2)
    float wheelDampingRate = 0.25f;    // N*m per rad/s of spin
    float suspensionDistance = 0.3f;   // metres of travel, >= 0
    float forceAppPointDistance = 0.f; // metres above the contact point where the forces act
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float motorTorque = 0.f; // N*m, positive drives forward
    float brakeTorque = 0.f; // N*m, >= 0
    float steerAngle = 0.f;  // degrees about the body's up axis, positive turns right

    float rpm() const { return m_omega * 9.549296586f; } // revolutions per minute, signed
    bool isGrounded() const { return m_grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel's visible model belongs: centre and rotation (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    float sprungMass() const { return m_sprungMass; }
    Rigidbody* attachedRigidbody() const;

    // Sub-steps of the whole vehicle (all wheels of this body): below `speedThreshold` (m/s)
    // `stepsBelowThreshold`, above it `stepsAboveThreshold` (each 1..64; unset: 5 m/s, 3 and 1).
    // The first wheel of the body that was configured decides.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    float substepSpeedThreshold() const { return m_substepThreshold; }
    int substepsBelow() const { return m_substepsBelow; }
    int substepsAbove() const { return m_substepsAbove; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct VehicleStepper;
    // State kept between physics steps.
    float m_omega = 0.f;       // spin, rad/s
    float m_spinDegrees = 0.f; // accumulated spin angle for the pose
    float m_compression = 0.f; // metres, 0 = fully extended
    float m_sprungMass = 0.f;
    float m_warmForward = 0.f; // last sub-step's tyre impulses, N*s (warm start)
    float m_warmSideways = 0.f;
    float m_warmStep = 0.f; // sub-step length those impulses were for
    bool m_grounded = false;
    WheelHit m_hit;
    float m_substepThreshold = 5.f;
    int m_substepsBelow = 3;
    int m_substepsAbove = 1;
    bool m_substepsSet = false;
};

} // namespace eng
