#pragma once
// The "FreePlay" scene loaded in a fresh engine, with handles on the pieces the world tests
// look at. The how-to-play card of a first start is taken as seen unless `firstStart` says the
// store is a new player's; with `prefsPath` the profile is kept in that file (a later world on the
// same file is the game started again).
#include <cmath>
#include <string>

#include "engine_interface/core/GameObject.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/ShootAiBehaviour.h"
#include "tests/support/SceneFixture.h"

namespace freeplay_tests {

struct FreePlayWorld {
    explicit FreePlayWorld(bool autoplay = false, unsigned seed = 1, bool firstStart = false,
                           const std::string& prefsPath = "");
    // Finds the pieces again after the world was loaded anew (back from a mini-game).
    void Rebind();

    testing_support::SceneFixture fixture;
    freeplay::FreePlayManager* manager = nullptr;
    freeplay::FreePlayBehaviror* router = nullptr;
    freeplay::ShootAiBehaviour* shooter = nullptr;
    eng::GameObject* character = nullptr;

    eng::GameObject* Object(const std::string& name); // also inactive objects; null when absent
    // Walks the character into `target` with held keys (turning with A/D, running); true once
    // `arrived` says so, false after `seconds`.
    template <class Done> bool WalkInto(const eng::Vector3& target, Done arrived, float seconds = 20.f);
    void Key(eng::KeyCode key, bool down) { fixture.input().KeyEvent(key, down); }
    // A key pressed for two frames and let go.
    void Press(eng::KeyCode key) {
        Key(key, true);
        fixture.Step(2);
        Key(key, false);
        fixture.Step();
    }
};

template <class Done> bool FreePlayWorld::WalkInto(const eng::Vector3& target, Done arrived, float seconds) {
    Key(eng::KeyCode::LeftShift, true);
    const int frames = static_cast<int>(seconds * 60.f);
    bool done = false;
    for (int i = 0; i < frames && !done; ++i) {
        eng::Vector3 to = target - character->transform().position();
        to.y = 0.f;
        const float angle = eng::SignedAngle(character->transform().forward(), to, eng::vec::up);
        Key(eng::KeyCode::D, angle > 4.f);
        Key(eng::KeyCode::A, angle < -4.f);
        Key(eng::KeyCode::W, std::abs(angle) < 40.f);
        fixture.Step();
        done = arrived();
    }
    for (eng::KeyCode k : {eng::KeyCode::W, eng::KeyCode::A, eng::KeyCode::D, eng::KeyCode::LeftShift})
        Key(k, false);
    fixture.Step();
    return done;
}

} // namespace freeplay_tests
