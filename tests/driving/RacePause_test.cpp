// The pause of "Race" and "Course" as a player meets it: the how-to-play card holds the drive on
// the mode's first start and not after, Escape and the II button pause, the pause panel opens
// the settings screen and the card and gets them back, and it leads back to the hub.
#include <gtest/gtest.h>

#include <string>

#include "driving/RaceDirector.h"
#include "driving/Summary.h"
#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/RacePause.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

struct Mode {
    const char* scene;
    const char* car;
};
const Mode kModes[] = {{"Race", "PlayerCar"}, {"Course", "CourseCar"}};

void LoadMode(SceneFixture& f, const Mode& m) {
    scenes::RegisterAll(f.engine());
    if (std::string(m.scene) == "Race") {
        scenes::RaceSettings settings;
        settings.aiCars = 0;
        settings.obstacles = false;
        f.Load("Race", [settings](Scene& s) { scenes::BuildRaceWith(s, settings); });
    } else {
        ASSERT_TRUE(f.engine().LoadSceneNow(m.scene));
    }
}

void PressKey(SceneFixture& f, KeyCode key) {
    f.input().KeyEvent(key, true);
    f.Step();
    f.input().KeyEvent(key, false);
    f.Step();
}

// A click with the mouse on the named widget's centre, as a player would.
void ClickOn(SceneFixture& f, const std::string& name) {
    GameObject* o = f.scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    f.input().PointerMove(o->GetComponent<RectTransform>()->ScreenRect().center());
    f.input().PointerButton(0, true);
    f.Step();
    f.input().PointerButton(0, false);
    f.Step();
}

shell::HowToPlayCard* CardOf(const std::string& mode) {
    for (auto* c : FindObjectsOfType<shell::HowToPlayCard>())
        if (c->mode == mode) return c;
    return nullptr;
}

} // namespace

TEST(RacePause, TheFirstStartCardHoldsTheDriveOnceAndNotTheSecondTime) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.scene);
        SceneFixture f;
        LoadMode(f, m);
        f.Step(30);
        auto* card = CardOf(m.scene);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isOpen());
        EXPECT_TRUE(Time::paused());
        const Vector3 at = f.scene().Find(m.car)->transform().position();
        f.Step(60);
        EXPECT_LT(Distance(f.scene().Find(m.car)->transform().position(), at), 0.01f);

        ClickOn(f, "CloseHowToPlayButton");
        EXPECT_FALSE(card->isOpen());
        EXPECT_EQ(PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey(m.scene)), 1);
        EXPECT_FALSE(Time::paused());
        const float before = Time::time();
        f.Step(30);
        EXPECT_GT(Time::time(), before);

        LoadMode(f, m);
        f.Step(3);
        EXPECT_FALSE(CardOf(m.scene)->isOpen());
        EXPECT_FALSE(Time::paused());
    }
}

TEST(RacePause, AutoplayedRunsGoOnWithoutTheCard) {
    SceneFixture f;
    f.settings().autoplay = true;
    LoadMode(f, kModes[1]);
    f.StepSeconds(3.f);
    EXPECT_FALSE(CardOf("Course")->isOpen());
    EXPECT_GT(Distance(f.scene().Find("CourseCar")->transform().position(), Vector3(0.f, 0.4f, 2.f)), 5.f);
}

