// The flick-soccer menu screens, tapped through the main camera: the main menu's modes and its
// first second, the set-up's counters, locks, start gate and stored choices, the press animation of
// each owner, the tap dispatch itself, the back keys and the pitch look of the match.
#include <gtest/gtest.h>

#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/MenuController.h"
#include "flick_soccer/TeamsManager.h"
#include "kits/FlickGameController.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "tests/support/SceneFixture.h"

using eng::Vector3;
using flick::ConfigController;
using flick::MenuController;
using testing_support::SceneFixture;

namespace {

// Every test gets its own engine, preference store and scenes. The helpers send input to the
// fixture and step it, so a tap goes the same way as a player's: pointer, camera or widget, then
// the screen's own handling.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before any scene opens, so that screens read an empty store and no test sees
        // the choices of another.
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        scenes::RegisterAll(f.engine());
        // One object is enough here: the tests ask just for the name of the active scene.
        f.engine().RegisterScene("Tournament-cx", [](eng::Scene& s) { s.Spawn("Chart"); });
    }
    // A failed load ends this helper but not the test that called it. The step lets the scene's
    // components start before the test looks at them.
    void Open(const char* scene) {
        ASSERT_TRUE(f.engine().LoadSceneNow(scene));
        f.Step();
    }
    eng::Vector2 ScreenOf(const char* name) {
        eng::GameObject* o = eng::Find(name);
        EXPECT_NE(o, nullptr) << name;
        // A missing object is reported as a failure above, and the tap then goes to (0, 0) instead
        // of through a null pointer.
        if (!o) return {};
        const Vector3 s = eng::Camera::main()->WorldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    // A mouse click: pressed one frame, released the next (the tap is the release).
    void Click(eng::Vector2 at) {
        f.input().PointerMove(at);
        f.input().PointerButton(0, true);
        f.Step();
        f.input().PointerButton(0, false);
        f.Step();
    }
    void Tap(const char* name) { Click(ScreenOf(name)); }
    // For interface widgets, which are placed by their screen rectangle. Tap is for objects in the
    // world, which have to be projected through the main camera.
    void TapWidget(const char* name) {
        eng::GameObject* o = eng::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Click(o->GetComponent<eng::RectTransform>()->ScreenRect().center());
    }
    // Press and release get a frame each, so a second call with the same key counts as a new
    // press.
    void PressKey(eng::KeyCode key) {
        f.input().KeyEvent(key, true);
        f.Step();
        f.input().KeyEvent(key, false);
        f.Step();
    }
    // Needs the set-up screen to be open. The reference belongs to that scene, so call this again
    // after each Open.
    ConfigController& Config() { return *eng::FindObjectOfType<ConfigController>(); }
    SceneFixture f;
};

} // namespace

