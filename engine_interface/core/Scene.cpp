#include "engine_interface/core/Scene.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"

namespace eng {

Scene::~Scene() {
    DestroyAll();
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope flushes: with a prefab built inside another, the depth goes 2 to 1
    // without waking anything, then 1 to 0 wakes both.
    if (--m_scene.m_buildDepth == 0) m_scene.FlushAwake();
}

GameObject& Scene::Spawn(const std::string& name) {
    m_objects.push_back(std::make_unique<GameObject>(*this, name));
    return *m_objects.back();
}

GameObject& Scene::Instantiate(const Prefab& prefab) {
    // The scope closes after the builder has run, so outside any other build the caller gets back
    // an object whose Awake calls are already done.
    BuildScope scope(*this);
    GameObject& root = Spawn(prefab.name);
    if (prefab.build) prefab.build(root);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = Spawn(prefab.name);
    // Attached before the build so the builder already sees the parent.
    if (parent) root.transform().SetParent(parent, false);
    if (prefab.build) prefab.build(root);
    // Set after the build, so these values win over a pose the builder gave the root, and before
    // the scope ends, so Awake sees them.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

void Scene::RegisterComponent(Component& c) {
    // The hook lists are filled in registration order, and the hooks run in that order.
    if (c.m_hooks & kHookUpdate) m_update.push_back({&c, c.m_hookTable->update});
    if (c.m_hooks & kHookFixedUpdate) m_fixedUpdate.push_back({&c, c.m_hookTable->fixedUpdate});
    if (c.m_hooks & kHookLateUpdate) m_lateUpdate.push_back({&c, c.m_hookTable->lateUpdate});
    if (m_buildDepth > 0)
        m_pendingAwake.push_back(&c);
    else if (c.m_gameObject->activeInHierarchy())
        AwakeComponent(c);
}

void Scene::AwakeComponent(Component& c) {
    // The flag is raised before Awake runs, so a nested flush started from inside Awake cannot
    // wake the same component twice.
    if (c.m_awake || c.m_destroyed) return;
    c.m_awake = true;
    c.Awake();
    c.UpdateLive();
    // Queued even if Awake destroyed the component; RunStarts drops such entries.
    m_pendingStart.push_back(&c);
}

// If an Awake instantiates a prefab, the closing scope calls this again. The inner call walks the
// whole list, skips those already awake and empties it, which also ends the outer loop. Components
// on inactive objects leave the list without being woken.
void Scene::FlushAwake() {
    // Awake may create more components; walk by index.
    for (size_t i = 0; i < m_pendingAwake.size(); ++i) {
        Component* c = m_pendingAwake[i];
        if (!c->m_destroyed && c->m_gameObject->activeInHierarchy()) AwakeComponent(*c);
    }
    m_pendingAwake.clear();
}

void Scene::RunStarts() {
    if (m_pendingStart.empty()) return;
    std::vector<Component*> ready;
    std::vector<Component*> waiting;
    for (Component* c : m_pendingStart) {
        if (c->m_started || c->m_destroyed) continue;
        (c->m_live ? ready : waiting).push_back(c);
    }
    // Replaced before any Start runs, so components woken by a Start queue up here for the next
    // call instead of changing the list being walked.
    m_pendingStart = std::move(waiting);
    for (Component* c : ready) {
        // An earlier Start in this loop may have destroyed or switched off this one. It goes back
        // in the queue, and the next call drops it if destroyed.
        if (c->m_destroyed || !c->m_live) {
            m_pendingStart.push_back(c);
            continue;
        }
        c->m_started = true;
        c->m_runnable = c->m_live;
        c->Start();
    }
}

void Scene::RunHooks(const std::vector<HookCall>& list) {
    // A hook may add components (the list grows); walk by index and copy each entry.
    for (size_t i = 0; i < list.size(); ++i) {
        HookCall h = list[i];
        if (h.component->m_runnable) h.call(h.component);
    }
}

// While the engine is paused only the components that opted in run; their deltaTime is the
// frame time (see Time::deltaTime).
void Scene::RunHooksWhilePaused(const std::vector<HookCall>& list) {
    TimeState& t = Engine::Current().time();
    for (size_t i = 0; i < list.size(); ++i) {
        HookCall h = list[i];
        if (!h.component->m_runnable || !h.component->runsWhilePaused()) continue;
        t.inPausedHook = true;
        h.call(h.component);
        t.inPausedHook = false;
    }
}

void Scene::RunUpdate() {
    if (Engine::HasCurrent() && Engine::Current().time().paused)
        RunHooksWhilePaused(m_update);
    else
        RunHooks(m_update);
}
void Scene::RunFixedUpdate() {
    RunHooks(m_fixedUpdate);
}
void Scene::RunLateUpdate() {
    if (Engine::HasCurrent() && Engine::Current().time().paused)
        RunHooksWhilePaused(m_lateUpdate);
    else
        RunHooks(m_lateUpdate);
}

// Flags the whole subtree at once, so lookups skip it straight away although the memory stays
// until ProcessDestroys. A branch that is already flagged ends the recursion.
void Scene::MarkDestroyed(GameObject& obj) {
    if (obj.m_destroyed) return;
    obj.m_destroyed = true;
    for (auto& c : obj.m_components)
        c->SetLive(false);
    for (Transform* child : obj.transform().children())
        MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& obj, float delaySeconds) {
    if (obj.m_destroyed) return;
    if (delaySeconds > 0.f) {
        // With game time at 10 and a delay of 2.5, the object is destroyed by the first
        // ProcessDestroys that gets 12.5 or more. The Ref turns empty if the object goes earlier.
        double at = Engine::HasCurrent() ? Engine::Current().time().gameTime + delaySeconds : 0.0;
        m_timedDestroys.push_back({Ref<GameObject>(&obj), static_cast<float>(at)});
        return;
    }
    MarkDestroyed(obj);
    m_pendingDestroy.push_back(&obj);
}

void Scene::Destroy(Component& c) {
    if (c.m_destroyed) return;
    c.SetLive(false);
    c.m_destroyed = true;
    detail::ComponentsChanged();
    m_pendingComponentDestroy.push_back(&c);
}

void Scene::DontDestroyOnLoad(GameObject& obj) {
    // The mark goes on the root because UnloadForSceneChange decides by roots only; the whole tree
    // around the object survives with it.
    obj.transform().root()->gameObject().m_survivesLoad = true;
}

void Scene::CompactLists() {
    auto dead = [](Component* c) { return c->m_destroyed; };
    auto deadCall = [](const HookCall& h) { return h.component->m_destroyed; };
    for (auto* list : {&m_update, &m_fixedUpdate, &m_lateUpdate})
        list->erase(std::remove_if(list->begin(), list->end(), deadCall), list->end());
    for (auto* list : {&m_pendingAwake, &m_pendingStart})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

// Lists parents before their children, so handlers in DestroyNow run from the top down.
static void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* child : obj.transform().children())
        CollectSubtree(child->gameObject(), out);
}

static void StopRoutines(std::vector<GameObject*>& doomed) {
    if (!Engine::HasCurrent()) return;
    for (GameObject* o : doomed)
        for (auto& c : o->components())
            Engine::Current().StopRoutinesOf(*c);
}

void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    StopRoutines(doomed);
    for (GameObject* o : doomed) {
        o->m_destroyed = true;
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            c->SetLive(false);
            if (c->m_enabledNotified) {
                c->m_enabledNotified = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : doomed)
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            bool wasAwake = c->m_awake;
            c->m_destroyed = true;
            detail::ComponentsChanged();
            c->m_awake =
                false; // OnDestroy is sent once, even if the component was destroyed on its own first
            if (wasAwake) c->OnDestroy();
        }
    root.transform().DetachFromParent();
    // Children are detached from the doomed subtree before deletion so no destructor walks them.
    for (GameObject* o : doomed)
        o->transform().m_children.clear();
}