TEST(RacePause, ThePausePanelStopsTheDriveAndOpensSettingsAndHelp) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.scene);
        SceneFixture f;
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(m.scene), 1);
        LoadMode(f, m);
        f.Step(10);
        auto* pause = FindObjectOfType<shell::PauseMenu>();
        ASSERT_NE(pause, nullptr);

        // Escape pauses and resumes; the II button pauses too.
        PressKey(f, KeyCode::Escape);
        EXPECT_TRUE(pause->paused());
        EXPECT_TRUE(pause->panel->activeSelf());
        EXPECT_TRUE(Time::paused());
        PressKey(f, KeyCode::Escape);
        EXPECT_FALSE(pause->paused());
        EXPECT_FALSE(Time::paused());
        ClickOn(f, "PauseButton");
        ASSERT_TRUE(pause->paused());
        // The stick is put away, so a press meant for the panel does not steer.
        GameObject* stick = f.scene().FindIncludingInactive("Joystick");
        ASSERT_NE(stick, nullptr);
        EXPECT_FALSE(stick->activeSelf());

        // Settings: the panel steps aside; Escape closes the screen, not the pause.
        ClickOn(f, "SettingsButton");
        auto* settings = FindObjectOfType<shell::SettingsScreen>();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isOpen());
        EXPECT_FALSE(pause->panel->activeSelf());
        PressKey(f, KeyCode::Escape);
        EXPECT_FALSE(settings->isOpen());
        EXPECT_TRUE(pause->panel->activeSelf());
        EXPECT_TRUE(pause->paused());

        // The card, and back to the panel.
        ClickOn(f, "HowToPlayButton");
        EXPECT_TRUE(CardOf(m.scene)->isOpen());
        EXPECT_FALSE(pause->panel->activeSelf());
        ClickOn(f, "CloseHowToPlayButton");
        EXPECT_TRUE(pause->panel->activeSelf());
        EXPECT_TRUE(pause->paused());
        EXPECT_TRUE(Time::paused());

        ClickOn(f, "ResumeButton");
        EXPECT_FALSE(pause->paused());
        EXPECT_FALSE(pause->panel->activeSelf());
        EXPECT_TRUE(stick->activeSelf());
        EXPECT_FALSE(Time::paused());
    }
}

TEST(RacePause, BackToMenuLeavesForTheHubWithTheClockRunning) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.scene);
        SceneFixture f;
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(m.scene), 1);
        LoadMode(f, m);
        f.Step(5);
        PressKey(f, KeyCode::Escape);
        ClickOn(f, "MenuButton");
        f.Step(2);
        EXPECT_EQ(f.engine().ActiveSceneName(), "Menu");
        EXPECT_FALSE(Time::paused());
    }
}

TEST(RacePause, KeysPressedOnThePauseScreenDoNotActAfterResuming) {
    {
        SceneFixture f;
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Race"), 1);
        LoadMode(f, kModes[0]);
        auto* director = FindObjectOfType<driving::RaceDirector>();
        ASSERT_NE(director, nullptr);
        for (int i = 0; i < 600 && director->phase() == driving::RaceDirector::Phase::Grid; ++i)
            f.Step(); // the start lights
        f.input().KeyEvent(KeyCode::W, true);
        f.StepSeconds(4.f);
        f.input().KeyEvent(KeyCode::W, false);
        PressKey(f, KeyCode::Escape);
        PressKey(f, KeyCode::T); // rewind
        PressKey(f, KeyCode::R); // reset onto the road (it stops the car)
        PressKey(f, KeyCode::Escape);
        f.StepSeconds(1.f);
        auto& r = driving::FillSummaries(f.scene());
        EXPECT_EQ(r["rewinds"], "0");
        EXPECT_GT(f.scene().Find("PlayerCar")->GetComponent<driving::carController>()->currSpeed, 10.f);
        EXPECT_EQ(f.scene().Find("PlayerCar")->GetComponent<driving::carController>()->resets(), 0);
    }
    {
        SceneFixture f; // the course's car runs at full throttle; S on the pause screen does not brake it
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Course"), 1);
        LoadMode(f, kModes[1]);
        f.StepSeconds(3.f);
        PressKey(f, KeyCode::Escape);
        PressKey(f, KeyCode::S);
        PressKey(f, KeyCode::Escape);
        auto* body = f.scene().Find("CourseCar")->GetComponent<Rigidbody>();
        const float speed = Magnitude(body->velocity());
        f.StepSeconds(1.f);
        EXPECT_GE(Magnitude(body->velocity()), speed);
    }
}
