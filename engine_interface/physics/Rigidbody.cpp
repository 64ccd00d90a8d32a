#include "engine_interface/physics/Rigidbody.h"

#include <cmath>
#include <string_view>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

using phys::Finite;
using phys::Refuse;

namespace {

// True for a finite value; a non-finite one is refused (and logged) for `body`.
template <class T> bool Accepted(const T& value, std::string_view what, const Component* body) {
    return Finite(value) || Refuse(what, body);
}

// The mass must be above zero because impulses are divided by it; either drag may be zero.
bool ValidDef(const RigidbodyDef& d) {
    return Finite(d.mass) && d.mass > 0.f && Finite(d.drag) && d.drag >= 0.f && Finite(d.angularDrag) &&
           d.angularDrag >= 0.f;
}

} // namespace

Rigidbody::Rigidbody() : m_impl(std::make_unique<phys::RigidbodyImpl>(*this)) {}

// Delegates first, so m_impl and the default settings exist before the definition is checked.
Rigidbody::Rigidbody(const RigidbodyDef& def) : Rigidbody() {
    if (ValidDef(def)) {
        m_def = def;
    } else {
        // Keep the defaults for the bad numbers but honour the switches.
        Refuse("a body definition with a mass that is not positive or a negative drag", nullptr);
        m_def.useGravity = def.useGravity;
        m_def.isKinematic = def.isKinematic;
        m_def.collisionDetectionMode = def.collisionDetectionMode;
        m_def.constraints = def.constraints;
    }
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), m_def(other.m_def), m_maxAngularVelocity(other.m_maxAngularVelocity),
      m_skipZeroGyroscopic(other.m_skipZeroGyroscopic), m_impl(std::make_unique<phys::RigidbodyImpl>(*this)) {
    m_impl->comSet = other.m_impl->comSet;
    m_impl->comUser = other.m_impl->comUser;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    PhysicsSystem::Get().world().AddBody(*m_impl);
}

void Rigidbody::OnEnable() {
    if (m_impl->world) m_impl->world->BodyEnabled(*m_impl);
}

// Disabling reports the body as leaving but does not call RemoveBody; that is left to OnDestroy.
void Rigidbody::OnDisable() {
    if (m_impl->world) m_impl->world->BodyLeaving(*m_impl);
}

void Rigidbody::OnDestroy() {
    if (m_impl->world) m_impl->world->RemoveBody(*m_impl);
}

// The built Bullet body, after any pending rebuild; null when not in a world.
static btRigidBody* Ready(phys::RigidbodyImpl& b) {
    if (!b.world) return nullptr;
    // Sync before reading the pointer, as a rebuild comes first. Fetch the body anew in each
    // method instead of keeping it.
    b.world->EnsureSynced();
    return b.inWorld ? b.body.get() : nullptr;
}

void Rigidbody::SetMass(float kilograms) {
    if (!Finite(kilograms) || kilograms <= 0.f) {
        Refuse("a mass that is not positive", this);
        return;
    }
    m_def.mass = kilograms;
    // Applied directly, without BodyChanged. For a kinematic body the new mass stays in m_def
    // only.
    if (btRigidBody* body = Ready(*m_impl); body && !m_impl->kinematic) {
        btVector3 inertia(0, 0, 0);
        // Without members there is no shape to derive inertia from, so each axis gets a tenth of
        // the mass: 20 kg gives (2, 2, 2). A zero inertia would make Bullet ignore torques.
        if (m_impl->members.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * kilograms);
        else
            body->getCollisionShape()->calculateLocalInertia(kilograms, inertia);
        body->setMassProps(kilograms, inertia);
        // setMassProps changes only the local inertia; this recomputes the world one for the
        // current rotation.
        body->updateInertiaTensor();
        body->activate(true);
    }
}

// Only stored; the Bullet body is neither changed nor woken here.
void Rigidbody::SetDrag(float drag) {
    if (!Finite(drag) || drag < 0.f) {
        Refuse("a negative or non-finite drag", this);
        return;
    }
    m_def.drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!Finite(drag) || drag < 0.f) {
        Refuse("a negative or non-finite angular drag", this);
        return;
    }
    m_def.angularDrag = drag;
}

void Rigidbody::SetSkipZeroGyroscopic(bool skip) {
    m_skipZeroGyroscopic = skip;
    if (m_impl->body) phys::ApplyGyroscopic(*m_impl);
}

