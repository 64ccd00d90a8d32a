// Ray, sphere and body casts. Each reports the nearest hit that passes the layer mask and the
// trigger choice. A cast never reports a collider it starts inside of (or, for shapes,
// overlapping): it reports the first surface it reaches from outside; a ray starting exactly on
// a surface and heading in reaches it at distance 0. Rays meet boxes and spheres by exact tests. Triangle
// meshes count from their front faces only and planes from above only. For sphere and body casts, a collider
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

// The ray's first entry into a box or a sphere by exact tests, where Bullet's convex cast lands up
// to centimetres off the surface. A box is the shape bodies meet: its core (the half extents
// `h` less the collision margin `m`) grown by the margin, so flat faces and edges rounded by the
// margin. A ray that starts inside (strictly) enters nothing; one that starts on the surface
// heading in enters at 0.
bool RayIntoCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                    btScalar r, btScalar& at, btVector3& normal) {
    const btVector3 ba = b - a, oa = o - a;
    const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa),
                   oaoa = oa.dot(oa);
    const btScalar qa = baba - bard * bard;
    if (qa > SIMD_EPSILON * baba) {
        const btScalar qb = baba * rdoa - baoa * bard, qc = baba * oaoa - baoa * baoa - r * r * baba;
        const btScalar h = qb * qb - qa * qc;
        if (h < 0) return false;
        const btScalar t = (-qb - std::sqrt(h)) / qa, y = baoa + t * bard;
        if (y > 0 && y < baba) {
            if (t < 0) return false;
            at = t;
            const btVector3 p = o + d * t;
            normal = (p - (a + ba * (y / baba))) / r;
            return true;
        }
    }
    // The rounded ends.
    bool any = false;
    for (const btVector3* end : {&a, &b}) {
        const btVector3 oc = o - *end;
        const btScalar hb = d.dot(oc), hc = oc.dot(oc) - r * r, h = hb * hb - hc;
        if (h < 0) continue;
        const btScalar t = -hb - std::sqrt(h);
        if (t < 0 || (any && t >= at)) continue;
        any = true;
        at = t;
        normal = (oc + d * t) / r;
    }
    return any;
}

bool RayIntoBox(const btVector3& from, const btVector3& dir, btScalar length, const btTransform& t,
                const btVector3& h, btScalar m, btScalar& at, btVector3& normal) {
    const btVector3 o = t.invXform(from), d = t.getBasis().transpose() * dir;
    const btVector3 core(std::max(btScalar(0), h.x() - m), std::max(btScalar(0), h.y() - m),
                         std::max(btScalar(0), h.z() - m));
    // Inside: nearer the core than the margin.
    btVector3 out(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        out[i] = std::max(btScalar(0), std::fabs(o[i]) - core[i]);
    if (out.length2() < m * m) return false;
    // The faces: the core grown by the margin along each axis.
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = core[i] + m;
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (std::fabs(o[i]) > e) return false;
            continue;
        }
        btScalar t0 = (-e - o[i]) / d[i], t1 = (e - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
    }
    if (axis < 0 || enter > leave || leave < 0) return false;
    btScalar hit = std::max(btScalar(0), enter);
    const btVector3 p = o + d * hit;
    int beyond = 0;
    for (int i = 0; i < 3; ++i)
        beyond += std::fabs(p[i]) > core[i] + SIMD_EPSILON ? 1 : 0;
    btVector3 n(0, 0, 0);
    if (beyond <= 1 && enter >= 0) {
        n[axis] = d[axis] > 0 ? -1 : 1;
    } else {
        // By an edge or a corner: the nearest of the rounded edges (capsules along the core's edges).
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            for (int sj = -1; sj <= 1; sj += 2)
                for (int sk = -1; sk <= 1; sk += 2) {
                    btVector3 a, b;
                    a[i] = -core[i];
                    b[i] = core[i];
                    a[j] = b[j] = sj * core[j];
                    a[k] = b[k] = sk * core[k];
                    btScalar te = 0;
                    btVector3 ne;
                    if (RayIntoCapsule(o, d, a, b, m, te, ne) && (!any || te < hit)) {
                        any = true;
                        hit = te;
                        n = ne;
                    }
                }
        }
        if (!any) return false;
    }
    if (hit > length) return false;
    at = hit;
    normal = t.getBasis() * n;
    return true;
}

