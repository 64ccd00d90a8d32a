#pragma once
// The concrete collider shapes. Dimensions are in the object's local space and follow its
// scale (a sphere takes the largest scale component, a capsule the largest across its axis).
// Zero, negative or non-finite dimensions are refused at the edge: the collider takes no part
// in physics until it is given a valid size.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine_interface/physics/Collider.h"

namespace eng {

// Triangles for a mesh collider: three indices per triangle into `vertices`, wound
// counter-clockwise when seen from outside (casts ignore the back faces).
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vector3& size = vec::one, const Vector3& center = vec::zero);
    const Vector3& size() const { return m_size; }
    BoxCollider& SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    Vector3 m_size;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vector3& center = vec::zero);
    float radius() const { return m_radius; }
    SphereCollider& SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float m_radius;
};

class CapsuleCollider : public Collider {
public:
    // height: full height including both caps (metres); direction: 0 = x, 1 = y, 2 = z.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, int direction = 1,
                             const Vector3& center = vec::zero);
    float radius() const { return m_radius; }
    float height() const { return m_height; }
    int direction() const { return m_direction; }
    CapsuleCollider& SetRadius(float radius);
    CapsuleCollider& SetHeight(float height);
    CapsuleCollider& SetDirection(int direction);
    ColliderShape Shape() const override;

private:
    float m_radius;
    float m_height;
    int m_direction;
};

// An endless plane through the object's origin (plus center) facing the object's up axis.
// Static only: on an object with a Rigidbody it is refused.
class PlaneCollider : public Collider {
public:
    PlaneCollider() = default;
    ColliderShape Shape() const override;
};

// A triangle mesh. Non-convex meshes are static only (level geometry); a convex mesh (the hull
// of the vertices) may belong to a moving body.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh = nullptr, bool convex = false);
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return m_mesh; }
    MeshCollider& SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return m_convex; }
    MeshCollider& SetConvex(bool convex);
    ColliderShape Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
    bool m_convex;
};

} // namespace eng