void Rigidbody::SetUseGravity(bool on) {
    if (m_def.useGravity == on) return;
    m_def.useGravity = on;
    if (m_impl->world) m_impl->world->EnsureSynced();
    if (m_impl->body) {
        // Applied to the body itself, so it holds whether or not the body is in the world.
        int flags = m_impl->body->getFlags();
        // Without the flag Bullet would put the world's gravity back on the body when it is added
        // to the world or the world's gravity is set. The flag alone does not clear the gravity
        // already on the body, so that is set as well.
        m_impl->body->setFlags(on ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        m_impl->body->setGravity(on && m_impl->world ? phys::ToBt(m_impl->world->gravity())
                                                     : btVector3(0, 0, 0));
        // A sleeping body would otherwise stay where it is despite the new gravity.
        m_impl->body->activate(true);
    }
}

// An unchanged value returns early and spares the world a BodyChanged call.
void Rigidbody::SetIsKinematic(bool on) {
    if (m_def.isKinematic == on) return;
    m_def.isKinematic = on;
    if (m_impl->world) m_impl->world->BodyChanged(*m_impl);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_def.collisionDetectionMode = mode;
    if (m_impl->world) m_impl->world->BodyChanged(*m_impl);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    m_def.constraints = constraints;
    if (m_impl->world) m_impl->world->BodyChanged(*m_impl);
}

// Limits later SetAngularVelocity calls; the current spin is not cut here.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!Finite(radiansPerSecond) || radiansPerSecond < 0.f) {
        Refuse("a negative or non-finite maximum angular velocity", this);
        return;
    }
    m_maxAngularVelocity = radiansPerSecond;
}

// Syncs first so that `com` is up to date with pending changes. A centre set by the user takes
// precedence.
Vector3 Rigidbody::centerOfMass() const {
    if (m_impl->world) m_impl->world->EnsureSynced();
    return m_impl->comSet ? m_impl->comUser : m_impl->com;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!Accepted(local, "a non-finite centre of mass", this)) return;
    m_impl->comSet = true;
    m_impl->comUser = local;
    if (m_impl->world) m_impl->world->BodyChanged(*m_impl);
}

// The user's value stays in comUser but is ignored while comSet is false.
void Rigidbody::ResetCenterOfMass() {
    m_impl->comSet = false;
    if (m_impl->world) m_impl->world->BodyChanged(*m_impl);
}

// Rotated and moved but not scaled: a local centre of (0, -0.5, 0) on an unrotated object at
// height 2 lies at height 1.5.
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
    // Bullet's origin is the centre of mass, not the object's origin, so the rotated offset is
    // taken off: origin height 1.5 with com (0, -0.5, 0), unrotated, gives 1.5 + 0.5 = 2.
    if (btRigidBody* body = Ready(*m_impl))
        return phys::FromBt(body->getWorldTransform().getOrigin()) - rotation() * m_impl->com;
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* body = Ready(*m_impl))
        return glm::normalize(phys::FromBt(body->getWorldTransform().getRotation()));
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!Accepted(p, "a non-finite position", this)) return;
    transform().SetPosition(p);
    // The transform is written first and its full pose read back, so the rotation goes along
    // unchanged with the new position.
    if (m_impl->world) m_impl->world->Teleport(*m_impl, transform().position(), transform().rotation());
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!Accepted(q, "a non-finite rotation", this)) return;
    transform().SetRotation(q);
    if (m_impl->world) m_impl->world->Teleport(*m_impl, transform().position(), transform().rotation());
}

