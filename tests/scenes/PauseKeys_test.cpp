// Keys let go while the game is paused are let go for the game: the drive that resumes holds only
// what is held then.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "driving/InputManager.h"
#include "driving/RaceDirector.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

void Key(SceneFixture& f, KeyCode key) {
    f.input().KeyEvent(key, true);
    f.Step();
    f.input().KeyEvent(key, false);
    f.Step();
}

} // namespace

// Steering left with W held, the player pauses, lets go of A on the pause screen (or the window
// loses the keyboard meanwhile) and resumes by key or button: from the first frame the car
// steers straight, and turns no more than it does when A is let go without a pause.
TEST(PauseKeys, ASteeringKeyLetGoOnThePauseScreenSteersNoMore) {
    struct Way {
        const char* name;
        bool pause;
        std::function<void(SceneFixture&)> letGo, resume;
    };
    const auto letGoOfA = [](SceneFixture& f) { f.input().KeyEvent(KeyCode::A, false); };
    const auto focusLost = [](SceneFixture& f) {
        f.input().ReleaseAll();
        f.input().KeyEvent(KeyCode::W, true); // back at the window, W is held again
    };
    const auto byKey = [](SceneFixture& f) { Key(f, KeyCode::Escape); };
    const auto byButton = [](SceneFixture& f) { shell_test::Tap(f, "ResumeButton"); };
    const Way ways[] = {
        {"no pause", false, letGoOfA, nullptr},
        {"let go on the pause screen, Esc resumes", true, letGoOfA, byKey},
        {"let go on the pause screen, Resume clicked", true, letGoOfA, byButton},
        {"the window lost the keyboard meanwhile", true, focusLost, byKey},
    };
    float turnWithoutPause = 0.f;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SceneFixture f;
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Race"), 1);
        scenes::RegisterAll(f.engine());
        scenes::RaceSettings settings;
        settings.aiCars = 0;
        settings.obstacles = false;
        f.Load("Race", [settings](Scene& s) { scenes::BuildRaceWith(s, settings); });
        auto* director = FindObjectOfType<driving::RaceDirector>();
        ASSERT_NE(director, nullptr);
        for (int i = 0; i < 600 && director->phase() == driving::RaceDirector::Phase::Grid; ++i)
            f.Step();
        GameObject* car = f.scene().Find("PlayerCar");
        auto* steer = car->GetComponent<driving::InputManager>();
        f.input().KeyEvent(KeyCode::W, true);
        f.StepSeconds(3.f);
        f.input().KeyEvent(KeyCode::A, true);
        f.StepSeconds(0.3f);
        ASSERT_LT(steer->Horizontal, -0.5f);
        if (way.pause) {
            Key(f, KeyCode::Escape);
            ASSERT_TRUE(Time::paused());
            way.letGo(f);
            f.StepSeconds(1.f);
            way.resume(f);
            ASSERT_FALSE(Time::paused());
        } else {
            way.letGo(f);
            f.Step();
        }
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_TRUE(Input::GetKey(KeyCode::W));
        if (way.pause) EXPECT_EQ(steer->Horizontal, 0.f) << "the first frame after resuming steers straight";
        const float yaw = car->transform().eulerAngles().y;
        f.StepSeconds(1.f);
        float turn = car->transform().eulerAngles().y - yaw;
        turn = std::abs(turn > 180.f ? turn - 360.f : turn < -180.f ? turn + 360.f : turn);
        if (!way.pause)
            turnWithoutPause = turn;
        else
            EXPECT_LE(turn, turnWithoutPause + 1.f);
        EXPECT_EQ(steer->Horizontal, 0.f);
    }
}
