// The physics world: registration of colliders, bodies and wheels, the placement of colliders
// into Bullet objects, and the order of one physics step.
#include "engine_interface/physics/internal/PhysicsWorld.h"

#include <algorithm>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"

namespace eng::phys {

// Work is split in two: adding or changing a component records it and raises dirty flags, while
// EnsureSynced later does the matching Bullet work, called from Step and from bt(). Leaving is
// immediate, so Bullet never keeps a pointer to an object about to be freed. A placed collider
// either joins a body's members, which Rebuild turns into one rigid body, or gets a collision
// object of its own. Step syncs first, then feeds input, simulates, writes poses back and hands
// out events last, when the hooks are free to change the world again.
ColliderImpl::~ColliderImpl() {
    if (world) world->RemoveCollider(*this);
}

RigidbodyImpl::~RigidbodyImpl() {
    // The pointer is null if the body was never registered or the world was destroyed first, since
    // ~PhysicsWorld clears it.
    if (world) world->RemoveBody(*this);
}

PhysicsWorld::PhysicsWorld()
    : m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get())) {
    // Done in the constructor body because m_gravity is declared after m_world and has no value
    // yet while the initializer list builds the world.
    m_world->setGravity(ToBt(m_gravity));
    // Only moving objects need their bounds refreshed each step; moved statics are refreshed
    // one by one when the game moves them.
    m_world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world does (the scene is cleared first); whatever
    // is still registered is taken out of Bullet and forgets this world.
    for (ColliderImpl* c : m_colliders) {
        if (c->object) m_world->removeCollisionObject(c->object.get());
        c->object.reset();
        c->placed = false;
        c->body = nullptr;
        c->world = nullptr;
    }
    for (RigidbodyImpl* b : m_bodies) {
        if (b->inWorld) m_world->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->members.clear();
        b->riders.clear();
        b->world = nullptr;
    }
    m_colliders.clear();
    m_bodies.clear();
    m_staleBounds.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bt() {
    EnsureSynced();
    RefreshBounds();
    return *m_world;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    // The previous gravity stays in force; a NaN would spread into the velocity of the bodies it
    // acts on.
    if (!Finite(g)) {
        Refuse("a non-finite gravity", nullptr);
        return;
    }
    m_gravity = g;
    m_world->setGravity(ToBt(g)); // bodies with gravity switched off keep theirs (flag set at build)
    for (RigidbodyImpl* b : m_bodies)
        if (b->inWorld && b->dynamic()) b->body->activate(true);
}

// Counts bodies that are in Bullet, not registered ones, and does not sync first, so a body added
// since the last sync is not included yet.
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(
        std::count_if(m_bodies.begin(), m_bodies.end(), [](auto* b) { return b->inWorld; }));
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddCollider(ColliderImpl& c) {
    c.world = this;
    c.gameObject = &c.owner->gameObject();
    // Colliders and bodies draw from one counter that starts at 1. Place sorts by this number to
    // restore creation order after a collider has left and come back.
    c.serial = m_nextSerial++;
    c.dirty = true;
    c.shapeDirty = true;
    m_colliders.push_back(&c);
    m_structureDirty = true;
}

// Leaves shapeDirty alone: unless the caller raises it too, the next sync places the collider
// again with the shape it already has.
void PhysicsWorld::ColliderChanged(ColliderImpl& c) {
    c.dirty = true;
    m_structureDirty = true;
}

void PhysicsWorld::ColliderLeaving(ColliderImpl& c) {
    // Exits are queued before Unplace, which clears the collider's links to its body. The collider
    // stays registered and can be placed again.
    QueueExitsOf(&c);
    Unplace(c);
    c.dirty = true; // placed again if it comes back
    m_structureDirty = true;
    // A hook may disable a collider while events are being handed out; its exits then wait in the
    // queue instead of starting a nested delivery.
    if (!m_delivery.dispatching()) Deliver();
}

void PhysicsWorld::RemoveCollider(ColliderImpl& c) {
    if (c.world != this) return;
    QueueExitsOf(&c);
    // If the collider was a member of a body, Unplace also marks that body for a rebuild, so no
    // flag has to be raised here.
    Unplace(c);
    std::erase(m_colliders, &c);
    c.world = nullptr;
    if (!m_delivery.dispatching()) Deliver();
}

void PhysicsWorld::AddBody(RigidbodyImpl& b) {
    b.world = this;
    b.serial = m_nextSerial++;
    // Colliders below the object are not marked here; BodyEnabled does that through
    // MarkSubtreeDirty.
    b.dirty = true;
    m_bodies.push_back(&b);
    m_structureDirty = true;
    m_wheelsDirty = true;
}

void PhysicsWorld::BodyChanged(RigidbodyImpl& b) {
    b.dirty = true;
    m_structureDirty = true;
}

// A body switched on at root can change what FindBody returns for the colliders beneath it, so
// they are all placed anew.
void PhysicsWorld::MarkSubtreeDirty(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
        if (c->impl() && c->impl()->world == this) c->impl()->dirty = true;
    m_structureDirty = true;
    m_wheelsDirty = true;
}

void PhysicsWorld::BodyEnabled(RigidbodyImpl& b) {
    b.dirty = true;
    MarkSubtreeDirty(b.owner->gameObject());
}

void PhysicsWorld::BodyLeaving(RigidbodyImpl& b) {
    // Its colliders become static (or join a body further up) at the next sync.
    std::vector<ColliderImpl*> all = b.members;
    // Works on a copy, because Unplace erases from members and riders while the loop runs.
    all.insert(all.end(), b.riders.begin(), b.riders.end());
    for (ColliderImpl* c : all) {
        Unplace(*c);
        c->dirty = true;
    }
    // Unplace takes the body out only when a solid member goes; a body with no members or only
    // triggers still needs this call.
    RemoveFromBt(b);
    b.dirty = true;
    m_structureDirty = true;
    m_wheelsDirty = true;
}

void PhysicsWorld::RemoveBody(RigidbodyImpl& b) {
    if (b.world != this) return;
    BodyLeaving(b);
    ForgetBounds(b);
    std::erase(m_bodies, &b);
    b.world = nullptr;
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    // A wheel listed twice would be assigned to its body twice.
    if (std::find(m_wheels.begin(), m_wheels.end(), &w) == m_wheels.end()) m_wheels.push_back(&w);
    WheelsChanged();
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    std::erase(m_wheels, &w);
    // The bodies' own lists are cleaned now, not at the next sync, so none of them holds a pointer
    // to a wheel that may be gone by then.
    for (RigidbodyImpl* b : m_bodies)
        std::erase(b->wheels, &w);
    WheelsChanged();
}

// Rebuilds every body's list from scratch. A wheel that is inactive, or whose body is missing or
// inactive, ends up in no list.
void PhysicsWorld::AssignWheels() {
    m_wheelsDirty = false;
    for (RigidbodyImpl* b : m_bodies)
        b->wheels.clear();
    for (WheelCollider* w : m_wheels) {
        if (!w->isActiveAndEnabled()) continue;
        Rigidbody* rb = w->gameObject().GetComponentInParent<Rigidbody>();
        if (rb && rb->impl() && rb->impl()->world == this && rb->isActiveAndEnabled())
            rb->impl()->wheels.push_back(w);
    }
}

// --- placement ------------------------------------------------------------------------------

RigidbodyImpl* PhysicsWorld::FindBody(const Collider& c) const {
    // Starts at the collider's own object and climbs; the first active, registered body wins. A
    // collider under a disabled body under an active one therefore joins the upper body.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->impl() && rb->impl()->world == this && rb->isActiveAndEnabled()) return rb->impl();
        }
    return nullptr;
}