// Works in a fixed order: due timers become ordinary destroys, lone components get their handlers,
// then whole objects do, and only after the lists are compacted is anything deleted.
void Scene::ProcessDestroys(float gameTime) {
    for (auto& t : m_timedDestroys)
        if (t.obj && t.at <= gameTime) Destroy(*t.obj);
    m_timedDestroys.erase(std::remove_if(m_timedDestroys.begin(), m_timedDestroys.end(),
                                         [&](const TimedDestroy& t) { return !t.obj || t.obj->m_destroyed; }),
                          m_timedDestroys.end());

    if (m_pendingDestroy.empty() && m_pendingComponentDestroy.empty()) return;

    // Components destroyed on their own.
    std::vector<Component*> comps;
    comps.swap(m_pendingComponentDestroy);
    for (Component* c : comps) {
        if (c->m_gameObject->m_destroyed) continue; // goes with its object below
        if (Engine::HasCurrent()) Engine::Current().StopRoutinesOf(*c);
        if (c->m_enabledNotified) {
            c->m_enabledNotified = false;
            c->OnDisable();
        }
        // A component that never woke gets no OnDestroy.
        if (c->m_awake) {
            c->m_awake = false;
            c->OnDestroy();
        }
    }

    // Objects: a handler may destroy more objects; keep going until none is left.
    std::vector<GameObject*> roots;
    while (!m_pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(m_pendingDestroy);
        for (GameObject* o : batch) {
            // Only subtree roots: children go with their parent.
            Transform* p = o->transform().parent();
            bool parentDoomed = false;
            // If a parent and its child are both queued, the child is skipped here because
            // DestroyNow on the parent covers it. Clearing a parent's child list leaves the
            // child's own parent link alone, so either queue order works.
            for (; p; p = p->parent())
                if (std::find(batch.begin(), batch.end(), &p->gameObject()) != batch.end())
                    parentDoomed = true;
            if (parentDoomed) continue;
            DestroyNow(*o);
            roots.push_back(o);
        }
    }

    // Must come before the deletes below, since the check reads m_destroyed through the stored
    // pointers.
    CompactLists();
    // Delete components destroyed on their own.
    for (Component* c : comps) {
        if (c->m_gameObject->m_destroyed) continue;
        auto& list = c->m_gameObject->m_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; }),
                   list.end());
    }
    // Delete destroyed objects, keeping creation order of the rest.
    m_objects.erase(
        std::remove_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o->m_destroyed; }),
        m_objects.end());
}

