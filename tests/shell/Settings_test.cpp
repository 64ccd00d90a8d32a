// The player's settings: every one round-trips through the store, a damaged stored value falls
// back to its default with one log line, the settings screen changes the settings in force at
// once and commits them when it closes, the touch controls take the chosen size, and the
// how-to-play card shows by itself only on a mode's first start.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/TouchKey.h"
#include "scenes/Scenes.h"
#include "shell/GameSettings.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;
namespace prefs = shell::prefs;

namespace {

float ReferenceScale() {
    return ui::ReferenceScale({1280.f, 720.f});
}

TEST(GameSettings, EverySettingRoundTripsThroughTheStore) {
    {
        SceneFixture f;
        EXPECT_EQ(shell::GameSettings::Load(), shell::GameSettings{}); // an empty store: the defaults
    }
    struct Case {
        const char* name;
        void (*change)(shell::GameSettings&);
    };
    const Case cases[] = {
        {"master", [](shell::GameSettings& s) { s.masterVolume = 0; }},
        {"music", [](shell::GameSettings& s) { s.musicVolume = 100; }},
        {"effects", [](shell::GameSettings& s) { s.effectsVolume = 35; }},
        {"muted", [](shell::GameSettings& s) { s.muted = true; }},
        {"full screen", [](shell::GameSettings& s) { s.fullScreen = true; }},
        {"resolution scale", [](shell::GameSettings& s) { s.resolutionScaleAuto = false; }},
        {"frame-rate cap", [](shell::GameSettings& s) { s.frameRateCap = 0; }},
        {"touch size", [](shell::GameSettings& s) { s.touchControlSize = 160; }},
        {"window", [](shell::GameSettings& s) { s.windowWidth = 1024, s.windowHeight = 600; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f; // a fresh empty store
        shell::GameSettings s;
        c.change(s);
        ASSERT_NE(s, shell::GameSettings{});
        s.Save();
        EXPECT_EQ(shell::GameSettings::Load(), s);
        EXPECT_TRUE(f.log().Lines().empty());
    }
}

TEST(GameSettings, AStoredValueOutOfRangeFallsBackToItsDefaultWithOneLogLine) {
    struct Case {
        prefs::IntKey key;
        int stored;
    };
    const Case cases[] = {
        {prefs::kMasterVolume.key, 101},   {prefs::kMusicVolume.key, -5},
        {prefs::kEffectsVolume.key, 1000}, {prefs::kMuted.key, 2},
        {prefs::kFullScreen.key, -1},      {prefs::kFrameRateCap.key, 45},
        {prefs::kFrameRateCap.key, 500},   {prefs::kTouchControlSize.key, 10},
        {prefs::kWindowWidth.key, 100000}, {prefs::kResolutionScaleAuto.key, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " = " + std::to_string(c.stored));
        SceneFixture f;
        prefs::Set(c.key, c.stored);
        const shell::GameSettings s = shell::GameSettings::Load();
        EXPECT_EQ(s, shell::GameSettings{});
        EXPECT_EQ(f.log().Lines().size(), 1u);
        EXPECT_TRUE(f.log().Contains(c.key.name));
    }
}

// The hub with its settings screen, as a windowed run has it (the settings act: `live`).
struct Hub {
    // The fixture holds the engine that the two pointers below reach into, so they are good only
    // while it lives and the Menu scene stays loaded.
    SceneFixture f;
    shell::SettingsSystem* system = nullptr;
    shell::SettingsScreen* screen = nullptr;
    explicit Hub(bool live) {
        scenes::RegisterAll(f.engine());
        system = shell::SettingsSystem::Of(f.engine());
        // Set before the scene loads, so that anything the load applies already follows the chosen
        // mode.
        system->live = live;
        f.engine().LoadSceneNow("Menu");
        f.Step();
        screen = FindObjectOfType<shell::SettingsScreen>();
    }
};

TEST(SettingsScreen, ChangesActAtOnceAndReachTheStoreWhenItCloses) {
    Hub hub(true);
    ASSERT_TRUE(hub.system && hub.screen);
    Find("SettingsButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(hub.screen->isOpen());
    hub.screen->master->SetValue(40.f);
    hub.screen->music->SetValue(10.f);
    Find("MuteButton")->GetComponent<Button>()->Click();
    Find("FrameRateButton")->GetComponent<Button>()->Click();       // 60 -> 120
    Find("ResolutionScaleButton")->GetComponent<Button>()->Click(); // Auto -> Full
    EXPECT_FALSE(hub.system->current.resolutionScaleAuto);
    auto& audio = hub.f.engine().GetOrAddSystem<AudioSystem>();
    EXPECT_FLOAT_EQ(audio.masterVolume, 0.4f);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.1f);
    EXPECT_TRUE(audio.muted);
    EXPECT_EQ(hub.f.engine().time().targetFrameRate, 120);
    EXPECT_FALSE(prefs::Has(prefs::kMasterVolume.key)); // nothing stored while it is open

    Find("CloseSettingsButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(hub.screen->isOpen());
    EXPECT_EQ(prefs::Get(prefs::kMasterVolume.key), 40);
    EXPECT_EQ(prefs::Get(prefs::kMusicVolume.key), 10);
    EXPECT_EQ(prefs::Get(prefs::kMuted.key), 1);
    EXPECT_EQ(prefs::Get(prefs::kFrameRateCap.key), 120);
    EXPECT_EQ(prefs::Get(prefs::kResolutionScaleAuto.key), 0);
    const std::string& report = hub.f.engine().report().at("settings");
    EXPECT_NE(report.find("\"master_volume\":40"), std::string::npos) << report;
    EXPECT_NE(report.find("\"muted\":true"), std::string::npos) << report;
}

TEST(SettingsScreen, AHeadlessRunKeepsTheSoundAndFrameRateAsTheyAre) {
    Hub hub(false);
    // Taken before any change, so the test compares with whatever rate the engine had and needs no
    // fixed number.
    const int frameRate = hub.f.engine().time().targetFrameRate;
    hub.screen->Open();
    hub.screen->master->SetValue(5.f);
    hub.screen->NextFrameRateCap();
    hub.screen->Close();
    // The slider went to 5, which would be 0.05 in a live run; the volume staying at 1 shows that
    // nothing was applied.
    EXPECT_FLOAT_EQ(hub.f.engine().GetOrAddSystem<AudioSystem>().masterVolume, 1.f);
    EXPECT_EQ(hub.f.engine().time().targetFrameRate, frameRate);
    EXPECT_EQ(prefs::Get(prefs::kMasterVolume.key), 5); // still stored for the next windowed run
}

TEST(SettingsScreen, TouchControlsTakeTheChosenSizeAtOnceAndInTheNextScene) {
    SceneFixture f;
    prefs::Set(prefs::kTouchControlSize.key, 150);
    scenes::RegisterAll(f.engine());
    f.engine().LoadSceneNow("Harbour");
    auto* key = Find("AheadKey")->GetComponent<RectTransform>();
    const float built = key->sizeDelta.x * ReferenceScale();
    EXPECT_FLOAT_EQ(key->ScreenRect().size.x, built * 1.5f);
    auto* screen = FindObjectOfType<shell::SettingsScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Open();
    screen->touchSize->SetValue(60.f);
    EXPECT_FLOAT_EQ(key->ScreenRect().size.x, built * 0.6f);
    screen->Close();
    f.engine().LoadSceneNow("Harbour");
    EXPECT_FLOAT_EQ(Find("AheadKey")->GetComponent<RectTransform>()->ScreenRect().size.x, built * 0.6f);
}

TEST(HowToPlay, TheCardShowsByItselfOnlyOnTheModesFirstStartAndFromThePausePanel) {
    SceneFixture f;
    scenes::RegisterAll(f.engine());
    f.engine().LoadSceneNow("Harbour");
    f.Step();
    auto* card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isOpen());
    Find("CloseHowToPlayButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(card->isOpen());
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::HowToPlaySeenKey("Harbour")), 1);

    f.engine().LoadSceneNow("Harbour");
    f.Step(3);
    card = FindObjectOfType<shell::HowToPlayCard>();
    EXPECT_FALSE(card->isOpen());
    // Escape pauses; the pause panel opens the card and gets it back when it closes.
    f.input().KeyEvent(KeyCode::Escape, true);
    f.Step();
    f.input().KeyEvent(KeyCode::Escape, false);
    auto* pause = FindObjectOfType<shell::PauseMenu>();
    ASSERT_TRUE(pause && pause->paused());
    Find("HowToPlayButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(card->isOpen());
    EXPECT_FALSE(pause->panel->activeSelf());
    f.Step();
    // Escape closes the card, not the pause.
    f.input().KeyEvent(KeyCode::Escape, true);
    f.Step();
    f.input().KeyEvent(KeyCode::Escape, false);
    f.Step();
    EXPECT_FALSE(card->isOpen());
    EXPECT_TRUE(pause->panel->activeSelf());
    EXPECT_TRUE(pause->paused());
    Find("ResumeButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(Time::paused());
}

} // namespace
