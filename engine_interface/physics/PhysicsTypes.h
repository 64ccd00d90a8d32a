#pragma once
// Plain types of the physics layer as game code sees them: force modes, cast options, hit
// records and contact reports. No physics-engine type appears here or in any header that
// game code includes; Bullet lives behind the .cpp files of the physics layer.
#include <cstdint>
#include <span>

#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,          // newtons, spread over the next physics step (uses the mass)
    Acceleration,   // metres per second squared over the next step (ignores the mass)
    Impulse,        // newton-seconds, applied at once at the next step (uses the mass)
    VelocityChange, // metres per second, applied at once at the next step (ignores the mass)
};

// Whether a cast reports trigger volumes. UseGlobal follows Physics::queriesHitTriggers,
// which is off unless a scene turns it on.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Discrete bodies move in steps and can pass through thin colliders when fast; Continuous
// bodies are swept along their motion every step (use it for balls and projectiles).
enum class CollisionDetectionMode { Discrete, Continuous };

// Axes a body may not move along or turn about (world axes), combined as bits.
struct RigidbodyConstraints {
    enum : std::uint32_t {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

// Surface response of a collider. Two touching colliders use the product of their values.
struct PhysicMaterial {
    float friction = 0.6f;  // Coulomb coefficient, 0..1 typical
    float bounciness = 0.f; // restitution, 0 (no bounce) .. 1 (elastic)
};

// The nearest hit of a ray, sphere or body cast.
struct RaycastHit {
    Vector3 point{0.f};     // world position of the hit
    Vector3 normal{0.f};    // unit surface normal at the hit, facing the cast
    float distance = 0.f;   // metres from the cast origin to the hit (how far the shape travelled)
    Ref<Collider> collider; // what was hit; reads empty once that collider is destroyed

    Rigidbody* rigidbody() const; // the body the collider belongs to, if any
    Transform* transform() const; // of the body's object, or of the collider's object
    GameObject* gameObject() const;
};

// One point of a contact between two colliders, seen from the receiving side.
struct ContactPoint {
    Vector3 point{0.f};     // world position (midway between the two surfaces)
    Vector3 normal{0.f};    // unit, pointing from the other collider towards this one
    float separation = 0.f; // metres; negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

namespace phys {
struct ContactSource;
}

// What a contact handler receives. Every pointer is valid for the duration of the call;
// keep a Ref<> to hold on to an object beyond it.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Collider* thisCollider = nullptr; // the receiving side's collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body, null for static colliders
    GameObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;   // the other side's body object, or its collider's object
    Vector3 relativeVelocity{0.f};    // this body's velocity minus the other's before the step, m/s

    // The contact points (none for exits). They are read from the physics engine when first
    // asked for, so handlers that only look at the other object pay nothing for them.
    int contactCount() const { return m_count; }
    std::span<const ContactPoint> contacts() const;
    // The point at `index`; an index out of range gives an empty point.
    const ContactPoint& GetContact(int index) const;
    // Total impulse the contact gave this side during the step, N*s.
    Vector3 impulse() const;

    const phys::ContactSource* m_source = nullptr; // set by the physics layer
    int m_count = 0;
};

} // namespace eng