// A kinematic body is not teleported: its transform moves now and moveRequested leaves the rest to
// the physics layer. Any other body is placed at once, as by SetPosition.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!Accepted(p, "a non-finite position", this)) return;
    if (!m_def.isKinematic) {
        SetPosition(p);
        return;
    }
    transform().SetPosition(p);
    m_impl->moveRequested = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!Accepted(q, "a non-finite rotation", this)) return;
    if (!m_def.isKinematic) {
        SetRotation(q);
        return;
    }
    transform().SetRotation(q);
    m_impl->moveRequested = true;
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = Ready(*m_impl)) return phys::FromBt(body->getLinearVelocity());
    return Vector3(0.f);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Accepted(v, "a non-finite velocity", this)) return;
    btRigidBody* body = Ready(*m_impl);
    if (!body && !m_impl->body) m_impl->startVelocity = v; // not built yet: kept for when it is
    if (!body || m_impl->kinematic) return;
    // The linear factor drops motion along locked axes: (3, 4, 0) with factor (1, 0, 1) becomes
    // (3, 0, 0).
    body->setLinearVelocity(phys::ToBt(v) * body->getLinearFactor());
    body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = Ready(*m_impl)) return phys::FromBt(body->getAngularVelocity());
    return Vector3(0.f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Accepted(w, "a non-finite angular velocity", this)) return;
    btRigidBody* body = Ready(*m_impl);
    // Clamped ahead of both paths, so a start value kept for an unbuilt body obeys the limit too.
    // The vector is shortened as a whole: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
    Vector3 clamped = ClampMagnitude(w, m_maxAngularVelocity);
    if (!body && !m_impl->body) m_impl->startAngular = clamped;
    if (!body || m_impl->kinematic) return;
    body->setAngularVelocity(phys::ToBt(clamped) * body->getAngularFactor());
    body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!Finite(worldPoint)) return Vector3(0.f);
    btRigidBody* body = Ready(*m_impl);
    if (!body) return Vector3(0.f);
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r: with
    // v zero, w (0, 2, 0) and r (1, 0, 0) the point moves at (0, 0, -2).
    return phys::FromBt(
        body->getVelocityInLocalPoint(phys::ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

// False also for kinematic bodies and while no body is in the world.
bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Ready(*m_impl);
    return body && !m_impl->kinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Ready(*m_impl); body && !m_impl->kinematic) body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = Ready(*m_impl);
    // A body with wheels is never put to sleep by this call.
    if (!body || m_impl->kinematic || !m_impl->wheels.empty()) return;
    // Speeds are cleared first so that the old motion does not resume on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

// Sums the request into `force`, which acts over the step, or `deltaV`, which changes the velocity
// at once. With a mass of 2, an acceleration of 3 adds a force of 6 and an impulse of 10 adds 5
// m/s. The mass is the one at the time of the call; a later SetMass does not rescale the sums.
// Kinematic bodies ignore the call silently.
void Rigidbody::AddLinear(const Vector3& value, ForceMode mode, const char* what) {
    if (!Accepted(value, what, this)) return;
    if (m_def.isKinematic) return;
    phys::RigidbodyImpl& b = *m_impl;
    switch (mode) {
    case ForceMode::Force:
        b.force += value;
        break;
    case ForceMode::Acceleration:
        b.force += value * m_def.mass;
        break;
    case ForceMode::Impulse:
        b.deltaV += value / m_def.mass;
        break;
    case ForceMode::VelocityChange:
        b.deltaV += value;
        break;
    }
    b.pending = true;
}

void Rigidbody::AddAngular(const Vector3& value, ForceMode mode, const char* what) {
    if (!Accepted(value, what, this)) return;
    if (m_def.isKinematic) return;
    phys::RigidbodyImpl& b = *m_impl;
    switch (mode) {
    case ForceMode::Force:
        b.torque += value;
        break;
    case ForceMode::VelocityChange:
        b.deltaW += value;
        break;
    case ForceMode::Acceleration:
    case ForceMode::Impulse: {
        btRigidBody* body = Ready(b);
        // These two modes need the inertia of a built body; without one the request is dropped,
        // not kept for later. The other modes are summed regardless.
        if (!body) return;
        if (mode == ForceMode::Impulse) {
            b.deltaW += phys::FromBt(body->getInvInertiaTensorWorld() * phys::ToBt(value));
        } else {
            // Torque = world inertia * angular acceleration.
            btMatrix3x3 basis = body->getWorldTransform().getBasis();
            // The transposed rotation is its inverse and takes the value into the body's axes,
            // where inertia is one number per axis. There (0, 2, 0) with inertia (1, 3, 1) gives
            // (0, 6, 0), which is then turned back to world axes.
            btVector3 local = basis.transpose() * phys::ToBt(value);
            btVector3 inertia = body->getLocalInertia();
            b.torque += phys::FromBt(basis * (local * inertia));
        }
        break;
    }
    }
    b.pending = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AddLinear(force, mode, "a non-finite force");
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned into world axes now, so rotating the body before the step does not redirect the
    // force.
    AddLinear(transform().rotation() * force, mode, "a non-finite force");
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    AddAngular(torque, mode, "a non-finite torque");
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddAngular(transform().rotation() * torque, mode, "a non-finite torque");
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    // Both are checked before anything is added, so a bad position cannot leave the push without
    // its turn.
    if (!Finite(force) || !Finite(worldPosition)) {
        Refuse("a non-finite force or force position", this);
        return;
    }
    AddLinear(force, mode, "a non-finite force");
    // The lever arm runs from the centre of mass: in Force mode, 10 N along y applied 1 m out
    // along x gives a torque of (0, 0, 10). A force through the centre adds no turn.
    AddAngular(glm::cross(worldPosition - worldCenterOfMass(), force), mode, "a non-finite torque");
}

bool Rigidbody::SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance,
                          QueryTriggerInteraction triggers) {
    if (!Finite(direction) || std::isnan(maxDistance)) {
        Refuse("a non-finite sweep direction or distance", this);
        return false;
    }
    Vector3 dir = Normalized(direction);
    // No direction, no distance or no world is a plain miss that leaves `hit` untouched.
    if (dir == Vector3(0.f) || maxDistance <= 0.f || !m_impl->world) return false;
    // The same 5000 m limit as for the casts in Physics, so infinity is a valid argument.
    float distance = std::min(maxDistance, 5000.f);
    // The mask has every bit set, so no layer is left out; only the trigger option varies.
    auto filter = m_impl->world->MakeFilter(~LayerMask{0}, triggers);
    return m_impl->world->SweepBody(*m_impl, dir, distance, filter, hit);
}

} // namespace eng
