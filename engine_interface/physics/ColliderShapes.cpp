/*
 * Turns the dimensions kept by each 3D collider into the ColliderShape that describes it. The
 * dimension setters check a new value first: a bad one is reported through Refuse and the old one
 * stays, while a good one is stored before ShapeChanged asks for a rebuild. Shape() fills only the
 * fields its kind uses and leaves the others at their defaults. Setters return the collider itself
 * either way, so a chained call does not show that a value was refused.
 */
#include "engine_interface/physics/ColliderShapes.h"

#include <cmath>

#include "engine_interface/physics/internal/PhysicsGuard.h"

namespace eng {
namespace {

// One bad component fails the whole vector, so (1, 0, 1) is refused. The finite test is needed for
// infinity, which would pass the comparisons.
bool PositiveSize(const Vector3& s) {
    return phys::Finite(s) && s.x > 0.f && s.y > 0.f && s.z > 0.f;
}
bool PositiveLength(float v) {
    return std::isfinite(v) && v > 0.f;
}

} // namespace

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : m_size(size) {
    SetCenter(center);
}

BoxCollider& BoxCollider::SetSize(const Vector3& size) {
    if (!PositiveSize(size)) {
        phys::Refuse("a box collider size that is not positive", this);
        return *this;
    }
    m_size = size;
    ShapeChanged();
    return *this;
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = m_size;
    return s;
}

SphereCollider::SphereCollider(float radius, const Vector3& center) : m_radius(radius) {
    SetCenter(center);
}

SphereCollider& SphereCollider::SetRadius(float radius) {
    if (!PositiveLength(radius)) {
        phys::Refuse("a sphere collider radius that is not positive", this);
        return *this;
    }
    m_radius = radius;
    ShapeChanged();
    return *this;
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = m_radius;
    return s;
}

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vector3& center)
    : m_radius(radius), m_height(height), m_direction(direction) {
    SetCenter(center);
}

CapsuleCollider& CapsuleCollider::SetRadius(float radius) {
    if (!PositiveLength(radius)) {
        phys::Refuse("a capsule collider radius that is not positive", this);
        return *this;
    }
    m_radius = radius;
    ShapeChanged();
    return *this;
}

// The height counts both caps: radius 0.5 and height 2 leave a straight part of 2 - 2 * 0.5 = 1.
// Zero passes this test, unlike for the radius.
CapsuleCollider& CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.f) {
        phys::Refuse("a negative or non-finite capsule collider height", this);
        return *this;
    }
    m_height = height;
    ShapeChanged();
    return *this;
}

CapsuleCollider& CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        phys::Refuse("a capsule direction other than 0, 1 or 2", this);
        return *this;
    }
    m_direction = direction;
    ShapeChanged();
    return *this;
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = m_radius;
    s.height = m_height;
    s.direction = m_direction;
    return s;
}

// A plane has no dimensions to hand over; its place and facing come from the object.
ColliderShape PlaneCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
}

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex)
    : m_mesh(std::move(mesh)), m_convex(convex) {}

// Null is accepted and gives a shape without a mesh. The collider shares ownership, so the caller
// may drop its own pointer.
MeshCollider& MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    ShapeChanged();
    return *this;
}

MeshCollider& MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    ShapeChanged();
    return *this;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = m_convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
    // A plain pointer that does not keep the mesh alive: a ColliderShape must not be used after
    // SetMesh or the collider's end unless something else still holds the mesh.
    s.mesh = m_mesh.get();
    return s;
}

} // namespace eng