btTransform PhysicsWorld::ColliderWorldTransform(const ColliderImpl& c) const {
    const Transform& t = c.owner->transform();
    return ToBt(t.TransformPoint(c.owner->center()), t.rotation());
}

void PhysicsWorld::Place(ColliderImpl& c) {
    RigidbodyImpl* b = FindBody(*c.owner);
    bool trigger = c.owner->isTrigger();
    c.is2D = c.owner->Is2D() || (b && b->owner->Is2D());
    bool concave = c.kind == ColliderShape::Kind::Plane || c.kind == ColliderShape::Kind::Mesh;
    if (!trigger && b && concave) {
        Refuse("a plane or non-convex mesh collider on a moving body (make the mesh convex)", c.owner);
        return;
    }
    c.placed = true;
    c.rigidbody = b ? b->owner : nullptr;
    c.bodyObject = b ? &b->owner->gameObject() : nullptr;
    if (!trigger && b) {
        c.body = b;
        b->members.push_back(&c);
        std::sort(b->members.begin(), b->members.end(),
                  [](auto* x, auto* y) { return x->serial < y->serial; });
        RemoveFromBt(*b);
        b->dirty = true;
        return;
    }
    c.body = b;
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(ColliderWorldTransform(c));
    c.lastPos = c.owner->transform().position();
    c.lastRot = c.owner->transform().rotation();
    c.entry = Entry{trigger ? Entry::Kind::Trigger : Entry::Kind::Static, false, b, &c, &c, c.serial};
    c.object->setUserPointer(&c.entry);
    c.object->setFriction(c.owner->material().friction);
    c.object->setRestitution(c.owner->material().bounciness);
    int group, mask;
    if (trigger) {
        c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupTrigger;
        mask = 0;
        m_triggers.push_back(&c);
        std::sort(m_triggers.begin(), m_triggers.end(),
                  [](auto* x, auto* y) { return x->serial < y->serial; });
        if (b) b->riders.push_back(&c);
    } else {
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = c.is2D ? kGroupStatic2D : kGroupStatic;
        mask = c.is2D ? kGroupDynamic2D : kGroupDynamic;
        m_statics.push_back(&c);
    }
    m_world->addCollisionObject(c.object.get(), group, mask);
    ++m_fixedStamp;
    // Asleep: Bullet leaves its bounds alone each step (they are refreshed when it moves) and
    // skips it against bodies that are asleep too.
    c.object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Unplace(ColliderImpl& c) {
    if (!c.placed) return;
    if (m_delivery.dispatching())
        m_delivery.FreezePending(); // removing objects frees the manifolds events still read
    if (c.object) {
        m_world->removeCollisionObject(c.object.get());
        c.object.reset();
        std::erase(m_statics, &c);
        std::erase(m_triggers, &c);
        ++m_fixedStamp;
    }
    if (RigidbodyImpl* b = c.body) {
        std::erase(b->riders, &c);
        if (std::find(b->members.begin(), b->members.end(), &c) != b->members.end()) {
            std::erase(b->members, &c);
            // The compound still points at this shape: keep the body out of Bullet until rebuilt.
            RemoveFromBt(*b);
            b->dirty = true;
            m_structureDirty = true;
        }
    }
    c.body = nullptr;
    c.rigidbody = nullptr;
    c.bodyObject = nullptr;
    c.child = -1;
    c.placed = false;
}

void PhysicsWorld::EnsureSynced() {
    // During stepSimulation objects must not be added or removed; the flag stays raised and the
    // next call after the step does the work.
    if (!m_structureDirty || m_stepping) return;
    m_structureDirty = false;
    // The order matters: inactive bodies release their colliders and mark them dirty, the next
    // loop places those elsewhere, and only then are bodies rebuilt with their final members.
    for (RigidbodyImpl* b : m_bodies)
        if (!b->owner->isActiveAndEnabled() && (b->inWorld || !b->members.empty() || !b->riders.empty()))
            BodyLeaving(*b);
    m_structureDirty = false;
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        ColliderImpl& c = *m_colliders[i];
        if (!c.dirty) continue;
        // Cleared before placing, so a refused collider or one without a usable shape is not tried
        // again until something changes.
        c.dirty = false;
        Unplace(c);
        if (!c.owner->isActiveAndEnabled()) continue;
        if (c.shapeDirty) BuildShape(c);
        if (c.shape) Place(c);
    }
    for (RigidbodyImpl* b : m_bodies)
        if (b->dirty && b->owner->isActiveAndEnabled()) Rebuild(*b);
    if (m_wheelsDirty) AssignWheels();
    // BodyLeaving and Unplace raised the flag for work this pass has just done; left up, it would
    // make the next call walk all the lists for nothing.
    m_structureDirty = false;
}

