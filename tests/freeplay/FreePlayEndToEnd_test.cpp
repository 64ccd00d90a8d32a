// The whole world headless: the tour autoplayer walks, drives, flies, shops, shoots and is
// chased, and a second run with the same seed repeats it exactly; with nobody at the controls the
// world goes on by itself; keys alone take the character into a car. The game executable's
// summary line repeats too.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayAutoplayer.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayStats.h"
#include "minigames/Catalogue.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "tests/freeplay/FreePlayWorld.h"
#include "tests/support/GameProcess.h"

using namespace eng;
using freeplay::FreePlayAutoplayer;
using freeplay::FreePlayManager;
using freeplay_tests::FreePlayWorld;

namespace {

struct Tour {
    std::map<std::string, std::string> report;
    FreePlayAutoplayer::Step reached = FreePlayAutoplayer::Step::PickLook;
    int givenUp = 0;
    std::string lastPosition;
    bool cardOpen = false; // the how-to-play card of the first start, at the end
};

Tour RunTour(unsigned seed, float seconds, bool autoplay = true) {
    Tour t;
    FreePlayWorld w(autoplay, seed, true); // a new player's store: the how-to-play card shows
    w.fixture.StepSeconds(seconds);
    if (auto* a = FindObjectOfType<FreePlayAutoplayer>()) {
        t.reached = a->step();
        t.givenUp = a->stepsGivenUp();
    }
    if (auto* card = FindObjectOfType<shell::HowToPlayCard>()) t.cardOpen = card->isOpen();
    if (auto* stats = FindObjectOfType<freeplay::FreePlayStats>()) stats->WriteReport();
    t.report = w.fixture.engine().report();
    const Vector3 p = w.character->transform().position();
    t.lastPosition = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    return t;
}

int Int(const Tour& t, const std::string& key) {
    auto it = t.report.find(key);
    return it == t.report.end() ? -1 : std::stoi(it->second);
}

} // namespace

TEST(FreePlayEndToEnd, TheTourVisitsEveryPartOfTheWorldAndRepeatsExactly) {
    const Tour a = RunTour(3, 130.f);
    EXPECT_EQ(a.reached, FreePlayAutoplayer::Step::Stroll);
    EXPECT_EQ(a.givenUp, 0);
    EXPECT_FALSE(a.cardOpen);             // "Got it", before the look
    EXPECT_GE(Int(a, "mode_changes"), 6); // car in and out, helicopter in and out, store in and out
    EXPECT_GT(Int(a, "shots"), 0);
    EXPECT_GT(Int(a, "hits"), 0);
    EXPECT_GE(Int(a, "reloads"), 1);
    EXPECT_EQ(a.report.at("weapons"), "[\"Hands\",\"Pistol\",\"AK\"]");
    // Two stars picked up bring the police, who hold a character that stands about: the level
    // goes back to none at each arrest, and each arrest is fined.
    EXPECT_GT(Int(a, "police_spawned"), 0);
    EXPECT_GT(std::stod(a.report.at("wanted_seconds")), 10.0);
    EXPECT_GE(Int(a, "police_alive_max"), 1);
    EXPECT_LE(Int(a, "police_alive_max"), FreePlayManager::kMostPoliceAlive);
    if (Int(a, "busted") == 0) EXPECT_GE(Int(a, "stars"), 1);
    EXPECT_GT(Int(a, "radio_track"), 0);
    EXPECT_EQ(Int(a, "money"), 4000 - 1500 - 500 * Int(a, "busted")); // first-start wallet, less the AK
    EXPECT_EQ(Int(a, "nonfinite_frames"), 0);

    const Tour b = RunTour(3, 130.f);
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(a.lastPosition, b.lastPosition);
}

TEST(FreePlayEndToEnd, WithNobodyAtTheControlsTheWorldGoesOn) {
    const Tour t = RunTour(1, 60.f, false);
    EXPECT_EQ(t.report.at("mode"), "\"foot\"");
    EXPECT_TRUE(t.cardOpen); // nobody closed it, and the world went on under it
    EXPECT_EQ(Int(t, "shots"), 0);
    EXPECT_EQ(Int(t, "police_spawned"), 0);
    EXPECT_EQ(Int(t, "nonfinite_frames"), 0);
    EXPECT_EQ(Int(t, "money"), 4000); // the game manager wrote the first-start profile
}

