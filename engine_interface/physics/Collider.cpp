/*
 * Connects a collider component to the physics world through its ColliderImpl. Awake registers it,
 * enabling, disabling and destruction are passed on, and the setters store a value before telling
 * the world. While the impl has no world, setters only store.
 */
#include "engine_interface/physics/Collider.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

Collider::Collider() : m_impl(std::make_unique<phys::ColliderImpl>(*this)) {}

Collider::Collider(const Collider& other)
    : Component(other), m_isTrigger(other.m_isTrigger), m_center(other.m_center),
      m_material(other.m_material), m_impl(std::make_unique<phys::ColliderImpl>(*this)) {}

// Defined here because unique_ptr needs the complete ColliderImpl type to delete it.
Collider::~Collider() = default;

void Collider::Awake() {
    PhysicsSystem::Get().world().AddCollider(*m_impl);
}

void Collider::OnEnable() {
    if (m_impl->world) m_impl->world->ColliderChanged(*m_impl);
}

void Collider::OnDisable() {
    if (m_impl->world) m_impl->world->ColliderLeaving(*m_impl);
}

void Collider::OnDestroy() {
    if (m_impl->world) m_impl->world->RemoveCollider(*m_impl);
}

Collider& Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return *this;
    m_isTrigger = trigger;
    if (m_impl->world) m_impl->world->ColliderChanged(*m_impl);
    return *this;
}

Collider& Collider::SetCenter(const Vector3& center) {
    // A refused value leaves the old one in place.
    if (!phys::Finite(center)) {
        phys::Refuse("a non-finite collider center", this);
        return *this;
    }
    m_center = center;
    ShapeChanged();
    return *this;
}

Collider& Collider::SetMaterial(const PhysicMaterial& material) {
    // The finite checks are needed as well: NaN < 0 is false, so NaN would pass the sign tests.
    if (!phys::Finite(material.friction) || !phys::Finite(material.bounciness) || material.friction < 0.f ||
        material.bounciness < 0.f) {
        phys::Refuse("a negative or non-finite friction or bounciness", this);
        return *this;
    }
    m_material = material;
    if (m_impl->world) m_impl->world->ColliderChanged(*m_impl);
    return *this;
}

void Collider::ShapeChanged() {
    // Marked before the world is told, and even when there is no world yet.
    m_impl->shapeDirty = true;
    if (m_impl->world) m_impl->world->ColliderChanged(*m_impl);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once placed, the recorded body decides, and no body means null. Before that, the answer
    // comes from searching the object hierarchy.
    if (m_impl->placed) return m_impl->body ? m_impl->body->owner : nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

} // namespace eng
