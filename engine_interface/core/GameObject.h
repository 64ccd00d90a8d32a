#pragma once
// A named, tagged, activatable node of the scene, with a transform and components.
// Objects are created and owned by the Scene; hold them through Ref<GameObject>.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Transform.h"

namespace eng {

class Scene;

namespace detail {
// Changes whenever an object gains a component or one is destroyed: a component lookup an
// object remembers holds while it stands.
inline std::uint64_t componentGeneration = 1;
inline void ComponentsChanged() {
    ++componentGeneration;
}
template <class T> inline constexpr char kComponentType = 0; // one address per type
} // namespace detail

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    // A plain field: a later change does not reach the children. Child() copies the value once, at
    // creation.
    int layer = 0; // 0..31, see Layers

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    // Also needs every ancestor to be active, so it can be false while activeSelf() is true.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool IsDestroyed() const { return m_destroyed; }

    // Components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T, class... Args> T& Add(Args&&... args) {
        return AddComponent<T>(std::forward<Args>(args)...);
    }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // The raw list, which unlike GetComponents can still hold components already marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Fluent set-up used by scene builders and tests.
    GameObject& Tag(std::string t) {
        tag = std::move(t);
        return *this;
    }
    GameObject& Layer(int l) {
        layer = l;
        return *this;
    }
    GameObject& At(const Vector3& p) {
        m_transform.SetPosition(p);
        return *this;
    }
    GameObject& LocalAt(const Vector3& p) {
        m_transform.SetLocalPosition(p);
        return *this;
    }
    GameObject& Rot(const Vector3& eulerDegrees) {
        m_transform.SetEulerAngles(eulerDegrees);
        return *this;
    }
    GameObject& LocalRot(const Vector3& eulerDegrees) {
        m_transform.SetLocalEulerAngles(eulerDegrees);
        return *this;
    }
    GameObject& Scale(const Vector3& s) {
        m_transform.SetLocalScale(s);
        return *this;
    }
    GameObject& Parent(GameObject& p, bool worldPositionStays = false) {
        m_transform.SetParent(&p.m_transform, worldPositionStays);
        return *this;
    }
    GameObject& Active(bool a) {
        SetActive(a);
        return *this;
    }
    // Creates a child object at a local position.
    GameObject& Child(const std::string& childName, const Vector3& localPosition = Vector3(0.f));

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    // Reads the parent link, so the transform must already point at the new parent when this runs.
    void OnParentChanged();
    // parentActive is the parent's activeInHierarchy(), or true for a root.
    void RefreshActive(bool parentActive);

    Scene* m_scene;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    // The last few GetComponent answers (null ones too), each good for one component generation:
    // a lookup repeated every frame (a team-mate's controller, the main camera) walks the list
    // and casts once.
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;
        std::uint64_t generation = 0;
    };
    mutable std::array<Lookup, 4> m_lookups{};
    mutable std::uint8_t m_nextLookup = 0;
    bool m_activeSelf = true;
    // Cached result of m_activeSelf combined with the parent's value; RefreshActive brings it up
    // to date.
    bool m_activeInHierarchy = true;
    bool m_destroyed = false; // Destroy was called; removed at the end of the frame
    bool m_survivesLoad = false;
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // T's constructor runs before m_gameObject is set, so it cannot use its owner or look up
    // sibling components.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    c->m_gameObject = this;
    c->m_hooks = HookMaskOf<T>();
    c->m_hookTable = HookTableOf<T>();
    // The owner and hook fields must be filled by now, because attaching also registers the
    // component with the scene.
    AttachComponent(std::move(c));
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    const void* type = &detail::kComponentType<T>;
    const std::uint64_t generation = detail::componentGeneration;
    for (const Lookup& l : m_lookups)
        if (l.type == type && l.generation == generation) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : m_components)
        if (!c->m_destroyed)
            if (T* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
    m_lookups[m_nextLookup++ % m_lookups.size()] = {type, found, generation};
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
        if (!c->m_destroyed)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Depth-first search: this object's own components win, then each child's whole subtree in turn.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive node makes its whole subtree inactive, so the search can stop here without
    // visiting the children.
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_transform.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Same order and pruning as GetComponentInChildren, but collects every match, with a node's own
// components ahead of those below it.
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : m_transform.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

// Starts at this object, not at its parent, and pays no attention to activity.
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Defined here because the body needs the complete GameObject type. m_gameObject must already be
// set.
template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
inline Transform& Component::transform() const {
    return m_gameObject->transform();
}

} // namespace eng