TEST(FreePlayEndToEnd, KeysAloneTakeTheCharacterIntoACarAndOut) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(
        w.WalkInto(car->transform().position(), [&] { return w.router->LastCarCollidedWith == car; }));
    // F presses the get-in button.
    w.Key(KeyCode::F, true);
    w.fixture.Step(2);
    w.Key(KeyCode::F, false);
    w.fixture.Step();
    EXPECT_STREQ(w.manager->ModeName(), "car");
    w.Key(KeyCode::F, true);
    w.fixture.Step(2);
    w.Key(KeyCode::F, false);
    w.fixture.Step();
    EXPECT_STREQ(w.manager->ModeName(), "foot");
}

TEST(FreePlayEndToEnd, TheGameExecutableRepeatsItsSummaryLine) {
    const std::string args = "--headless --scene FreePlay --autoplay --seconds 100 --seed 5 --prefs :memory:";
    const auto a = testing_support::RunGame(args);
    const auto b = testing_support::RunGame(args);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(testing_support::JsonField(a.line, "scene"), "\"FreePlay\"");
    EXPECT_EQ(testing_support::JsonField(a.line, "nonfinite_frames"), "0");
    // The AK was bought (and any arrest fined).
    const int busted = std::stoi(testing_support::JsonField(a.line, "busted"));
    EXPECT_EQ(testing_support::JsonField(a.line, "money"), std::to_string(2500 - 500 * busted));
}

// Every spot of the world with its real mini-game: walked into with the keys it opens its game,
// and the game's back key returns to the world beside that spot.
TEST(FreePlayEndToEnd, EverySpotOpensItsGameAndTheBackKeyReturnsBesideIt) {
    for (const minigames::MiniGameEntry& spot : minigames::Catalogue()) {
        const std::string scene(spot.scene);
        SCOPED_TRACE(scene);
        FreePlayWorld w;
        // A returning player: the game's first-start card would take the first Escape.
        eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(scene), 1);
        GameObject* ring = w.Object(std::string(spot.spot));
        ASSERT_NE(ring, nullptr);
        const Vector3 at = ring->transform().position();
        ASSERT_TRUE(w.WalkInto(
            at, [&] { return w.fixture.engine().ActiveSceneName() == scene; }, 40.f));
        w.fixture.StepSeconds(1.f);
        // The back key opens the game's pause panel; its "Leave game" goes back.
        w.Key(KeyCode::Escape, true);
        w.fixture.Step();
        w.Key(KeyCode::Escape, false);
        w.fixture.Step();
        GameObject* leave = w.fixture.scene().Find("LeaveButton");
        ASSERT_NE(leave, nullptr);
        leave->GetComponent<eng::Button>()->Click();
        for (int i = 0; i < 120 && w.fixture.engine().ActiveSceneName() != "FreePlay"; ++i)
            w.fixture.Step();
        ASSERT_EQ(w.fixture.engine().ActiveSceneName(), "FreePlay");
        w.fixture.Step();
        auto* router = FindObjectOfType<freeplay::FreePlayBehaviror>();
        ASSERT_NE(router, nullptr);
        Vector3 gap = router->transform().position() - at;
        gap.y = 0.f;
        EXPECT_LT(Magnitude(gap), 3.5f);
        EXPECT_GT(Magnitude(gap), 1.f);
        EXPECT_FALSE(FindObjectOfType<shell::PauseMenu>()->paused()); // the back key was the game's
    }
}

// Stepping onto a spot's glowing ring is enough: the game opens before the character reaches the
// block in its middle.
TEST(FreePlayEndToEnd, SteppingOntoARingOpensItsGame) {
    const minigames::MiniGameEntry& game = minigames::Catalogue()[2];
    FreePlayWorld w;
    GameObject* spot = w.Object(std::string(game.spot));
    ASSERT_NE(spot, nullptr);
    const Vector3 at = spot->transform().position();
    float gapAtOpen = 0.f;
    ASSERT_TRUE(w.WalkInto(
        at,
        [&] {
            Vector3 gap = w.character->transform().position() - at;
            gap.y = 0.f;
            gapAtOpen = Magnitude(gap);
            return w.fixture.engine().HasPendingLoad() ||
                   w.fixture.engine().ActiveSceneName() == std::string(game.scene);
        },
        40.f));
    // The block is 1.2 m across; the ring 3 m.
    EXPECT_GT(gapAtOpen, 1.2f);
    EXPECT_LT(gapAtOpen, 3.f);
}
