#pragma once
// The objects of the running scene, in creation order, and the per-hook lists the frame loop
// walks. One Scene lives as long as the Engine; loading a scene by name clears it (except
// objects marked to survive) and runs the new scene's builder on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"

namespace eng {

// An object description copied into the scene on demand (Scene::Instantiate). The builder
// fills the new root object: components, children, values.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creation. Inside a build (scene builder, Instantiate, BuildScope) Awake is deferred until
    // the build ends, so builders can set fields first; elsewhere it runs at once.
    GameObject& Spawn(const std::string& name);
    GameObject& Instantiate(const Prefab& prefab);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : m_scene(s) { ++m_scene.m_buildDepth; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& m_scene;
    };

    // Destruction is deferred to the end of the frame. A delay is in game time.
    void Destroy(GameObject& obj, float delaySeconds = 0.f);
    void Destroy(Component& c);
    void DontDestroyOnLoad(GameObject& obj);

    // Lookups (active objects only, like the engine's usual Find; tags in creation order).
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    size_t ObjectCount() const { return m_objects.size(); }

    // Frame-loop entry points (called by Engine).
    void FlushAwake();
    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void ProcessDestroys(float gameTime);
    void UnloadForSceneChange();
    void DestroyAll();
    void NotifyQuit();
    bool IsBuilding() const { return m_buildDepth > 0; }

private:
    struct HookCall {
        Component* component; // non-owning
        void (*call)(Component*);
    };
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component& c);
    void AwakeComponent(Component& c);
    void MarkDestroyed(GameObject& obj);
    void DestroyNow(GameObject& obj);
    void CompactLists();
    static void RunHooks(const std::vector<HookCall>& list);
    static void RunHooksWhilePaused(const std::vector<HookCall>& list);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<HookCall> m_update, m_fixedUpdate, m_lateUpdate; // creation order
    std::vector<Component*> m_pendingAwake;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_pendingComponentDestroy;
    struct TimedDestroy {
        Ref<GameObject> obj;
        float at;
    };
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<GameObject*> m_pendingDestroy;
    int m_buildDepth = 0;
    bool m_listsDirty = false;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto& o : m_objects) {
        if (o->m_destroyed || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->m_components)
            if (!c->m_destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : m_objects) {
        if (o->m_destroyed || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->m_components)
            if (!c->m_destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

} // namespace eng