TEST_F(Screens, TheMainMenuIgnoresItsOpeningMomentThenStoresTheModeAndOpensTheSetUp) {
    eng::PlayerPrefs::SetInt("PlayerWins", 3);
    eng::PlayerPrefs::SetInt("PlayerMoney", 250);
    Open("Menu-cx");
    EXPECT_EQ(eng::Find("PlayerWinsText")->GetComponent<eng::TextMesh>()->text, "3");
    EXPECT_EQ(eng::Find("PlayerMoneyText")->GetComponent<eng::TextMesh>()->text, "250");
    Tap("gameMode_2");
    f.StepSeconds(1.5f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu-cx"); // ignored: the menu has only just opened
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("GameMode"));
    Tap("gameMode_2");
    EXPECT_FALSE(MenuController::canTap); // closed for a second after the press
    EXPECT_EQ(eng::PlayerPrefs::GetInt("GameMode"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsTournament"), 0);
    f.StepSeconds(1.1f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Config-cx");
}

// A player back on the menu from another screen is not made to tap twice: the first tap, under
// half a second after the menu opens, is taken (free coins, then a mode).
TEST_F(Screens, TheFirstTapSoonAfterComingBackToTheMenuIsTaken) {
    Open("Menu-cx");
    f.StepSeconds(1.2f);
    Tap("Btn-01"); // to the shop
    f.StepSeconds(1.2f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Shop-cx");
    f.StepSeconds(0.3f);
    Tap("Btn-Back");
    f.StepSeconds(1.05f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Menu-cx");
    f.StepSeconds(0.4f);
    const int money = eng::PlayerPrefs::GetInt("PlayerMoney");
    Tap("FreeCoinsButton");
    EXPECT_GT(eng::PlayerPrefs::GetInt("PlayerMoney"), money);
    f.StepSeconds(1.2f);
    Tap("gameMode_3");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsTournament"), 1);
}

// The store is kept from case to case, so the order tests something too: gameMode_3 leaves
// IsTournament at 1, and gameMode_4 must write it back to 0. The -1 entries mark the button that
// leads to the hub, where no mode is checked.
TEST_F(Screens, EachModeButtonStoresItsModeAndLoadsItsScene) {
    struct Case {
        const char* button;
        int mode, tournament, penalty;
        const char* scene;
    } cases[] = {{"gameMode_1", 0, 0, 0, "Config-cx"},
                 {"gameMode_3", 0, 1, 0, "Config-cx"},
                 {"gameMode_4", 0, 0, 1, "Penalty-cx"},
                 {"Btn-03", -1, -1, -1, "Menu"}};
    for (const Case& c : cases) {
        Open("Menu-cx");
        // Each fresh menu ignores taps for its first second, so every case has to wait that out.
        f.StepSeconds(1.1f);
        Tap(c.button);
        f.StepSeconds(1.1f);
        EXPECT_EQ(f.engine().ActiveSceneName(), c.scene) << c.button;
        if (c.mode < 0) continue;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("GameMode"), c.mode);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("IsTournament"), c.tournament);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("IsPenalty"), c.penalty);
    }
}

TEST_F(Screens, TheTapDispatchTakesLiftedFingersAndReleasedMouseButtonsOnly) {
    Open("Config-cx");
    ConfigController& c = Config();
    c.p2TeamCounter = 20; // out of the way: the sides never share a team
    const int team = c.p1TeamCounter;
    // A press without a release does nothing.
    f.input().PointerMove(ScreenOf("p1-TBR"));
    f.input().PointerButton(0, true);
    f.Step(3);
    EXPECT_EQ(c.p1TeamCounter, team);
    f.input().PointerButton(0, false);
    f.Step();
    EXPECT_EQ(c.p1TeamCounter, team + 1);
    f.StepSeconds(0.3f);
    // A finger lifted off a button.
    const eng::Vector2 at = ScreenOf("p1-TBR");
    f.input().TouchEvent(0, at, eng::TouchPhase::Began);
    f.Step();
    f.input().TouchEvent(0, at, eng::TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(c.p1TeamCounter, team + 2);
    f.StepSeconds(0.3f);
    // Nothing hit, and a hit object that is no button.
    Click({3.f, 3.f});
    Tap("Title");
    Tap("p1Team");
    EXPECT_EQ(c.p1TeamCounter, team + 2);
    EXPECT_TRUE(c.canTap);
}

TEST_F(Screens, ThePressAnimationClosesTheGateForBothHalvesAtTheOwnersSpeed) {
    Open("Config-cx");
    ConfigController& c = Config();
    eng::GameObject* button = eng::Find("p1-FBR");
    // Taken before the tap, as the animation changes the scale in place.
    const Vector3 scale = button->transform().localScale();
    Tap("p1-FBR");
    EXPECT_FALSE(c.canTap);
    f.StepSeconds(0.08f); // near the top of the swell (1 / 11 s)
    EXPECT_GT(button->transform().localScale().x, scale.x * 1.08f);
    // The button swells in x and y; its depth stays the same.
    EXPECT_FLOAT_EQ(button->transform().localScale().z, scale.z);
    Tap("p1-FBR"); // refused while it animates
    // One step from formation 0, although the button was tapped twice.
    EXPECT_EQ(c.p1FormationCounter, 1);
    f.StepSeconds(0.15f);
    EXPECT_TRUE(c.canTap);
    // The button must come back to its first size, or repeated taps would make it grow or shrink
    // bit by bit.
    EXPECT_NEAR(button->transform().localScale().x, scale.x, 1e-4f);
}

TEST_F(Screens, CountersWrapBothWays) {
    Open("Config-cx");
    ConfigController& c = Config();
    struct Case {
        int* counter;
        int value, wrapped;
    } cases[] = {
        {&c.p1TeamCounter, 32, 0},      {&c.p2TeamCounter, -1, 31},     {&c.p1FormationCounter, 5, 0},
        {&c.p2FormationCounter, -1, 4}, {&c.timeCounter, 3, 0},         {&c.timeCounter, -1, 2},
        {&c.selectedFieldIndex, 3, 0},  {&c.selectedFieldIndex, -1, 2}, {&c.p1TeamCounter, 17, 17},
    };
    for (const Case& k : cases) {
        *k.counter = k.value;
        c.fixCounterLengths();
        EXPECT_EQ(*k.counter, k.wrapped) << k.value;
    }
    // Through the buttons: left of team 0 is the last team, and its picture and bars follow.
    c.p1TeamCounter = 0;
    c.p2TeamCounter = 1;
    Tap("p1-TBL");
    EXPECT_EQ(c.p1TeamCounter, 31);
    EXPECT_EQ(c.p1Team->GetComponent<eng::MeshRenderer>()->material().mainTexture, "FlickFlag31");
    EXPECT_FLOAT_EQ(c.p1PowerBar->transform().localScale().x, 0.4f); // team 31: power 4, time 3, aim 5
    EXPECT_FLOAT_EQ(c.p1TimeBar->transform().localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(c.p1AimBar->transform().localScale().x, 0.5f);
    EXPECT_TRUE(f.log().Contains("p1TeamLock (31) state is: 0"));
}

TEST_F(Screens, LockedFormationsDimTheStartUnlessBought) {
    // The purchase is stored before the screen opens, and its key ends in the formation's own
    // index, 3.
    eng::PlayerPrefs::SetInt("shopFormation-3", 1);
    Open("Config-cx");
    ConfigController& c = Config();
    auto* start = c.startButton->GetComponent<eng::MeshRenderer>();
    auto* startCollider = c.startButton->GetComponent<eng::Collider>();
    EXPECT_FALSE(c.p1FormationLock->activeSelf());
    EXPECT_FLOAT_EQ(start->material().color.a, 1.f);
    struct Case {
        int formation;
        bool locked;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {0, false}};
    // Locked and open formations alternate, which shows that the start button recovers as well as
    // dims. The last row leaves side 1 open, so the check on side 2 below can't pass because of
    // side 1.
    for (const Case& k : cases) {
        c.checkFormationLockState(c.p1FormationLock, k.formation);
        f.Step();
        EXPECT_EQ(c.p1FormationLock->activeSelf(), k.locked) << k.formation;
        EXPECT_FLOAT_EQ(start->material().color.a, k.locked ? 0.3f : 1.f);
        // Taps find a button through its collider, so switching that off is what keeps the start
        // shut; the fading is just the visible sign.
        EXPECT_EQ(startCollider->enabled(), !k.locked);
    }
    EXPECT_TRUE(f.log().Contains("Player has already purchased this formation!"));
    // A locked side-2 formation gates the start too.
    c.checkFormationLockState(c.p2FormationLock, 2);
    f.Step();
    EXPECT_FALSE(startCollider->enabled());
}

TEST_F(Screens, StartStoresTheChoicesAndLoadsTheMatch) {
    Open("Config-cx");

    struct Label {
        const char* text;
        int minutes;
    } labels[] = {{"05 Min", 5}, {"10 Min", 10}, {"03 Min", 3}, {"5 Min", 0}, {"", 0}};
    for (const Label& l : labels)
        EXPECT_EQ(ConfigController::MinutesOf(l.text), l.minutes) << l.text;
    Tap("p1-TBR"); // team 2: team 1 is the other side's, and the sides never share a team
    f.StepSeconds(0.3f);
    Tap("p2-FBR"); // formation 1: locked
    f.StepSeconds(0.3f);
    Tap("Btn-Start");
    f.StepSeconds(0.6f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Config-cx"); // the locked formation keeps the start shut
    Tap("p2-FBL");
    f.StepSeconds(0.3f);
    Tap("durationBtnRight"); // "10 Min"
    f.StepSeconds(0.3f);
    Tap("Field-TBR");
    f.StepSeconds(0.3f);
    Tap("strength-R"); // the computer: normal to hard
    f.StepSeconds(0.3f);
    Tap("Btn-Start");
    f.StepSeconds(0.6f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Soccer1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt(ConfigController::kStrengthKey), 2);
    const std::pair<const char*, int> stored[] = {
        {"PlayerFormation", 0},   {"PlayerFlag", 2},   {"Player2Formation", 0}, {"Player2Flag", 1},
        {"OpponentFormation", 0}, {"OpponentFlag", 1}, {"GameTime", 10},        {"GameField", 1}};
    for (auto [key, value] : stored)
        EXPECT_EQ(eng::PlayerPrefs::GetInt(key, -99), value) << key;
    EXPECT_TRUE(f.log().Contains("10 Min"));

    // The next set-up opens on the same choices; a stored value out of range keeps the default.
    eng::PlayerPrefs::SetInt("PlayerFormation", 99);
    Open("Config-cx");
    ConfigController& again = Config();
    EXPECT_EQ(again.p1TeamCounter, 2);
    EXPECT_EQ(again.p1FormationCounter, 0);
    EXPECT_EQ(again.timeCounter, 2);
    EXPECT_EQ(again.selectedFieldIndex, 1);
    EXPECT_EQ(again.strengthCounter, 2);
    EXPECT_EQ(eng::Find("StrengthLabel")->GetComponent<eng::TextMesh>()->text, "HARD");
    EXPECT_EQ(eng::Find("p1TeamName")->GetComponent<eng::TextMesh>()->text, flick::TeamsManager::Name(2));
}

// The main menu: Settings and How to play open over it (taps there press nothing behind), Escape
// closes them, and Escape on the menu itself goes back to the hub.
TEST_F(Screens, TheMainMenuHasSettingsHelpAndABackKey) {
    Open("Menu-cx");
    f.StepSeconds(1.1f);
    auto* card = eng::FindObjectOfType<shell::HowToPlayCard>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isOpen()) << "the card shows by itself at the first match, not here";
    TapWidget("SettingsButton");
    auto* settings = eng::FindObjectOfType<shell::SettingsScreen>(true);
    ASSERT_TRUE(settings && settings->isOpen());
    Tap("gameMode_1"); // under the open settings
    f.StepSeconds(1.1f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu-cx");
    PressKey(eng::KeyCode::Escape);
    EXPECT_FALSE(settings->isOpen());
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu-cx") << "that Escape was the settings'";
    TapWidget("HowToPlayButton");
    EXPECT_TRUE(card->isOpen());
    PressKey(eng::KeyCode::Escape);
    EXPECT_FALSE(card->isOpen());
    PressKey(eng::KeyCode::Escape);
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu");
}

TEST_F(Screens, BackKeysAndTheTournamentShortcut) {
    Open("Config-cx");
    f.input().KeyEvent(eng::KeyCode::Escape, true);
    f.Step(2);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu-cx");
    f.input().KeyEvent(eng::KeyCode::Escape, false);

    eng::PlayerPrefs::SetInt("IsTournament", 1);
    Open("Config-cx");
    EXPECT_FALSE(Config().p2TeamSel->activeSelf());
    EXPECT_FALSE(Config().timeSel->activeSelf());
    // The player's side keeps its place, clear of the title and the pitch in the middle.
    EXPECT_EQ(Config().p1TeamSel->transform().position(), Vector3(-6.f, 2.1f, 0.f));
    eng::PlayerPrefs::SetInt("TorunamentLevel", 2);
    Open("Config-cx");
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Tournament-cx");
}

TEST_F(Screens, TheMatchPitchWearsTheStoredLookOrARandomOneInATournament) {
    struct Case {
        int stored, tournament;
        const char* look; // empty: any of the three
    } cases[] = {{2, 0, "Field2"}, {1, 0, "Field1"}, {7, 0, "Field0"}, {-3, 0, "Field0"}, {1, 1, ""}};
    // Stored looks outside 0 to 2, such as 7 and -3, fall back to Field0. In a tournament the
    // stored 1 doesn't decide: the name must match the number the pitch drew itself.
    for (const Case& c : cases) {
        eng::PlayerPrefs::SetInt("GameField", c.stored);
        eng::PlayerPrefs::SetInt("IsTournament", c.tournament);
        Open("Soccer1");
        auto* felt = eng::FindObjectOfType<flick::SoccerFieldBgController>();
        ASSERT_NE(felt, nullptr);
        const std::string name = felt->GetComponent<eng::MeshRenderer>()->material().name;
        const std::string expected =
            *c.look ? std::string(c.look) : "Field" + std::to_string(felt->randomFieldId);
        EXPECT_EQ(name, expected) << c.stored;
    }
}

// From the hub to a match and back with the mouse alone.
TEST_F(Screens, FromTheHubThroughTheSetUpToAMatchAndBack) {
    Open("Menu");
    eng::Find("FlickSoccerButton")->GetComponent<eng::Button>()->Click();
    f.StepSeconds(1.5f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Menu-cx");
    f.StepSeconds(1.1f);
    Tap("gameMode_1");
    f.StepSeconds(1.1f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Config-cx");
    Tap("Btn-Start");
    f.StepSeconds(0.6f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Soccer1");
    TapWidget("CloseHowToPlayButton"); // the first match's card (the match cannot pause under it)
    eng::Find("PauseButton")->GetComponent<eng::Button>()->Click();
    ASSERT_NE(eng::Find("QuitButton"), nullptr);
    eng::Find("QuitButton")->GetComponent<eng::Button>()->Click();
    f.Step(2);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Menu-cx");
    f.StepSeconds(1.1f);
    Tap("Btn-03");
    f.StepSeconds(1.1f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu");
}

// The match's pause panel opens the settings and the how-to-play card and comes back after each;
// the card shows by itself at the first match only, and the match holds while it is read.
TEST_F(Screens, ThePausePanelOpensSettingsAndHelpAndTheCardShowsAtTheFirstMatchOnly) {
    Open("Soccer1");
    auto* card = eng::FindObjectOfType<shell::HowToPlayCard>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mode, "Menu-cx");
    EXPECT_TRUE(card->isOpen()) << "a fresh store shows the card";
    f.Step(5);
    EXPECT_TRUE(eng::Time::paused()) << "the turn clock waits while the card is read";
    TapWidget("CloseHowToPlayButton");
    EXPECT_FALSE(card->isOpen());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey("Menu-cx")), 1);
    f.Step();
    EXPECT_FALSE(eng::Time::paused());

    eng::GameObject* pause = eng::FindObjectOfType<shell::PauseMenu>()->panel.Get();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->activeSelf());
    PressKey(eng::KeyCode::Escape);
    EXPECT_TRUE(pause->activeSelf()) << "Escape pauses";
    TapWidget("SettingsButton");
    auto* settings = eng::FindObjectOfType<shell::SettingsScreen>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isOpen());
    EXPECT_FALSE(pause->activeSelf());
    PressKey(eng::KeyCode::Escape);
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(pause->activeSelf()) << "closing the settings goes back to the pause panel, still paused";
    TapWidget("HowToPlayButton");
    EXPECT_TRUE(card->isOpen());
    TapWidget("CloseHowToPlayButton");
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(eng::Time::paused());
    PressKey(eng::KeyCode::Escape);
    EXPECT_FALSE(pause->activeSelf()) << "Escape resumes";
    EXPECT_FALSE(eng::Time::paused());
    EXPECT_EQ(f.engine().ActiveSceneName(), "Soccer1");

    Open("Soccer1");
    card = eng::FindObjectOfType<shell::HowToPlayCard>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isOpen()) << "the second match starts straight away";
}
