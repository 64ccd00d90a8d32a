#include "engine_interface/core/GameObject.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), m_scene(&scene), m_transform(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    m_components.clear();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    m_components.push_back(std::move(c));
    detail::ComponentsChanged();
    m_scene->RegisterComponent(ref);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Transform* p = m_transform.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
    Transform* p = m_transform.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    // Descendants depend on this node only through the cached flag, so an unchanged result ends
    // the walk.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // Indexing with a fresh size() tolerates components being added by the calls below.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (now && !c->m_awake && !c->m_destroyed) {
            if (!m_scene->IsBuilding()) m_scene->AwakeComponent(*c);
        } else {
            c->UpdateLive();
        }
        if (!now && Engine::HasCurrent()) Engine::Current().StopRoutinesOf(*c);
    }
    // Children may change the list while they react; copy it first.
    std::vector<Transform*> kids = m_transform.children();
    for (Transform* child : kids)
        child->gameObject().RefreshActive(now);
}

GameObject& GameObject::Child(const std::string& childName, const Vector3& localPosition) {
    GameObject& c = m_scene->Spawn(childName);
    c.m_transform.SetParent(&m_transform, false);
    c.m_transform.SetLocalPosition(localPosition);
    c.layer = layer;
    return c;
}

} // namespace eng
