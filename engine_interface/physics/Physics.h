#pragma once
// The physics layer of the engine, as game code uses it. Include this one header for bodies,
// colliders, wheels, layers and casts.
//
// How the pieces meet: Rigidbody, the colliders and WheelCollider are components that register
// with the PhysicsSystem (one per engine) when they awake. At every physics step, after the
// FixedUpdate hooks, the system applies the forces the game added, steps the vehicles and the
// world (Bullet, hidden in the .cpp files), writes the bodies' poses to their transforms, and
// then reports contacts and trigger overlaps: it compares the touching pairs of this step with
// those of the last one and sends Enter, Stay and Exit, trigger events first, each kind in the
// order the colliders were created, to the components of both objects (and of the body's object
// when the collider sits on a child) that override those hooks. Colliders touch while they are
// closer than 2 cm (Bullet's contact distance) or pushed each other apart during the step; a
// trigger overlaps what its shape intersects after the step. At least one side needs a body,
// and static or kinematic things report nothing to each other. Handlers may disable or destroy
// anything: an object that is disabled or destroyed gets no more events, and the other side is
// told it left.
//
// Casts: rays, spheres and body sweeps return the nearest hit. A cast that starts inside a
// collider (or, for spheres and bodies, overlapping or touching one, closer than 1 cm) does not
// report that collider; it reports the first surface it reaches from outside. Triangle meshes
// are hit from their front side only, planes from above only. Casts see the world as of the
// last physics step (and any body moved through Rigidbody since).
#include <limits>

#include "engine_interface/core/Layers.h"
#include "engine_interface/physics/Collider.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/physics/WheelCollider.h"
#include "engine_interface/render/Camera.h"

namespace eng {

class Physics {
public:
    static constexpr LayerMask AllLayers = ~LayerMask{0};
    static constexpr LayerMask DefaultRaycastLayers = ~Layers::MaskOf(Layers::IgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World gravity, m/s^2 (default (0, -9.81, 0)).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether casts with QueryTriggerInteraction::UseGlobal report triggers (default false).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // A kinematic body moved faster than this (m/s) between steps is teleported: it pushes nothing.
    static float kinematicTeleportSpeed();
    static void SetKinematicTeleportSpeed(float metresPerSecond);

    // Casts. `direction` need not be unit length; a zero or non-finite direction hits nothing.
    // An infinite maxDistance is cut to 5 km.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace eng
