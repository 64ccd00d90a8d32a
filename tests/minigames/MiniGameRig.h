#pragma once
// What the mini-game tests share: loading a game's scene from the real scene table, with or
// without its autoplayer, stepping it, tapping its widgets through the pointer, and reading its
// summary fields.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/support/SceneFixture.h"

namespace minigame_tests {

struct Rig {
    testing_support::SceneFixture fixture;

    // A returning player unless `firstStart`: the game's how-to-play card was seen before.
    // `store` writes what the store holds before the scene loads.
    explicit Rig(const std::string& scene, bool autoplay = false, unsigned seed = 1, bool firstStart = false,
                 const std::function<void()>& store = {})
        : fixture(1.f / 60.f, seed) {
        fixture.engine().settings().autoplay = autoplay;
        if (!firstStart) eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(scene), 1);
        if (store) store();
        scenes::RegisterAll(fixture.engine());
        EXPECT_TRUE(fixture.engine().LoadSceneNow(scene));
        fixture.Step();
    }

    void Step(int frames = 1) { fixture.Step(frames); }
    std::string Field(const std::string& key) {
        auto& r = fixture.engine().report();
        auto it = r.find(key);
        return it == r.end() ? "" : it->second;
    }

    // Pointer down, moved in a few frames, and up, as a finger or the mouse does it.
    void Drag(eng::Vector2 from, eng::Vector2 to, int steps = 6) {
        auto& in = fixture.input();
        in.PointerMove(from);
        Step();
        in.PointerButton(0, true);
        Step();
        for (int i = 1; i <= steps; ++i) {
            in.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        in.PointerButton(0, false);
        Step();
    }
    void Tap(eng::Vector2 at) { Drag(at, at, 1); }
    void TapWidget(const std::string& name) {
        eng::GameObject* o = fixture.scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o->GetComponent<eng::RectTransform>()->ScreenRect().center());
    }
    void PressKey(eng::KeyCode key) {
        fixture.input().KeyEvent(key, true);
        Step();
        fixture.input().KeyEvent(key, false);
        Step();
    }
    // Leaves a round in play the way a player does: the back key opens the pause panel, whose
    // "Leave game" leaves.
    void Leave() {
        PressKey(eng::KeyCode::Escape);
        TapWidget("LeaveButton");
        Step();
    }
};

// Runs a scene headless for a number of frames and returns its summary fields.
inline std::map<std::string, std::string> RunFor(const std::string& scene, bool autoplay, int frames,
                                                 unsigned seed = 1) {
    Rig rig(scene, autoplay, seed);
    rig.Step(frames);
    return rig.fixture.engine().report();
}

} // namespace minigame_tests
