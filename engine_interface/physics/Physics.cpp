/*
 * Checks the arguments of casts and world settings and passes them on to the physics world of the
 * current engine. The cast overloads funnel into one ray and one sphere version, which normalise
 * the direction, cap the distance and build a layer and trigger filter before asking the world.
 * The accessors of hit and collision records are here too, and look up bodies, contact points and
 * impulses only when asked.
 */
#include "engine_interface/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

namespace {

constexpr float kLongestCast = 5000.f; // metres; "infinite" casts stop here to keep hit points precise

// Goes through Get(), so even reading a setting creates the physics system if the engine has none
// yet.
phys::PhysicsWorld& World() {
    return PhysicsSystem::Get().world();
}

// Checks a cast's arguments; fills the unit direction and the usable distance.
bool CastArgs(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
              float& distance) {
    // Only NaN is refused as a distance; infinity is a normal argument and is cut below.
    if (!phys::Finite(origin) || !phys::Finite(direction) || std::isnan(maxDistance))
        return phys::Refuse("a cast with a non-finite origin, direction or distance", nullptr);
    unit = Normalized(direction);
    distance = std::min(maxDistance, kLongestCast);
    // A zero direction or a distance of zero or less is a plain miss, with nothing reported.
    return unit != Vector3(0.f) && distance > 0.f;
}

} // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// For a collider on a child of a body's object this gives the body's transform, whereas
// gameObject() gives the child itself.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* rb = collider->attachedRigidbody()) return &rb->transform();
    return &collider->transform();
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

// Exit events carry a count of zero and so end here with an empty span, without touching the
// delivery.
std::span<const ContactPoint> Collision::contacts() const {
    if (!m_source || m_count == 0) return {};
    return m_source->delivery->SidePoints(*m_source);
}

const ContactPoint& Collision::GetContact(int index) const {
    // Static because a reference is returned: the empty point has to outlive the call.
    static const ContactPoint kNone{};
    auto points = contacts();
    return index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)]
                                                                    : kNone;
}

Vector3 Collision::impulse() const {
    return m_source && m_count ? m_source->delivery->SideImpulse(*m_source) : Vector3(0.f);
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    World().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}
float Physics::kinematicTeleportSpeed() {
    return World().kinematicTeleportSpeed;
}

// A refused speed leaves the previous one in force.
void Physics::SetKinematicTeleportSpeed(float metresPerSecond) {
    if (!phys::Finite(metresPerSecond) || metresPerSecond <= 0.f) {
        phys::Refuse("a teleport speed that is not positive", nullptr);
        return;
    }
    World().kinematicTeleportSpeed = metresPerSecond;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float distance = 0.f;
    // On this early return `hit` is left as the caller passed it, so read it only after a true
    // result.
    if (!CastArgs(origin, direction, maxDistance, unit, distance)) return false;
    phys::PhysicsWorld& w = World();
    return w.Raycast(origin, unit, distance, w.MakeFilter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
    // The unnormalised difference serves as direction and its length as the limit: from (0, 0, 0)
    // to (0, 0, 8) casts along (0, 0, 1) for 8 m. Equal end points hit nothing, and a line over
    // 5000 m is only followed that far.
    return Raycast(start, end - start, hit, Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float distance = 0.f;
    if (!CastArgs(origin, direction, maxDistance, unit, distance)) return false;
    if (!phys::Finite(radius) || radius <= 0.f)
        return phys::Refuse("a sphere cast radius that is not positive", nullptr);
    phys::PhysicsWorld& w = World();
    btSphereShape sphere(radius);
    // Identity rotation is enough, since a sphere is the same in every orientation.
    return w.ConvexCast(sphere, phys::ToBt(origin, kIdentity), unit, distance,
                        w.MakeFilter(layerMask, triggers), hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

} // namespace eng
