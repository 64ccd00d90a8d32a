// Bodies in Bullet: building them from their colliders, feeding the game's input in, and
// reading their poses back into the transforms.
#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng::phys {
namespace {

// Keeps each Bullet body and its object's transform in step. Rebuild takes a body out of the
// world, remakes its shape, mass and flags from the member colliders and puts it back. SyncBody
// and SyncStatics carry poses written by the game into Bullet, ApplyInput the gathered forces, and
// WriteBack brings simulated poses out. Bullet's body origin is the centre of mass, so a body pose
// going in adds the rotated com and one coming out subtracts it. lastPos and lastRot hold the last
// agreed pose; a pose written without updating them looks like a move by the game.
bool NearIdentity(const Quaternion& q) {
    // Since q and -q are the same rotation, the sign of w is dropped. A unit quaternion's w is the
    // cosine of half the angle, so 1e-6 lets through turns of up to about 0.0028 rad.
    return std::fabs(std::fabs(q.w) - 1.f) < 1e-6f;
}

btVector3 Factors(std::uint32_t constraints, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return btVector3((constraints & x) ? 0.f : 1.f, (constraints & y) ? 0.f : 1.f,
                     (constraints & z) ? 0.f : 1.f);
}

} // namespace

void PhysicsWorld::RemoveFromBt(RigidbodyImpl& b) {
    if (!b.inWorld) return;
    if (m_delivery.dispatching())
        m_delivery.FreezePending(); // removing the body frees the manifolds events still read
    m_world->removeRigidBody(b.body.get());
    b.inWorld = false;
    ForgetBounds(b);
}

void PhysicsWorld::ForgetBounds(RigidbodyImpl& b) {
    if (!b.boundsStale) return;
    b.boundsStale = false;
    std::erase(m_staleBounds, &b);
}

void PhysicsWorld::RefreshBounds() {
    for (RigidbodyImpl* b : m_staleBounds) {
        b->boundsStale = false;
        if (b->inWorld) m_world->updateSingleAabb(b->body.get());
    }
    m_staleBounds.clear();
}

