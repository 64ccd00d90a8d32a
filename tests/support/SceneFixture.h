#pragma once
// A fresh engine per test, stepped with a fixed frame time, with the log captured and an
// in-memory preferences store.
#include <functional>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"

namespace testing_support {

class SceneFixture {
public:
    explicit SceneFixture(float frameSeconds = 1.f / 60.f, unsigned seed = 1);
    ~SceneFixture();

    eng::Engine& engine() { return m_engine; }
    // The run's options as the game's command line would set them (autoplay, seed, ...).
    eng::RunSettings& settings() { return m_engine.settings(); }
    eng::Scene& scene() { return m_engine.scene(); }
    eng::InputState& input() { return m_engine.input(); }
    eng::LogCapture& log() { return m_log; }

    // Builds objects with Awake deferred to the end of the builder, as a scene load does.
    void Build(const std::function<void(eng::Scene&)>& builder);
    // Registers the builder under a name and loads it at once.
    void Load(const std::string& name, std::function<void(eng::Scene&)> builder);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    float frameSeconds() const { return m_frame; }

    // From now on, notes each frame that reaches its drawing (after every update of the frame)
    // with preferences writes still unsaved, which only the engine's commit at the frame's end
    // would save. Writes the game saves at once (money, purchases, progress) never leave one.
    void WatchUncommittedWrites();
    // Whether a frame drew with unsaved writes since the watch began or since the last call.
    bool TakeUncommittedWrites();

private:
    eng::LogCapture m_log;
    eng::Engine m_engine;
    float m_frame;
    bool m_uncommittedSeen = false;
};

} // namespace testing_support
