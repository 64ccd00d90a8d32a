/*
 * Builds the flat world out of 3D shapes: a 2D box becomes a deep 3D box and a circle a cylinder
 * lying along z. Offsets get a z of 0, and setters keep the old dimension when the new one is
 * refused.
 */
#include "engine_interface/physics/Physics2D.h"

#include <cmath>

#include "engine_interface/physics/internal/PhysicsGuard.h"

namespace eng {
namespace {

// Flat-world colliders reach this far along z either way, metres: as good as endless for any flat scene.
constexpr float kFlatDepth = 50.f;

} // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::Rigidbody2D(const RigidbodyDef& def) : Rigidbody(def) {}

BoxCollider2D::BoxCollider2D(const Vector2& size, const Vector2& offset) : m_size(size) {
    SetCenter(Vector3(offset, 0.f));
}

BoxCollider2D& BoxCollider2D::SetSize(const Vector2& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.f || size.y <= 0.f) {
        phys::Refuse("a 2D box size that is not positive", this);
        return *this;
    }
    m_size = size;
    ShapeChanged();
    return *this;
}

ColliderShape BoxCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Box sizes are full extents, hence twice the reach: a 2 by 1 box becomes (2, 1, 100).
    s.size = Vector3(m_size, 2.f * kFlatDepth);
    return s;
}

CircleCollider2D::CircleCollider2D(float radius, const Vector2& offset) : m_radius(radius) {
    SetCenter(Vector3(offset, 0.f));
}

CircleCollider2D& CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.f) {
        phys::Refuse("a circle radius that is not positive", this);
        return *this;
    }
    m_radius = radius;
    ShapeChanged();
    return *this;
}

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.radius = m_radius;
    s.direction = 2;
    // The depth travels in size.z, and `height` keeps its default. Radius 0.5 gives (1, 1, 100),
    // which must agree with the z axis chosen above.
    s.size = Vector3(2.f * m_radius, 2.f * m_radius, 2.f * kFlatDepth);
    return s;
}

} // namespace eng