// Serves the first build and later ones: the btRigidBody is made once and then reused, so a body
// that stays dynamic keeps its velocity through a change of colliders.
void PhysicsWorld::Rebuild(RigidbodyImpl& b) {
    b.dirty = false;
    RemoveFromBt(b);
    Rigidbody& rb = *b.owner;
    const RigidbodyDef& def = rb.def();
    Transform& t = rb.transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Quaternion inv = glm::inverse(rot);

    // Members in the body's frame (the object's rotation, unscaled, origin at the object).
    struct Local {
        Vector3 p;
        Quaternion q;
    };
    std::vector<Local> locals;
    locals.reserve(b.members.size());
    float volume = 0.f;
    Vector3 weighted(0.f);
    for (size_t i = 0; i < b.members.size(); ++i) {
        ColliderImpl& c = *b.members[i];
        c.child = static_cast<int>(i);
        const Transform& ct = c.owner->transform();
        Local l{inv * (ct.TransformPoint(c.owner->center()) - pos), glm::normalize(inv * ct.rotation())};
        locals.push_back(l);
        // The floor keeps the total above zero when the colliders have no volume. Volumes 1 and 3
        // at x = 0 and x = 2 put the centre at 6 / 4 = 1.5.
        float v = std::max(c.volume, 1e-9f);
        volume += v;
        weighted += v * l.p;
    }
    b.com = b.comSet ? b.comUser : (volume > 0.f ? weighted / volume : Vector3(0.f));

    btCollisionShape* shape = &b.emptyShape;
    b.compound.reset();
    // A lone collider that sits on the centre of mass without rotation serves as the body's shape
    // directly; otherwise a compound is needed, whose children are shifted by -com.
    if (b.members.size() == 1 && glm::length(locals[0].p - b.com) < 1e-6f && NearIdentity(locals[0].q)) {
        shape = b.members[0]->shape.get();
    } else if (!b.members.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
        for (size_t i = 0; i < b.members.size(); ++i)
            b.compound->addChildShape(ToBt(locals[i].p - b.com, locals[i].q), b.members[i]->shape.get());
        shape = b.compound.get();
    }

    bool wasKinematic = b.body && b.kinematic;
    b.kinematic = def.isKinematic;
    float mass = b.kinematic ? 0.f : def.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.members.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass); // a body without colliders: a 0.5 m ball's worth
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        if (!def.isKinematic) {
            b.body->setLinearVelocity(ToBt(b.startVelocity));
            b.body->setAngularVelocity(ToBt(b.startAngular));
        }
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    b.entry = Entry{Entry::Kind::Body, false, &b, nullptr};
    if (b.members.size() == 1 && !b.compound) {
        b.entry.single = b.members.front();
        b.entry.serial = b.entry.single->serial;
    }
    body.setUserPointer(&b.entry);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Without colliders the body moves but touches nothing: an empty shape, no contact response
    // and, below, group and mask 0.
    if (b.members.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    btTransform pose = ToBt(pos + rot * b.com, rot);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (b.kinematic || wasKinematic) {
        // A body let go by the game starts at rest, not with the speed it was carried at.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    const PhysicMaterial mat = b.members.empty() ? PhysicMaterial{} : b.members.front()->owner->material();
    body.setFriction(mat.friction);
    body.setRestitution(mat.bounciness);
    body.updateInertiaTensor();
    body.setDamping(0.f, 0.f); // drag is ours, see ApplyDrag
    // Has to come before addRigidBody, which gives the world's gravity to a body whose disable
    // flag is not set.
    ApplySettings(b);

    bool flat = rb.Is2D();
    int group, mask;
    if (b.members.empty()) {
        group = 0;
        mask = 0;
    } else if (b.kinematic) {
        // Kinematic bodies join the static group and pair with dynamic ones only, so two kinematic
        // bodies make no contacts with each other.
        group = flat ? kGroupStatic2D : kGroupStatic;
        mask = flat ? kGroupDynamic2D : kGroupDynamic;
    } else {
        group = flat ? kGroupDynamic2D : kGroupDynamic;
        mask = flat ? (kGroupDynamic2D | kGroupStatic2D) : (kGroupDynamic | kGroupStatic);
    }
    m_world->addRigidBody(&body, group, mask);
    b.inWorld = true;
    // Activation after adding: Bullet puts bodies without mass to sleep as they join.
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION); // a kinematic body must wake what it pushes
    } else {
        body.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body.activate(true);
    }
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    b.moveRequested = false;
}