ColliderImpl* PhysicsWorld::ResolveImpl(const btCollisionObject* obj, int childIndex) {
    const Entry* e = EntryOf(obj);
    if (!e) return nullptr;
    // A static or trigger object stands for one collider, so the child index is ignored, as it is
    // below for a body without a compound.
    if (e->kind != Entry::Kind::Body) return e->collider;
    const RigidbodyImpl* b = e->body;
    if (b->members.empty()) return nullptr;
    if (!b->compound) return b->members.front();
    // With three members, index 2 gives the last one, while -1 and 3 give null.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->members.size())) return nullptr;
    return b->members[static_cast<size_t>(childIndex)];
}

Collider* PhysicsWorld::Resolve(const btCollisionObject* obj, int childIndex) const {
    ColliderImpl* c = ResolveImpl(obj, childIndex);
    return c ? c->owner : nullptr;
}

// --- the step ---------------------------------------------------------------------------------

bool PhysicsWorld::Parked(RigidbodyImpl& b) {
    // Nothing drives or steers it, its brakes hold, and it has stood still for a second and a
    // half: it sleeps. A touch from another body, a push from the game or a driver wakes it.
    constexpr int kStillSteps = 75;
    constexpr float kStill = 0.02f; // m/s and rad/s
    btRigidBody& body = *b.body;
    bool idle = true;
    for (const WheelCollider* w : b.wheels)
        idle = idle && w->motorTorque == 0.f && w->brakeTorque > 0.f && w->steerAngle == 0.f;
    if (b.parked) {
        if (idle && body.getActivationState() == ISLAND_SLEEPING && !b.pending) return true;
        b.parked = false;
        b.stillSteps = 0;
        body.forceActivationState(DISABLE_DEACTIVATION);
        return false;
    }
    const bool still = body.getLinearVelocity().length2() < kStill * kStill &&
                       body.getAngularVelocity().length2() < kStill * kStill;
    b.stillSteps = idle && still ? b.stillSteps + 1 : 0;
    if (b.stillSteps < kStillSteps) return false;
    b.parked = true;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
    return true;
}

