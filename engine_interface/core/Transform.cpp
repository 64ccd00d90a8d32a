/*
 * Works out world-space values by walking up the parent chain on each call; only local position,
 * rotation and scale are stored. Setters go the other way, turning a world value into the parent's
 * space before storing it. A change to a parent therefore shows in its descendants at once, with
 * no cache to refresh, but each world read costs time in proportion to depth. The hierarchy
 * methods edit the parent pointer and the parent's child list together, since the other methods
 * rely on the two agreeing.
 */
#include "engine_interface/core/Transform.h"

#include <algorithm>

#include "engine_interface/core/GameObject.h"

namespace eng {

Vector3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    return m_parent->TransformPoint(m_localPosition);
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    // The local rotation applies first, then the parent's; swapping the factors would give a
    // different result.
    return m_parent->rotation() * m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // Normalizing again keeps rounding errors in the parent chain from building up in the stored
    // quaternion.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * n) : n;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
    // sits under a non-uniformly scaled parent.
    return m_parent->lossyScale() * m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (1,0,0), point
    // (3,0,0) becomes (7,0,0) in the parent's space.
    Vector3 local = m_localPosition + m_localRotation * (m_localScale * p);
    return m_parent ? m_parent->TransformPoint(local) : local;
}

// Divides per axis and gives 0 where the scale is 0, which keeps infinities and NaN from a
// flattened axis out of stored transforms.
static Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0.f ? v.x / s.x : 0.f, s.y != 0.f ? v.y / s.y : 0.f, s.z != 0.f ? v.z / s.z : 0.f};
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the outermost ancestor first, then this transform's own steps in the reverse order of
    // TransformPoint.
    Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(p) : p;
    return SafeDivide(glm::inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // A vector has no place, so positions are left out; only scale and rotation act on it.
    Vector3 local = m_localRotation * (m_localScale * v);
    return m_parent ? m_parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = m_parent ? m_parent->InverseTransformVector(v) : v;
    return SafeDivide(glm::inverse(m_localRotation) * inParent, m_localScale);
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = glm::mat4_cast(m_localRotation);
    // Scaling the rotation's columns equals rotation times scale, and column 3 holds the
    // translation, so the matrix agrees with TransformPoint.
    m[0] *= m_localScale.x;
    m[1] *= m_localScale.y;
    m[2] *= m_localScale.z;
    m[3] = Vector4(m_localPosition, 1.f);
    return m_parent ? m_parent->localToWorldMatrix() * m : m;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (SqrMagnitude(d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left, then goes through SetRotation to become local again.
    if (space == Space::Self)
        m_localRotation = glm::normalize(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        m_localRotation = glm::normalize(m_localRotation * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount, so it keeps
    // facing the same way relative to the point.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

// Unlinks both sides but leaves the local values alone and sends no OnParentChanged; SetParent
// takes care of those.
void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) return;
    // The world values must be read while the old parent is still linked, as they depend on it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1.f);
        // Scale is restored per axis: world scale 6 under a parent of scale 2 stores 3. A zero
        // parent axis stores 0.
        m_localScale = SafeDivide(ws, ps);
    }
    // Told last, so the owner sees the finished links and values. The early returns above skip it.
    m_owner->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

// Siblings may share a name: for "arm/hand", if the first "arm" has no "hand", the search goes on
// to the next "arm".
Transform* Transform::Find(const std::string& childName) const {
    auto slash = childName.find('/');
    std::string first = childName.substr(0, slash);
    for (Transform* c : m_children) {
        if (c->m_owner->name == first) {
            if (slash == std::string::npos) return c;
            if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // Without a parent there is no list to search, so a root reports 0.
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

} // namespace eng
