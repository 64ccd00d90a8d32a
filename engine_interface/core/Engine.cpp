#include "engine_interface/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
    m_previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Runs while the systems still exist and this engine is still current, because OnDestroy hooks
    // may look up both, as AudioSource's does.
    Shutdown();
    m_systems.clear();
    if (g_current == this) g_current = m_previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_sceneBuilders[name] = std::move(builder);
}
bool Engine::HasScene(const std::string& name) const {
    return m_sceneBuilders.count(name) > 0;
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : m_sceneBuilders)
        out.push_back(name);
    return out;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // A second request before the next frame replaces the first.
    m_pendingScene = name;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    m_pendingScene = name;
    ApplyPendingLoad();
    return true;
}

void Engine::ApplyPendingLoad() {
    if (m_pendingScene.empty()) return;
    std::string name;
    name.swap(m_pendingScene);
    for (auto& s : m_systems)
        s->BeforeSceneLoad();
    m_scene.UnloadForSceneChange();
    m_time.paused = false; // a pause belongs to the scene that set it
    m_activeScene = name;
    {
        Scene::BuildScope scope(m_scene);
        m_sceneBuilders[name](m_scene);
    }
    for (auto& s : m_systems)
        s->AfterSceneLoad();
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    m_systems.push_back(std::move(system));
    return *m_systems.back();
}

void Engine::Frame(float frameSeconds) {
    TimeState& t = m_time;
    // 1. scene load
    ApplyPendingLoad();

    float unscaled = std::max(0.f, frameSeconds);
    float clamped = std::min(unscaled, t.maximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.deltaTime = t.paused ? 0.f : clamped * t.timeScale;
    t.gameTime += t.deltaTime;

    // 2. input, and the interface's pointer events
    m_input.BeginFrame();
    ui::RoutePointerEvents(m_scene, m_input);

    // 3. starts
    m_scene.RunStarts();

    // 4. fixed steps
    if (!t.paused && t.timeScale > 0.f && t.fixedDeltaTime > 0.f) {
        t.fixedAccumulator += t.deltaTime;
        int steps = 0;
        const double eps = 1e-7;
        while (t.fixedAccumulator + eps >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
            t.fixedAccumulator -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            ++steps;
            t.inFixedStep = true;
            m_scene.RunFixedUpdate();
            for (auto& s : m_systems)
                s->FixedStep(t.fixedDeltaTime);
            RunRoutines(true);
            t.inFixedStep = false;
        }
        if (steps == t.maxFixedStepsPerFrame && t.fixedAccumulator >= t.fixedDeltaTime)
            t.fixedAccumulator = 0.0; // drop the backlog rather than spiral
        if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
    }

    // 5. updates, timed calls, routines, animation and audio time
    m_scene.RunUpdate();
    if (!t.paused && t.timeScale > 0.f) m_timers.RunDue(t.gameTime);
    RunRoutines(false);
    for (auto& s : m_systems)
        s->AdvanceFrame(t.deltaTime);

    // 6. late updates
    m_scene.RunLateUpdate();

    // 7. drawing
    if (onDraw) onDraw();

    // 8. deferred destroys, store commit
    m_scene.ProcessDestroys(static_cast<float>(t.gameTime));
    for (auto& s : m_systems)
        s->EndFrame();
    PlayerPrefs::Store().CommitIfDirty();
}

void Engine::RunFrames(int count, float frameSeconds) {
    for (int i = 0; i < count && !m_quitRequested; ++i)
        Frame(frameSeconds);
}

void Engine::Quit() {
    if (!m_quitRequested) Log("Application quit requested");
    m_quitRequested = true;
}

void Engine::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_scene.NotifyQuit();
    PlayerPrefs::Store().CommitAtExit();
    m_routines.clear();
    m_scene.DestroyAll();
    m_timers.Clear();
}

// Returns 0 when nothing was started, either because the routine is already done or because its
// object is inactive; real ids begin at 1. A routine that finishes in its first run still gets an
// id, but no entry is kept for it.
std::uint64_t Engine::StartRoutine(Component& owner, Routine routine) {
    if (routine.Done()) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
            "' is inactive!");
        return 0;
    }
    std::uint64_t id = m_nextRoutineId++;
    // Run up to the first wait at once.
    Routine::Handle h = routine.handle();
    if (Routine::Advance(h, false, m_time.gameTime, m_time.frameCount)) return id;
    m_routines.push_back({id, Ref<Component>(&owner), std::move(routine), false});
    return id;
}

// Only marks the entry, since the call may come from a routine inside RunRoutines, where erasing
// would shift the entries being walked.
void Engine::StopRoutine(std::uint64_t id) {
    for (auto& r : m_routines)
        if (r.id == id) r.stopped = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& r : m_routines)
        if (r.owner.Get() == &owner) r.stopped = true;
}

void Engine::RunRoutines(bool fixedPhase) {
    if (m_runningRoutines) return;
    m_runningRoutines = true;
    size_t count = m_routines.size(); // routines started now wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        auto& r = m_routines[i];
        if (r.stopped) continue;
        Component* owner = r.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->gameObject().IsDestroyed()) {
            r.stopped = true;
            continue;
        }
        if (m_time.paused && !owner->runsWhilePaused()) continue;
        Routine::Handle h = r.routine.handle();
        if (Routine::Advance(h, fixedPhase, m_time.gameTime, m_time.frameCount)) m_routines[i].stopped = true;
    }
    m_routines.erase(
        std::remove_if(m_routines.begin(), m_routines.end(), [](const RoutineEntry& r) { return r.stopped; }),
        m_routines.end());
    m_runningRoutines = false;
}

bool Application::OpenURL(const std::string& url) {
    Engine& e = Engine::Current();
    // Recorded before the opener is looked for, so headless runs list the link too.
    e.openedUrls.push_back(url);
    Log("Open URL: " + url);
    if (!e.onOpenUrl) return false;
    const bool opened = e.onOpenUrl(url);
    if (!opened) Log("Could not open URL: " + url);
    return opened;
}

} // namespace eng
