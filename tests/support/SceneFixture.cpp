#include "tests/support/SceneFixture.h"

#include <cmath>
#include <utility>

#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"

namespace testing_support {

SceneFixture::SceneFixture(float frameSeconds, unsigned seed) : m_frame(frameSeconds) {
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Random::InitState(seed);
}

SceneFixture::~SceneFixture() {
    // Runs before the members are destroyed, so the log capture outlives the shutdown.
    m_engine.Shutdown();
}

void SceneFixture::Build(const std::function<void(eng::Scene&)>& builder) {
    eng::Scene::BuildScope scope(scene());
    builder(scene());
}

void SceneFixture::Load(const std::string& name, std::function<void(eng::Scene&)> builder) {
    m_engine.RegisterScene(name, std::move(builder));
    m_engine.LoadSceneNow(name);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        m_engine.Frame(m_frame);
}

void SceneFixture::StepSeconds(float seconds) {
    // Rounded because float division can land just under a whole number: 2 s at 0.02 s must give
    // 100 frames, not 99.
    Step(static_cast<int>(std::lround(seconds / m_frame)));
}

void SceneFixture::WatchUncommittedWrites() {
    m_uncommittedSeen = false;
    m_engine.onDraw = [this, draw = std::move(m_engine.onDraw)] {
        if (eng::PlayerPrefs::Store().IsDirty()) m_uncommittedSeen = true;
        if (draw) draw();
    };
}

bool SceneFixture::TakeUncommittedWrites() {
    return std::exchange(m_uncommittedSeen, false);
}

} // namespace testing_support
