#pragma once
// The engine layer: scene objects, lifecycle, frame loop, time, timed calls, stepped routines,
// input, and the systems (physics, audio, drawing) that plug into the loop.
//
// One frame, in this order (Engine::Frame):
//   1. a pending scene load is applied (objects not marked to survive are destroyed, the new
//      scene is built and its components awoken);
//   2. input for this frame is sampled (held, went down, went up), interface pointer events routed;
//   3. components not yet started get Start;
//   4. fixed steps (fixedDeltaTime of scaled game time each, at most maxFixedStepsPerFrame):
//      FixedUpdate hooks, systems' FixedStep (the physics step, then its contact and trigger
//      events), routines waiting for a physics step;
//   5. Update hooks, then due timed calls, then stepped routines, then systems' AdvanceFrame
//      (animation and audio time);
//   6. LateUpdate hooks;
//   7. drawing (the app's draw callback; nothing headless);
//   8. deferred destroys, then the preferences store commits what changed.
// While the engine is paused (Time::SetPaused) a frame still samples input, routes pointer
// events (so buttons' handlers run), starts components, draws and commits, but game time stands
// still: no fixed steps (no physics), no timed calls, and Update/LateUpdate hooks, routines and
// animation run only for components with ProcessMode::Always (the interface of the pause);
// their Time::deltaTime() is the unscaled frame time. A pause set during a frame holds from the
// next step of the order above; a scene load (step 1) clears it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Routine.h"
#include "engine_interface/core/RunSettings.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Timers.h"
#include "engine_interface/input/Input.h"

namespace eng {

// A piece of the engine that takes part in the frame loop (physics, animation, audio...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}    // step 4, after the FixedUpdate hooks
    virtual void AdvanceFrame(float /*dt*/) {} // step 5, after routines; dt is scaled frame time
    virtual void EndFrame() {}                 // step 8, after deferred destroys
    virtual void BeforeSceneLoad() {}          // step 1, before the old scene is cleared
    virtual void AfterSceneLoad() {}           // step 1, after the new scene is built
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return m_scene; }
    TimeState& time() { return m_time; }
    InputState& input() { return m_input; }
    TimerQueue& timers() { return m_timers; }

    // Scenes by name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    void LoadScene(const std::string& name);    // applied at the start of the next frame
    bool LoadSceneNow(const std::string& name); // for start-up and tests; false if unknown
    const std::string& ActiveSceneName() const { return m_activeScene; }
    bool HasPendingLoad() const { return !m_pendingScene.empty(); }

    // The frame loop. `frameSeconds` is the unscaled frame time.
    void Frame(float frameSeconds);
    void RunFrames(int count, float frameSeconds);

    // Quitting: the request is honoured by the app or runner after the current frame.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }
    // Sends OnApplicationQuit, commits the store and clears the scene. Idempotent.
    void Shutdown();

    // Systems plug into the loop in the order they are added.
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T> T* GetSystem() const {
        for (auto& s : m_systems)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T> T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return static_cast<T&>(AddSystem(std::make_unique<T>()));
    }

    // Routines (see Routine.h).
    std::uint64_t StartRoutine(Component& owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(const Component& owner);
    size_t RoutineCount() const { return m_routines.size(); }

    // Platform hooks the app fills in; headless they record.
    std::function<void()> onDraw;
    // The platform's link opener, set by the app (headless there is none: a link is only
    // logged). Returns false when the link could not be opened.
    std::function<bool(const std::string&)> onOpenUrl;
    std::vector<std::string> openedUrls;
    std::string productName = "com.pocketarena.sportscollection";

    // The run's options (autoplay, seed, store, record paths...), set before the first scene
    // is built; builders and components read them here.
    RunSettings& settings() { return m_settings; }
    const RunSettings& settings() const { return m_settings; }

    // Values a scene reports in the headless summary line (key -> JSON value text). Output
    // only: nothing in the game reads it back (run options live in settings()).
    std::map<std::string, std::string>& report() { return m_report; }

private:
    void ApplyPendingLoad();
    void RunRoutines(bool fixedPhase);

    Scene m_scene;
    TimeState m_time;
    InputState m_input;
    TimerQueue m_timers;
    std::map<std::string, SceneBuilder> m_sceneBuilders;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    struct RoutineEntry {
        std::uint64_t id;
        Ref<Component> owner;
        Routine routine;
        bool stopped;
    };
    std::vector<RoutineEntry> m_routines;
    std::uint64_t m_nextRoutineId = 1;
    bool m_runningRoutines = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    RunSettings m_settings;
    std::map<std::string, std::string> m_report;
    Engine* m_previous = nullptr;
};

// Static views of the current engine, as game code uses them.
struct SceneManager {
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
    static const std::string& ActiveSceneName() { return Engine::Current().ActiveSceneName(); }
};

struct Application {
    static void Quit() { Engine::Current().Quit(); }
    // Opens a link with the platform's opener; false when there is none or it failed.
    static bool OpenURL(const std::string& url);
    static const std::string& productName() { return Engine::Current().productName; }
};

inline Scene& CurrentScene() {
    return Engine::Current().scene();
}
inline GameObject* Find(const std::string& name) {
    return CurrentScene().Find(name);
}
inline GameObject* FindWithTag(const std::string& tag) {
    return CurrentScene().FindWithTag(tag);
}
inline std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    return CurrentScene().FindGameObjectsWithTag(tag);
}
// Active objects with a tag, in creation order, as handles that go empty when destroyed.
inline std::vector<Ref<GameObject>> FindRefsWithTag(const std::string& tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : CurrentScene().FindGameObjectsWithTag(tag))
        out.emplace_back(o);
    return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return CurrentScene().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return CurrentScene().FindObjectsOfType<T>(includeInactive);
}
inline void Destroy(GameObject& obj, float delay = 0.f) {
    CurrentScene().Destroy(obj, delay);
}
inline void Destroy(Component& c) {
    CurrentScene().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject& obj) {
    CurrentScene().DontDestroyOnLoad(obj);
}
inline GameObject& Instantiate(const Prefab& p, const Vector3& pos, const Quaternion& rot,
                               Transform* parent = nullptr) {
    return CurrentScene().Instantiate(p, pos, rot, parent);
}

} // namespace eng
