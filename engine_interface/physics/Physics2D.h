#pragma once
// The flat world: bodies that move in the x-y plane and turn only about z, with colliders that
// reach endlessly along z. Flat-world colliders meet only each other, never the 3D world, and
// report through the same OnCollision and OnTrigger hooks. Casts of Physics do not see them.
#include "engine_interface/physics/Collider.h"
#include "engine_interface/physics/Rigidbody.h"

namespace eng {

class Rigidbody2D : public Rigidbody {
public:
    Rigidbody2D();
    explicit Rigidbody2D(const RigidbodyDef& def);
    bool Is2D() const override { return true; }
};

class BoxCollider2D : public Collider {
public:
    explicit BoxCollider2D(const Vector2& size = Vector2(1.f), const Vector2& offset = Vector2(0.f));
    const Vector2& size() const { return m_size; }
    BoxCollider2D& SetSize(const Vector2& size);
    bool Is2D() const override { return true; }
    ColliderShape Shape() const override;

private:
    Vector2 m_size;
};

class CircleCollider2D : public Collider {
public:
    explicit CircleCollider2D(float radius = 0.5f, const Vector2& offset = Vector2(0.f));
    float radius() const { return m_radius; }
    CircleCollider2D& SetRadius(float radius);
    bool Is2D() const override { return true; }
    ColliderShape Shape() const override;

private:
    float m_radius;
};

} // namespace eng