void Scene::UnloadForSceneChange() {
    for (auto& o : m_objects) {
        if (o->m_destroyed || o->transform().parent()) continue;
        if (!o->m_survivesLoad) {
            MarkDestroyed(*o);
            m_pendingDestroy.push_back(o.get());
        }
    }
    m_timedDestroys.erase(std::remove_if(m_timedDestroys.begin(), m_timedDestroys.end(),
                                         [](const TimedDestroy& t) { return !t.obj || t.obj->m_destroyed; }),
                          m_timedDestroys.end());
    // Passing time 0 keeps pending timers of surviving objects from firing early: one due at 12.5
    // stays queued.
    ProcessDestroys(0.f);
}

void Scene::DestroyAll() {
    for (auto& o : m_objects) {
        if (o->transform().parent()) continue;
        MarkDestroyed(*o);
        // An object queued earlier may now be in the list twice; its second DestroyNow finds the
        // awake and enabled flags cleared and sends nothing again.
        m_pendingDestroy.push_back(o.get());
    }
    m_timedDestroys.clear();
    ProcessDestroys(0.f);
    // Also frees objects that handlers spawned during the teardown.
    m_objects.clear();
}

void Scene::NotifyQuit() {
    // Objects spawned by a quit handler land at the end of the list and are visited too.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& o = *m_objects[i];
        for (size_t j = 0; j < o.m_components.size(); ++j) {
            Component* c = o.m_components[j].get();
            if (c->m_awake && !c->m_destroyed) c->OnApplicationQuit();
        }
    }
}

// Linear search; among equal names the object created first wins, and null means no match.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : m_objects)
        if (!o->m_destroyed && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& name) const {
    for (auto& o : m_objects)
        if (!o->m_destroyed && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : m_objects)
        if (!o->m_destroyed && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (!o->m_destroyed && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

} // namespace eng
