/*
 * Holds a node of the scene tree as local values plus links to its parent and children. World
 * getters combine those values with the ancestors' on demand, and world setters convert back to
 * local before storing. Local setters write straight to the fields, so they cost the same at any
 * depth. No pointer here owns what it points to: the owner and linked transforms must outlive
 * their use.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world-space
// views and conversions game code uses. +Z forward, +Y up, +X right.
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"

namespace eng {

class GameObject;

// Which axes a rotation or movement refers to: the world's, or the object's own.
enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject& gameObject() const { return *m_owner; }

    // World space
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    // Normalizes its input, so q need not have unit length but must not be zero.
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // Local space
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) { m_localPosition = p; }
    const Quaternion& localRotation() const { return m_localRotation; }
    // Kept at unit length because the world-space code inverts and multiplies this value without
    // checking it.
    void SetLocalRotation(const Quaternion& q) { m_localRotation = glm::normalize(q); }
    Vector3 localEulerAngles() const { return EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { m_localRotation = Euler(degrees); }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s; }

    // Axes in world space
    Vector3 forward() const { return rotation() * vec::forward; }
    Vector3 right() const { return rotation() * vec::right; }
    Vector3 up() const { return rotation() * vec::up; }
    // Replaces the whole rotation: the present roll is lost and world up decides the new one.
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f, vec::up)); }
    // Depends only on u, so the object's present heading is not kept.
    void SetUp(const Vector3& u) { SetRotation(FromToRotation(vec::up, u)); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec::up) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& delta, Space space = Space::Self);

    // Conversions between this transform's local space and world space.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only: the length of d is kept and neither scale nor position matters.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;        // with scale
    Vector3 InverseTransformVector(const Vector3& v) const; // with scale
    Matrix4 localToWorldMatrix() const;

    // Hierarchy
    Transform* parent() const { return m_parent; }
    // With worldPositionStays false the local values are kept, so the object jumps to the same
    // offset under its new parent. Null makes it a root; its own descendants, and itself, are
    // refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Null when index is out of range.
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const; // direct children; "a/b" descends
    Transform* root();
    // True for the transform itself and for ancestors at any depth.
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    // A live view of the list: reparenting a child while iterating over it changes the vector, so
    // copy it first.
    const std::vector<Transform*>& children() const { return m_children; }

private:
    // These classes can reach the links directly and must then keep both sides in step, as
    // SetParent does.
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject* m_owner;
    Transform* m_parent = nullptr;      // non-owning; the scene keeps parent and children consistent
    std::vector<Transform*> m_children; // non-owning, in sibling order
    Vector3 m_localPosition{0.f};
    // The identity rotation: glm's constructor takes w first.
    Quaternion m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 m_localScale{1.f};
};

} // namespace eng
