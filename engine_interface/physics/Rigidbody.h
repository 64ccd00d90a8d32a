#pragma once
// A moving body. Its colliders are the ones on its object and on children that have no body
// of their own. The physics step moves the object's transform; writing the transform (or
// position/rotation here) between steps teleports the body, keeping its velocity.
//
// Drag has the usual game-engine meaning: each physics step of dt seconds multiplies the
// velocity by 1 / (1 + drag * dt) (angularDrag likewise for the spin).
//
// A kinematic body is moved by its transform and pushes dynamic bodies out of its way with
// the speed it moved at; a jump faster than Physics::kinematicTeleportSpeed counts as a
// teleport and pushes nothing. Kinematic bodies ignore forces and velocity writes.
//
// Forces and velocity changes added between steps are applied at the next step, and wake the
// body: a sleeping body never misses a force or a velocity the game sets.
#include <memory>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace eng {

namespace phys {
struct RigidbodyImpl;
}

struct RigidbodyDef {
    float mass = 1.f;          // kilograms, > 0
    float drag = 0.f;          // per second, >= 0
    float angularDrag = 0.05f; // per second, >= 0
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    std::uint32_t constraints = RigidbodyConstraints::None;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    explicit Rigidbody(const RigidbodyDef& def);
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Settings (bad values are refused with one log line and change nothing).
    float mass() const { return m_def.mass; }
    void SetMass(float kilograms);
    float drag() const { return m_def.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_def.angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_def.useGravity; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return m_def.isKinematic; }
    void SetIsKinematic(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return m_def.collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    std::uint32_t constraints() const { return m_def.constraints; }
    void SetConstraints(std::uint32_t constraints);
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    // The gyroscopic torque (how a spinning body heavier about one axis than another turns) is
    // solved at every step. A body as heavy about every axis (a ball, a cube) has none; with
    // this set, such a body is spared the solve, and any other keeps it. Unset unless asked, so
    // the recorded runs of the game keep their rounding.
    bool skipZeroGyroscopic() const { return m_skipZeroGyroscopic; }
    void SetSkipZeroGyroscopic(bool skip);
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Centre of mass relative to the object's origin, in its rotation frame (metres, unscaled).
    // By default the volume-weighted centre of the body's colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // State
    Vector3 position() const;
    void SetPosition(const Vector3& p); // teleport
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q); // teleport
    void MovePosition(const Vector3& p);   // kinematic: move there during the next step, pushing
    void MoveRotation(const Quaternion& q);
    Vector3 velocity() const; // m/s, world
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const; // rad/s, world
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Forces and torques, world frame or (Relative) the body's own frame.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);

    // Sweeps the body's colliders from where they are along `direction`; the nearest hit of
    // anything but this body. Colliders it already overlaps or touches (closer than 1 cm) at the
    // start are not reported.
    bool SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance = 1e30f,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    virtual bool Is2D() const { return false; } // flat-world bodies, see Physics2D.h

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    phys::RigidbodyImpl* impl() const { return m_impl.get(); } // physics layer only
    const RigidbodyDef& def() const { return m_def; }

private:
    void AddLinear(const Vector3& value, ForceMode mode, const char* what);
    void AddAngular(const Vector3& value, ForceMode mode, const char* what);

    RigidbodyDef m_def;
    float m_maxAngularVelocity = 7.f; // rad/s; the spin is clamped to this after every step
    bool m_skipZeroGyroscopic = false;
    std::unique_ptr<phys::RigidbodyImpl> m_impl;
};

} // namespace eng
