// The world's pause, settings and help: Escape or the pause button stops the world (and never
// quits a world started by itself), the pause panel opens the settings screen and the how-to-play
// card and leads back to the hub, Escape in the gun store leaves the store, and the card shows by
// itself on a new player's first start only.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "tests/freeplay/FreePlayWorld.h"

using namespace eng;
using freeplay_tests::FreePlayWorld;
namespace prefs = shell::prefs;

namespace {

void Press(FreePlayWorld& w, KeyCode key) {
    w.Key(key, true);
    w.fixture.Step();
    w.Key(key, false);
    w.fixture.Step();
}

// A finger on a button, as a player taps it.
void TapOn(FreePlayWorld& w, const std::string& name) {
    GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name << " is not showing";
    const Vector2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    w.fixture.input().TouchEvent(4, at, TouchPhase::Began);
    w.fixture.Step();
    w.fixture.input().TouchEvent(4, at, TouchPhase::Ended);
    w.fixture.Step();
}

TEST(FreePlayPause, EscapeAndThePauseButtonStopTheWorldWithoutQuitting) {
    FreePlayWorld w; // started here, not from the hub
    auto* pause = FindObjectOfType<shell::PauseMenu>();
    ASSERT_NE(pause, nullptr);
    GameObject* controls = w.Object("DynamicCanvas");

    Press(w, KeyCode::Escape);
    EXPECT_FALSE(w.fixture.engine().QuitRequested());
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(Time::paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f); // the engine pause, not the time scale
    EXPECT_TRUE(w.Object("PausePanel")->activeSelf());
    EXPECT_FALSE(controls->activeSelf());               // the fire key presses nothing while paused
    EXPECT_FALSE(w.Object("LookCanvas")->activeSelf()); // nor does the look picker show through
    const Vector3 at = w.character->transform().position();
    w.Key(KeyCode::W, true);
    w.fixture.StepSeconds(1.f);
    w.Key(KeyCode::W, false);
    EXPECT_EQ(w.character->transform().position(), at);

    Press(w, KeyCode::Escape);
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(Time::paused());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(w.Object("LookCanvas")->activeSelf()); // still to be chosen

    TapOn(w, "PauseButton");
    EXPECT_TRUE(pause->paused());
    TapOn(w, "ResumeButton");
    EXPECT_FALSE(pause->paused());

    TapOn(w, "PauseButton");
    TapOn(w, "MenuButton");
    w.fixture.Step();
    EXPECT_EQ(w.fixture.engine().ActiveSceneName(), "Menu");
    EXPECT_FALSE(Time::paused());
    EXPECT_FALSE(w.fixture.engine().QuitRequested());
}

TEST(FreePlayPause, InTheGunStoreEscapeLeavesTheStoreAndDoesNotPause) {
    FreePlayWorld w;
    w.manager->actiateGunStoreMode(true);
    w.fixture.Step();
    ASSERT_STREQ(w.manager->ModeName(), "gunstore");
    Press(w, KeyCode::Escape);
    EXPECT_STREQ(w.manager->ModeName(), "foot");
    EXPECT_FALSE(FindObjectOfType<shell::PauseMenu>()->paused());
    EXPECT_FALSE(Time::paused());
}

TEST(FreePlayPause, ThePausePanelOpensTheSettingsAndTheCardAndGetsThemBack) {
    FreePlayWorld w;
    auto* pause = FindObjectOfType<shell::PauseMenu>();
    auto* card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isOpen()); // seen before

    Press(w, KeyCode::Escape);
    TapOn(w, "SettingsButton");
    auto* settings = FindObjectOfType<shell::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isOpen());
    EXPECT_FALSE(w.Object("PausePanel")->activeSelf());
    Press(w, KeyCode::Escape); // closes the settings, not the pause
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(w.Object("PausePanel")->activeSelf());

    TapOn(w, "HowToPlayButton");
    EXPECT_TRUE(card->isOpen());
    EXPECT_EQ(w.Object("HowToPlayTitle")->GetComponent<Text>()->text, "HOW TO PLAY: FREE PLAY");
    TapOn(w, "CloseHowToPlayButton");
    EXPECT_FALSE(card->isOpen());
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(w.Object("PausePanel")->activeSelf());
}

TEST(FreePlayPause, TheCardShowsByItselfOnANewPlayersFirstStartOnly) {
    FreePlayWorld w(false, 1, true);
    auto* card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isOpen());
    // The world goes on under it, and Escape closes the card rather than pausing.
    Press(w, KeyCode::Escape);
    EXPECT_FALSE(card->isOpen());
    EXPECT_FALSE(FindObjectOfType<shell::PauseMenu>()->paused());
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HowToPlaySeenKey("FreePlay")), 1);

    // The same store, the world again: no card.
    ASSERT_TRUE(w.fixture.engine().LoadSceneNow("FreePlay"));
    w.fixture.Step();
    card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isOpen());
}

} // namespace