void ApplyGyroscopic(RigidbodyImpl& b) {
    btRigidBody& body = *b.body;
    // w x (I w) is zero for I a multiple of the identity.
    const btVector3& inertia = body.getInvInertiaDiagLocal();
    const bool none =
        b.owner->skipZeroGyroscopic() && inertia.x() == inertia.y() && inertia.y() == inertia.z();
    const int flags = body.getFlags();
    body.setFlags(none ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                       : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void PhysicsWorld::ApplySettings(RigidbodyImpl& b) {
    if (!b.body) return;
    const Rigidbody& rb = *b.owner;
    const RigidbodyDef& def = rb.def();
    btRigidBody& body = *b.body;
    // The gravity switch is a flag on the body, so it survives the body leaving and
    // rejoining the world (which a kinematic switch does).
    int flags = body.getFlags();
    if (def.useGravity) {
        body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(m_gravity));
    } else {
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    ApplyGyroscopic(b);
    std::uint32_t c = def.constraints;
    if (rb.Is2D())
        c |= RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
             RigidbodyConstraints::FreezeRotationY;
    body.setLinearFactor(Factors(c, RigidbodyConstraints::FreezePositionX,
                                 RigidbodyConstraints::FreezePositionY,
                                 RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(Factors(c, RigidbodyConstraints::FreezeRotationX,
                                  RigidbodyConstraints::FreezeRotationY,
                                  RigidbodyConstraints::FreezeRotationZ));
    b.continuous = def.collisionDetectionMode == CollisionDetectionMode::Continuous && !rb.Is2D();
    // Rest only when really still (m/s, rad/s); Bullet's own defaults let slow rolls fall asleep.
    body.setSleepingThresholds(0.05f, 0.05f);
    if (b.dynamic()) body.activate(true);
}

// Drag is applied here rather than through Bullet's damping, whose (1 - d)^dt form loses
// precision for strong drag; it acts where Bullet's would, before the step's forces.
void PhysicsWorld::ApplyDrag(RigidbodyImpl& b, float dt) {
    const RigidbodyDef& def = b.owner->def();
    if (!b.body->isActive()) return;
    if (def.drag > 0.f) b.body->setLinearVelocity(b.body->getLinearVelocity() * DragFactor(def.drag, dt));
    if (def.angularDrag > 0.f)
        b.body->setAngularVelocity(b.body->getAngularVelocity() * DragFactor(def.angularDrag, dt));
}

void PhysicsWorld::Teleport(RigidbodyImpl& b, const Vector3& pos, const Quaternion& rot) {
    EnsureSynced();
    if (!b.body) return;
    btTransform pose = ToBt(b.com == Vector3(0.f) ? pos : pos + rot * b.com, rot);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // A body as heavy about every axis (a ball, a cube) has the same inertia however it turns.
    const btVector3& inertia = b.body->getInvInertiaDiagLocal();
    if (inertia.x() != inertia.y() || inertia.y() != inertia.z()) b.body->updateInertiaTensor();
    if (b.dynamic()) b.body->activate(true);
    // A body teleported every step (a float turning a crate) would set its bounds twice a step.
    if (b.inWorld && !b.boundsStale) {
        b.boundsStale = true;
        m_staleBounds.push_back(&b);
    }
    b.lastPos = pos;
    b.lastRot = rot;
}

void PhysicsWorld::SyncBody(RigidbodyImpl& b, float dt) {
    b.entry.alive = b.entry.single && b.entry.single->owner->isActiveAndEnabled();
    Transform& t = b.owner->transform();
    // A root object's local pose is its world pose, and WriteBack stores lastPos by the same rule,
    // so the exact comparison below holds for a pose the simulation wrote.
    Vector3 p = t.parent() ? t.position() : t.localPosition();
    Quaternion q = t.parent() ? t.rotation() : t.localRotation();
    if (p == b.lastPos && q == b.lastRot) return;
    // A NaN differs from everything, itself included, so it gets past the comparison and is caught
    // here; the transform is put back to the last good pose.
    if (!Finite(p) || !Finite(q)) {
        Refuse("a non-finite position or rotation written to a body's transform", b.owner);
        t.SetPositionAndRotation(b.lastPos, b.lastRot);
        return;
    }
    btTransform pose = ToBt(p + q * b.com, q);
    if (b.kinematic) {
        // A kinematic move pushes with the speed it implies; a jump is a teleport.
        float speed = glm::length(p - b.lastPos) / std::max(dt, 1e-6f);
        // The gap left to the interpolation transform is what Bullet reads as motion over the
        // step. Moving 1 m with dt 0.02 is 50 m/s: if that exceeds kinematicTeleportSpeed the gap
        // is closed and no speed results, unless the move was requested.
        b.body->setWorldTransform(pose);
        if (!b.moveRequested && speed > kinematicTeleportSpeed) b.body->setInterpolationWorldTransform(pose);
    } else {
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    b.body->updateInertiaTensor();
    m_world->updateSingleAabb(b.body.get());
    b.lastPos = p;
    b.lastRot = q;
    b.moveRequested = false;
}

void PhysicsWorld::SyncStatics() {
    for (ColliderImpl* c : m_triggers)
        c->entry.alive = c->owner->isActiveAndEnabled();
    for (ColliderImpl* c : m_statics) {
        c->entry.alive = c->owner->isActiveAndEnabled();
        Transform& t = c->owner->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (p == c->lastPos && q == c->lastRot) continue;
        if (!Finite(p) || !Finite(q)) {
            Refuse("a non-finite position or rotation written to a collider's transform", c->owner);
            t.SetPositionAndRotation(c->lastPos, c->lastRot);
            continue;
        }
        c->object->setWorldTransform(ColliderWorldTransform(*c));
        m_world->updateSingleAabb(c->object.get());
        ++m_fixedStamp;
        c->lastPos = p;
        c->lastRot = q;
        // Bodies resting on a moved static would not notice it while asleep.
        for (RigidbodyImpl* b : m_bodies)
            if (b->inWorld && b->dynamic()) b->body->activate(true);
    }
}

void PhysicsWorld::ApplyInput(RigidbodyImpl& b) {
    if (!b.pending) return;
    btRigidBody& body = *b.body;
    // Velocities set directly bypass Bullet's axis locks, so the factors are applied by hand: with
    // x frozen, (2, 5, 0) adds (0, 5, 0). Bullet scales forces and torques itself.
    if (b.deltaV != Vector3(0.f))
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(b.deltaV) * body.getLinearFactor());
    if (b.deltaW != Vector3(0.f))
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(b.deltaW) * body.getAngularFactor());
    if (b.force != Vector3(0.f)) body.applyCentralForce(ToBt(b.force));
    if (b.torque != Vector3(0.f)) body.applyTorque(ToBt(b.torque));
    body.activate(true);
    b.force = b.torque = b.deltaV = b.deltaW = Vector3(0.f);
    b.pending = false;
}

// glm indexes by column and Bullet by row, hence the swapped indices. Without a body the result is
// zero, which stands for something no torque can turn.
glm::mat3 PhysicsWorld::InverseInertiaWorld(const RigidbodyImpl& b) const {
    glm::mat3 m(0.f);
    if (!b.body) return m;
    const btMatrix3x3& i = b.body->getInvInertiaTensorWorld();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[c][r] = i[r][c];
    return m;
}

void PhysicsWorld::WriteBack() {
    for (RigidbodyImpl* bp : m_bodies) {
        RigidbodyImpl& b = *bp;
        // wasActive lets in a body that fell asleep during this step, whose last movement still
        // has to reach the transform.
        if (!b.inWorld || !b.dynamic() || !(b.wasActive || b.body->isActive())) continue;
        btRigidBody& body = *b.body;
        float maxW = b.owner->maxAngularVelocity();
        btVector3 w = body.getAngularVelocity();
        // Scales the spin to maxW and keeps its axis: (0, 30, 0) with a limit of 10 becomes (0,
        // 10, 0). A zero spin fails the test, so the division never meets length 0.
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = body.getWorldTransform();
        Quaternion q = FromBt(pose.getRotation()); // the transform normalises it
        Vector3 p = FromBt(pose.getOrigin());
        // Undoes pos + rot * com: with the centre at (0, 1, 0) and no rotation, a body at height 5
        // puts the object at height 4.
        if (b.com != Vector3(0.f)) p -= glm::normalize(q) * b.com;
        Transform& t = b.owner->transform();
        if (t.parent()) {
            t.SetPositionAndRotation(p, q);
            // Read back instead of storing p and q, because the way through the parent may round
            // them and SyncBody compares exactly.
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        } else { // a root object: its local pose is its world pose
            t.SetLocalPosition(p);
            t.SetLocalRotation(q);
            b.lastPos = t.localPosition();
            b.lastRot = t.localRotation();
        }
    }
}

} // namespace eng::phys
