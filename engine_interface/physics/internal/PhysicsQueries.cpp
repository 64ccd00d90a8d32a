// Ray, sphere and body casts. Each reports the nearest hit that passes the layer mask and the
// trigger choice. A cast never reports a collider it starts inside of (or, for shapes,
// overlapping): it reports the first surface it reaches from outside. Triangle meshes count
// from their front faces only and planes from above only. For sphere and body casts, a collider
// closer than the contact offset (1 cm) at the start counts as overlapping, so a body standing
// on the ground can sweep along it.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

// A body entry takes its dimension from the owning rigidbody, any other kind from its single
// collider. 2D objects are then left out of these 3D casts.
bool EntryIs2D(const Entry& e) {
    return e.kind == Entry::Kind::Body ? e.body->owner->Is2D() : e.collider->is2D;
}

// First filter, applied to whole objects from the broad phase before any exact test. Layers cannot
// be decided here, because the members of one body may sit on different layers; PassesCollider
// checks them once the hit collider is known.
bool PassesObject(const Entry* e, const PhysicsWorld::CastFilter& f) {
    if (!e) return false;
    if (EntryIs2D(*e)) return false;
    if (e->kind == Entry::Kind::Trigger && !f.hitTriggers) return false;
    if (e->kind == Entry::Kind::Body && (e->body == f.ignore || e->body->members.empty())) return false;
    // Triggers attached to the ignored body are skipped with it. Testing f.ignore first matters:
    // without it, a trigger that has no body would match an unset ignore pointer and be dropped.
    if (e->kind == Entry::Kind::Trigger && f.ignore && e->body == f.ignore) return false;
    return true;
}

// Second filter, applied to the collider that was actually hit. A null collider, a disabled one or
// one outside the mask fails.
bool PassesCollider(const Collider* c, const PhysicsWorld::CastFilter& f) {
    return c && c->isActiveAndEnabled() && (f.mask & Layers::MaskOf(c->gameObject().layer)) != 0;
}

// The plane of a plane collider in world space: unit normal n and a point on it.
void PlaneOf(const btCollisionObject& obj, btVector3& n, btVector3& p) {
    // BuildShape makes planes with local normal +Y and offset 0, so the object's origin lies on
    // the plane and its rotated Y axis is the normal.
    n = obj.getWorldTransform().getBasis() * btVector3(0, 1, 0);
    p = obj.getWorldTransform().getOrigin();
}

// Keeps the nearest accepted ray hit. Bullet may report hits in any order, so m_closestHitFraction
// shrinks only when a hit has passed every test.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    const PhysicsWorld::CastFilter* filter;
    btVector3 from, dir;
    Collider* best = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesObject(
            PhysicsWorld::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), *filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        // For a compound shape Bullet puts the child's index in m_triangleIndex; without shape
        // info, -1 is passed to Resolve.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world->Resolve(obj, child);
        // Returning the fraction unchanged rejects the hit without shortening the ray, so
        // colliders behind this one can still be found.
        if (!PassesCollider(c, *filter)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        ColliderShape::Kind kind = c->impl()->kind;
        if (kind == ColliderShape::Kind::Plane) {
            btVector3 pn, pp;
            PlaneOf(*obj, pn, pp);
            if (pn.dot(from - pp) < 0.f) return m_closestHitFraction; // from below
            n = pn;
        } else if (kind == ColliderShape::Kind::Mesh) {
            // This test needs the winding normal as stored in the mesh. Raycast sets
            // kF_KeepUnflippedNormal for that; otherwise Bullet would turn the normal towards the
            // ray and back faces would pass.
            if (n.dot(dir) > 0.f) return m_closestHitFraction; // a back face
        }
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = obj;
        best = c;
        normal = n.safeNormalize();
        return m_closestHitFraction;
    }
};

