// The flick-soccer tournament: the draw, the rounds and their opponents, the prize for the final,
// a loss ending the run, a draw replaying the round, and a round played through the chart and the
// match scene with the computer harder each round.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/TournamentScreen.h"
#include "kits/FlickGameController.h"
#include "kits/FlickOpponent.h"
#include "kits/FlickTournament.h"
#include "scenes/Scenes.h"
#include "tests/support/SceneFixture.h"

using kits::FlickTournament;
using testing_support::SceneFixture;
using Outcome = kits::FlickTournament::Outcome;

TEST(FlickTournamentRules, StagesPrizeLossAndReplay) {
    SceneFixture f(1.f / 60.f, 9);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt("PlayerMoney", 40);
    FlickTournament::StartRun(5, 32);
    const auto teams = FlickTournament::Teams();
    EXPECT_EQ(teams[0], 5);
    EXPECT_EQ(std::set<int>(teams.begin(), teams.end()).size(), 8u) << "eight different teams";
    EXPECT_EQ(FlickTournament::Level(), 1);
    EXPECT_EQ(FlickTournament::NextOpponent(), teams[1]);
    EXPECT_EQ(FlickTournament::ApplyResult(), Outcome::NothingPending);

    struct Round {
        int mine, theirs;
        Outcome outcome;
        int level;
    } rounds[] = {
        {2, 1, Outcome::Playing, 2},  // quarter-final won
        {1, 1, Outcome::Playing, 2},  // semi-final drawn: replayed
        {3, 0, Outcome::Playing, 3},  // semi-final won
        {1, 0, Outcome::Champion, 0}, // the final: the prize, and the run is over
    };
    for (const Round& r : rounds) {
        const int opponent = FlickTournament::NextOpponent();
        EXPECT_NE(opponent, 5);
        FlickTournament::RecordMatch(r.mine, r.theirs);
        EXPECT_EQ(FlickTournament::ApplyResult(), r.outcome);
        EXPECT_EQ(FlickTournament::ApplyResult(), Outcome::NothingPending) << "applied once";
        EXPECT_EQ(FlickTournament::Level(), r.level);
    }
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 40 + FlickTournament::kPrize);
    EXPECT_EQ(FlickTournament::Survivor(4, 0), 5); // the champion on the chart
    EXPECT_FALSE(eng::PlayerPrefs::Store().IsDirty());

    // A loss ends the next run at once, with no prize.
    FlickTournament::StartRun(5, 32);
    FlickTournament::RecordMatch(0, 2);
    EXPECT_EQ(FlickTournament::ApplyResult(), Outcome::KnockedOut);
    EXPECT_EQ(FlickTournament::Level(), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 40 + FlickTournament::kPrize);
    EXPECT_NE(FlickTournament::Survivor(2, 0), 5);
    // Outside a run a match records nothing.
    FlickTournament::RecordMatch(3, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(FlickTournament::kResult), 0);
}

TEST(FlickTournamentRules, ThePrizeAtTheTopOfTheWalletKeepsItThere) {
    SceneFixture f(1.f / 60.f, 9);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt("PlayerMoney", std::numeric_limits<std::int32_t>::max() - 1);
    FlickTournament::StartRun(5, 32);
    for (int round = 0; round < 3; ++round) {
        FlickTournament::RecordMatch(1, 0);
        FlickTournament::ApplyResult();
    }
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), std::numeric_limits<std::int32_t>::max());
}

TEST(FlickTournamentRules, ARoundIsPlayedFromTheChartAndReportsBackToIt) {
    SceneFixture f;
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    scenes::RegisterAll(f.engine());
    eng::PlayerPrefs::SetInt("IsTournament", 1);
    eng::PlayerPrefs::SetInt("PlayerFlag", 7);
    ASSERT_TRUE(f.engine().LoadSceneNow("Tournament-cx"));
    f.Step();
    ASSERT_EQ(FlickTournament::Level(), 1);
    const int opponent = FlickTournament::NextOpponent();
    EXPECT_EQ(eng::Find("Headline")->GetComponent<eng::TextMesh>()->text,
              "QUARTER-FINAL: TEAM " + std::to_string(opponent));
    EXPECT_EQ(eng::Find("Slot1-0")->GetComponent<eng::TextMesh>()->text, "TEAM 7");
    EXPECT_EQ(eng::Find("Slot2-0")->GetComponent<eng::TextMesh>()->text, "?");

    for (int round = 1; round <= 2; ++round) {
        const eng::Vector3 s =
            eng::Camera::main()->WorldToScreenPoint(eng::Find("Btn-Play")->transform().position());
        f.input().PointerMove({s.x, s.y});
        f.input().PointerButton(0, true);
        f.Step();
        f.input().PointerButton(0, false);
        f.StepSeconds(0.6f);
        ASSERT_EQ(f.engine().ActiveSceneName(), "Soccer1");
        EXPECT_EQ(eng::PlayerPrefs::GetInt("OpponentFlag"), FlickTournament::NextOpponent());
        // The computer plays harder each round.
        EXPECT_EQ(eng::FindObjectOfType<kits::FlickOpponent>()->strength, round - 1);
        auto* flow = kits::FlickGameController::Find();
        flow->playerGoals = 2;
        flow->EndGame();
        eng::Find("ContinueButton")->GetComponent<eng::Button>()->Click();
        f.Step(2);
        ASSERT_EQ(f.engine().ActiveSceneName(), "Tournament-cx");
        EXPECT_EQ(FlickTournament::Level(), round + 1);
    }
    EXPECT_EQ(eng::Find("Headline")->GetComponent<eng::TextMesh>()->text.rfind("FINAL: TEAM ", 0), 0u);
    EXPECT_EQ(eng::Find("Slot3-0")->GetComponent<eng::TextMesh>()->text, "TEAM 7");
}
