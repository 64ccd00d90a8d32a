#pragma once
// The base of every collision shape. A collider on an object with a Rigidbody, or below one in
// the hierarchy, moves with that body; otherwise it is static. A trigger collider only reports
// what enters, stays in and leaves it (OnTriggerEnter/Stay/Exit) and pushes nothing.
//
// Colliders register with the physics system when they awake and leave it when disabled or
// destroyed; the contacts and trigger overlaps they had then end with an exit event.
#include <memory>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace eng {

namespace phys {
struct ColliderImpl;
}

// A description of a collider's shape in its object's local space, before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Plane, Mesh, ConvexMesh };
    Kind kind = Kind::Box;
    Vector3 size{1.f};   // box: full extents; cylinder: (2 * radius, height, 2 * radius) along `direction`
    float radius = 0.5f; // sphere, capsule, cylinder
    float height = 2.f;  // capsule: full height including both caps
    int direction = 1;   // capsule and cylinder axis: 0 = x, 1 = y, 2 = z
    const struct CollisionMesh* mesh = nullptr; // Mesh and ConvexMesh
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    Collider& SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    const Vector3& center() const { return m_center; }
    Collider& SetCenter(const Vector3& center);
    const PhysicMaterial& material() const { return m_material; }
    Collider& SetMaterial(const PhysicMaterial& material);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // True for the flat-world colliders (Physics2D.h), which only meet other flat-world colliders.
    virtual bool Is2D() const { return false; }
    // The shape before the object's scale is applied.
    virtual ColliderShape Shape() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    phys::ColliderImpl* impl() const { return m_impl.get(); } // physics layer only

protected:
    // Subclasses call this after changing their dimensions so the shape is rebuilt.
    void ShapeChanged();

private:
    bool m_isTrigger = false;
    Vector3 m_center{0.f};
    PhysicMaterial m_material;
    std::unique_ptr<phys::ColliderImpl> m_impl;
};

} // namespace eng