// The counterpart of RayCallback for a moving convex shape. It also keeps the cast shape and its
// start pose, which are needed to tell a surface reached on the way from one already overlapped at
// the start.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const PhysicsWorld::CastFilter* filter;
    const btConvexShape* cast;
    btTransform from;
    Collider* best = nullptr;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesObject(
            PhysicsWorld::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), *filter);
    }

    // Whether the cast shape already overlaps collider `c` (child of `obj`) where it starts.
    bool OverlapsAtStart(const btCollisionObject* obj, const Collider& c, float fraction) const {
        const ColliderImpl& ci = *c.impl();
        // A triangle mesh has no single convex shape to measure against, so a hit at practically
        // zero travel stands for an overlap with that triangle.
        if (ci.kind == ColliderShape::Kind::Mesh) return fraction <= 1e-6f; // per triangle
        if (ci.kind == ColliderShape::Kind::Plane) {
            btVector3 pn, pp;
            PlaneOf(*obj, pn, pp);
            // The transposed rotation takes the downward plane normal into the shape's own space,
            // where the support vertex is the point reaching furthest that way; `from` takes it
            // back to world space. With a contact offset of 0.01, a lowest point 0.005 above the
            // plane counts as overlapping.
            btVector3 deepest = from(cast->localGetSupportingVertex(from.getBasis().transpose() * -pn));
            return pn.dot(deepest - pp) < world->contactOffset;
        }
        const auto* shape = dynamic_cast<const btConvexShape*>(ci.shape.get());
        if (!shape) return false;
        btTransform where = obj->getWorldTransform();
        const Entry* e = PhysicsWorld::EntryOf(obj);
        // A member of a compound body is offset from the body by its child transform; leaving this
        // out would measure from the body's origin.
        if (e && e->kind == Entry::Kind::Body && e->body->compound && ci.child >= 0)
            where = where * e->body->compound->getChildTransform(ci.child);
        // The distance is negative when the shapes penetrate, so one comparison covers both deep
        // overlap and a gap smaller than the offset.
        return ConvexDistance(*cast, from, *shape, where) < world->contactOffset;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_hitCollisionObject;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world->Resolve(obj, child);
        if (!PassesCollider(c, *filter)) return m_closestHitFraction;
        // The cheap fraction test comes first, so the distance computation below runs only for
        // hits that could become the nearest.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (OverlapsAtStart(obj, *c, r.m_hitFraction)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A plane reports its own normal instead of the one found by the sweep.
        if (c->impl()->kind == ColliderShape::Kind::Plane) {
            btVector3 pp;
            PlaneOf(*obj, n, pp);
        }
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        point = r.m_hitPointLocal;
        normal = n.safeNormalize();
        return m_closestHitFraction;
    }
};

void Fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.collider = Ref<Collider>(c);
    hit.point = FromBt(point);
    hit.normal = FromBt(normal);
    hit.distance = distance;
}

} // namespace

PhysicsWorld::CastFilter PhysicsWorld::MakeFilter(LayerMask mask, QueryTriggerInteraction q) const {
    CastFilter f;
    f.mask = mask;
    // An explicit Collide wins over the world's setting, UseGlobal follows queriesHitTriggers, and
    // any other value leaves triggers out.
    f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return f;
}

// The direction must have length 1, because the hit fraction is multiplied by `distance` to get
// metres: a fraction of 0.25 on a 20 m ray gives 5 m. On a miss, `hit` is left untouched.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& unitDir, float distance, const CastFilter& f,
                           RaycastHit& hit) {
    EnsureSynced();
    btVector3 from = ToBt(origin), to = ToBt(origin + unitDir * distance);
    RayCallback cb;
    cb.world = this;
    cb.filter = &f;
    cb.from = from;
    cb.dir = ToBt(unitDir);
    // GJK for convex shapes: the default sub-simplex cast is centimetres off on large boxes.
    cb.m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal |
                 btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m_world->rayTest(from, to, cb);
    if (!cb.best) return false;
    float d = cb.m_closestHitFraction * distance;
    Fill(hit, cb.best, from + cb.dir * d, cb.normal, d);
    return true;
}

bool PhysicsWorld::ConvexCast(const btConvexShape& shape, const btTransform& from, const Vector3& unitDir,
                              float distance, const CastFilter& f, RaycastHit& hit) {
    EnsureSynced();
    // Copying the start pose keeps the rotation, so the shape slides without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(unitDir * distance));
    SweepCallback cb;
    cb.world = this;
    cb.filter = &f;
    cb.cast = &shape;
    cb.from = from;
    m_world->convexSweepTest(&shape, from, to, cb, 0.f);
    if (!cb.best) return false;
    Fill(hit, cb.best, cb.point, cb.normal, cb.m_closestHitFraction * distance);
    return true;
}

// Sweeps each convex member on its own and keeps the nearest hit, so a body made of several
// colliders stops at whichever touches first. Members with plane or triangle mesh shapes are
// skipped, and a body left with no convex member finds nothing.
bool PhysicsWorld::SweepBody(RigidbodyImpl& b, const Vector3& unitDir, float distance, const CastFilter& f,
                             RaycastHit& hit) {
    EnsureSynced();
    if (!b.body || b.members.empty()) return false;
    // The caller's filter is const, so a copy carries the ignore pointer; without it the members
    // would hit their own body.
    CastFilter own = f;
    own.ignore = &b;
    bool found = false;
    for (ColliderImpl* m : b.members) {
        const auto* shape = dynamic_cast<const btConvexShape*>(m->shape.get());
        if (!shape) continue;
        btTransform where = b.body->getWorldTransform();
        if (b.compound) where = where * b.compound->getChildTransform(m->child);
        RaycastHit h;
        // `hit` is compared only after a first find, since until then it holds whatever the caller
        // passed in.
        if (ConvexCast(*shape, where, unitDir, distance, own, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

} // namespace eng::phys