void PhysicsWorld::Step(float dt) {
    EnsureSynced();
    // Statics first (what moved), then each body: the game's transform writes, the state the
    // contact reports start from, and the game's forces; vehicles once every body is in place.
    SyncStatics();
    bool vehicles = false;
    for (RigidbodyImpl* b : m_bodies) {
        if (!b->inWorld) continue;
        SyncBody(*b, dt);
        b->preVelocity = FromBt(b->body->getLinearVelocity());
        b->preAngular = FromBt(b->body->getAngularVelocity());
        if (!b->dynamic()) {
            b->force = b->torque = b->deltaV = b->deltaW = Vector3(0.f);
            b->pending = false;
            continue;
        }
        if (!b->wheels.empty()) {
            vehicles = true;
            continue;
        }
        ApplyInput(*b);
        ApplyDrag(*b, dt);
        b->wasActive = b->body->isActive();
    }
    if (vehicles)
        for (RigidbodyImpl* b : m_bodies)
            if (b->inWorld && b->dynamic() && !b->wheels.empty()) {
                if (Parked(*b)) continue;
                VehicleStepper::Step(*this, *b, dt);
                b->wasActive = true;
            }
    SweepFastBodies(dt);
    // The step sets the bounds of every active body; only a teleported body put to sleep since
    // needs them set here.
    for (RigidbodyImpl* b : m_staleBounds) {
        b->boundsStale = false;
        if (b->inWorld && !b->body->isActive()) m_world->updateSingleAabb(b->body.get());
    }
    m_staleBounds.clear();
    m_stepping = true;
    m_world->stepSimulation(dt, 0);
    m_stepping = false;
    WriteBack();
    m_tracker.CollectTriggers(*this, *m_world, m_triggers);
    m_tracker.CollectContacts(*m_dispatcher);
    m_tracker.DiffAndQueue(m_delivery.queue());
    m_delivery.Deliver();
}

} // namespace eng::phys
