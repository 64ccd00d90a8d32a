// Continuous collision for bodies that ask for it (balls, projectiles). Before the step, a body
// that would move more than half its smallest size sweeps its colliders along its motion; on a
// hit it is moved to the point of contact and bounces off there (restitution and masses as in a
// normal contact), and the hit is reported like any contact. Bullet's own continuous collision
// is not used: it stops fast bodies at the surface but drops most of their bounce.
#include <algorithm>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

constexpr int kMaxHitsPerStep = 3;  // a ball may bounce between close surfaces within a step
constexpr float kStandOff = 0.001f; // metres left between the surfaces at the point of contact

// Mass seen by an impulse along `n` at `point`; 0 for static and kinematic bodies.
float InverseMassAt(const btRigidBody* r, const btVector3& point, const btVector3& n) {
    if (!r || r->getInvMass() == 0.f) return 0.f;
    btVector3 arm = point - r->getCenterOfMassPosition();
    btVector3 ang = r->getInvInertiaTensorWorld() * arm.cross(n);
    return r->getInvMass() + n.dot(ang.cross(arm));
}

} // namespace

void PhysicsWorld::SweepFastBodies(float dt) {
    m_tracker.ClearSwept();
    for (RigidbodyImpl* bp : m_bodies) {
        RigidbodyImpl& b = *bp;
        if (!b.continuous || !b.inWorld || !b.dynamic() || b.members.empty()) continue;
        btRigidBody& body = *b.body;
        float extent = 1e30f;
        for (ColliderImpl* m : b.members)
            extent = std::min(extent, m->minExtent);
        CastFilter filter;
        filter.ignore = &b;
        for (int pass = 0; pass < kMaxHitsPerStep; ++pass) {
            // The velocity the step will move with: the game's forces and gravity included.
            btVector3 v =
                body.getLinearVelocity() +
                (body.getTotalForce() * body.getInvMass() + body.getGravity()) * dt * body.getLinearFactor();
            float travel = v.length() * dt;
            if (travel <= 0.5f * extent) break;
            Vector3 dir = FromBt(v / v.length());
            RaycastHit hit;
            ColliderImpl* mover = nullptr;
            for (ColliderImpl* m : b.members) {
                const auto* shape = dynamic_cast<const btConvexShape*>(m->shape.get());
                if (!shape) continue;
                btTransform where = body.getWorldTransform();
                if (b.compound) where = where * b.compound->getChildTransform(m->child);
                RaycastHit h;
                if (ConvexCast(*shape, where, dir, travel, filter, h) &&
                    (!mover || h.distance < hit.distance)) {
                    hit = h;
                    mover = m;
                }
            }
            if (!mover || !hit.collider) break;
            Collider& other = *hit.collider;
            btVector3 n = ToBt(hit.normal); // from the other surface towards the mover
            btVector3 point = ToBt(hit.point);
            btRigidBody* ob = nullptr;
            if (other.impl()->body && other.impl()->body->body && other.impl()->body->inWorld)
                ob = other.impl()->body->body.get();
            btVector3 vb =
                ob ? ob->getVelocityInLocalPoint(point - ob->getCenterOfMassPosition()) : btVector3(0, 0, 0);
            btVector3 arm = point - body.getCenterOfMassPosition();
            btVector3 va = v + body.getAngularVelocity().cross(arm);
            float vn = (va - vb).dot(n);
            if (vn >= 0.f) break;
            // Move up to the point of contact...
            btTransform pose = body.getWorldTransform();
            pose.setOrigin(pose.getOrigin() + ToBt(dir) * std::max(0.f, hit.distance - kStandOff));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            // ...and bounce off as a contact would.
            float e = mover->owner->material().bounciness * other.material().bounciness;
            float k = InverseMassAt(&body, point, n) + InverseMassAt(ob, point, n);
            if (k <= 0.f) break;
            float j = -(1.f + e) * vn / k;
            body.applyImpulse(n * j, point - body.getCenterOfMassPosition());
            body.activate(true);
            if (ob && ob->getInvMass() > 0.f) {
                ob->applyImpulse(-n * j, point - ob->getCenterOfMassPosition());
                ob->activate(true);
            }
            m_world->updateSingleAabb(&body);
            m_tracker.AddSwept(SweptHit{mover->owner, &other, hit.point, hit.normal, j});
        }
    }
}

} // namespace eng::phys