bool RayIntoSphere(const btVector3& from, const btVector3& dir, btScalar length, const btVector3& centre,
                   btScalar radius, btScalar& at, btVector3& normal) {
    const btVector3 rel = from - centre;
    const btScalar c = rel.length2() - radius * radius;
    if (c < 0) return false; // inside
    const btScalar b = rel.dot(dir);
    const btScalar disc = b * b - c;
    if (b > 0 || disc < 0) return false; // heading away, or passing by
    const btScalar t = std::max(btScalar(0), -b - std::sqrt(disc));
    if (t > length) return false;
    at = t;
    normal = (rel + dir * t) / radius;
    return true;
}

// Walks the broad phase along the ray: boxes and spheres (alone, or every child of a body) get the
// exact tests, anything else Bullet's own ray test. Every hit goes through `cb`, which filters.
struct ExactRay : btBroadphaseRayCallback {
    RayCallback& cb;
    btVector3 from, to, dir;
    btScalar length;
    btTransform fromT, toT;

    ExactRay(RayCallback& callback, const btVector3& f, const btVector3& t)
        : cb(callback), from(f), to(t), dir((t - f).normalized()), length((t - f).length()) {
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }

    static bool Exact(const btCollisionShape& s) {
        return s.getShapeType() == BOX_SHAPE_PROXYTYPE || s.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    }

    void Report(btCollisionObject* obj, int child, btScalar at, const btVector3& normal) {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = 0;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult r(obj, child >= 0 ? &info : nullptr, normal, at / length);
        if (r.m_hitFraction < cb.m_closestHitFraction) cb.addSingleResult(r, true);
    }

    void TestShape(btCollisionObject* obj, const btCollisionShape& shape, const btTransform& t, int child) {
        btScalar at = 0;
        btVector3 normal;
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto& box = static_cast<const btBoxShape&>(shape);
            if (RayIntoBox(from, dir, length, t, box.getHalfExtentsWithMargin(), box.getMargin(), at, normal))
                Report(obj, child, at, normal);
        } else if (RayIntoSphere(from, dir, length, t.getOrigin(),
                                 static_cast<const btSphereShape&>(shape).getRadius(), at, normal)) {
            Report(obj, child, at, normal);
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *obj->getCollisionShape();
        const btTransform& t = obj->getWorldTransform();
        if (Exact(shape)) {
            TestShape(obj, shape, t, -1);
            return true;
        }
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool exact = true;
            for (int i = 0; i < compound.getNumChildShapes() && exact; ++i)
                exact = Exact(*compound.getChildShape(i));
            if (exact) {
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    TestShape(obj, *compound.getChildShape(i), t * compound.getChildTransform(i), i);
                return true;
            }
        }
        btCollisionWorld::rayTestSingle(fromT, toT, obj, &shape, t, cb);
        return true;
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

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& unitDir, float distance, const CastFilter& f,
                           RaycastHit& hit) {
    EnsureSynced();
    RefreshBounds();
    btVector3 from = ToBt(origin), to = ToBt(origin + unitDir * distance);
    RayCallback cb;
    cb.world = this;
    cb.filter = &f;
    cb.from = from;
    cb.dir = ToBt(unitDir);
    // GJK for convex shapes: the default sub-simplex cast is centimetres off on large boxes.
    cb.m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal |
                 btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    if (f.exactShapes) {
        ExactRay walk(cb, from, to);
        m_world->getBroadphase()->rayTest(from, to, walk);
    } else {
        m_world->rayTest(from, to, cb);
    }
    if (!cb.best) return false;
    float d = cb.m_closestHitFraction * distance;
    Fill(hit, cb.best, from + cb.dir * d, cb.normal, d);
    return true;
}

bool PhysicsWorld::ConvexCast(const btConvexShape& shape, const btTransform& from, const Vector3& unitDir,
                              float distance, const CastFilter& f, RaycastHit& hit) {
    EnsureSynced();
    RefreshBounds();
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

bool PhysicsWorld::SweepBody(RigidbodyImpl& b, const Vector3& unitDir, float distance, const CastFilter& f,
                             RaycastHit& hit) {
    EnsureSynced();
    RefreshBounds();
    if (!b.body || b.members.empty()) return false;
    CastFilter own = f;
    own.ignore = &b;
    bool found = false;
    for (ColliderImpl* m : b.members) {
        const auto* shape = dynamic_cast<const btConvexShape*>(m->shape.get());
        if (!shape) continue;
        btTransform where = b.body->getWorldTransform();
        if (b.compound) where = where * b.compound->getChildTransform(m->child);
        RaycastHit h;
        if (ConvexCast(*shape, where, unitDir, distance, own, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

} // namespace eng::phys
