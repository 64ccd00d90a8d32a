// The flick-soccer tournament: the draw, the rounds and their opponents, the prize for the final,
// a loss ending the run, a draw replaying the round, and a round played through the chart and the
// match scene with the computer harder each round.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/TeamsManager.h"
#include "flick_soccer/TournamentScreen.h"
#include "kits/FlickGameController.h"
#include "kits/FlickOpponent.h"
#include "kits/FlickTournament.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/support/GameProcess.h"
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
              "QUARTER-FINAL: " + flick::TeamsManager::Name(opponent));
    EXPECT_EQ(eng::Find("Slot1-0")->GetComponent<eng::TextMesh>()->text, flick::TeamsManager::Name(7));
    EXPECT_EQ(eng::Find("SlotFlag1-0")->GetComponent<eng::MeshRenderer>()->material().mainTexture,
              "FlickFlag7");
    EXPECT_FALSE(eng::Find("SlotFlag2-0")) << "no flag before the round is decided";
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
    EXPECT_EQ(eng::Find("Headline")
                  ->GetComponent<eng::TextMesh>()
                  ->text.rfind(flick::TeamsManager::Name(7) + " THROUGH! FINAL: ", 0),
              0u);
    EXPECT_EQ(eng::Find("Slot3-0")->GetComponent<eng::TextMesh>()->text, flick::TeamsManager::Name(7));
    // Every result so far, as it happened, on the chart and in the summary.
    const std::string results = eng::Find("Results")->GetComponent<eng::TextMesh>()->text;
    EXPECT_NE(results.find("QUARTER-FINAL  " + flick::TeamsManager::Name(7) + " 2 - 0"), std::string::npos)
        << results;
    EXPECT_NE(results.find("SEMI-FINAL"), std::string::npos) << results;
    EXPECT_NE(f.engine().report()["tournament"].find(R"("finished":false)"), std::string::npos);

    // The final ends level: golden goal plays on, and the first goal decides the cup.
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // no first-match card
    auto playFinal = [&](bool scored) {
        const eng::Vector3 s =
            eng::Camera::main()->WorldToScreenPoint(eng::Find("Btn-Play")->transform().position());
        f.input().PointerMove({s.x, s.y});
        f.input().PointerButton(0, true);
        f.Step();
        f.input().PointerButton(0, false);
        f.StepSeconds(0.6f);
        auto* flow = kits::FlickGameController::Find();
        if (!flow) return std::string();
        flow->clockLeft = 0.f;
        f.StepSeconds(4.f);
        EXPECT_TRUE(flow->goldenGoal);
        EXPECT_FALSE(flow->gameFinished) << "a level knockout match is not over at full time";
        EXPECT_EQ(eng::Find("ClockText")->GetComponent<eng::Text>()->text.rfind("GOLDEN ", 0), 0u);
        if (scored)
            flow->BallInGoal(false);
        else
            flow->clockLeft = 0.f; // no goal in the golden goal either: the round is replayed
        f.Step(2);
        if (!flow->gameFinished) return std::string("not finished");
        eng::Find("ContinueButton")->GetComponent<eng::Button>()->Click();
        f.Step(2);
        return eng::Find("Headline")->GetComponent<eng::TextMesh>()->text;
    };
    EXPECT_EQ(playFinal(false).rfind("LEVEL AFTER GOLDEN GOAL: REPLAY FINAL: ", 0), 0u);
    EXPECT_EQ(FlickTournament::Level(), 3);
    EXPECT_EQ(playFinal(true).rfind("CHAMPIONS!", 0), 0u);
}

// With --autoplay the chart plays its rounds through until the run ends, and the summary says how.
TEST(FlickTournamentRules, TheAutoplayerPlaysTheBracketThrough) {
    const auto run = testing_support::RunGame(
        "--headless --scene Tournament-cx --autoplay --seconds 3000 --seed 1 --prefs :memory:");
    ASSERT_EQ(run.exitCode, 0) << run.line;
    EXPECT_NE(run.line.find(R"("tournament":{"finished":true,"winner":)"), std::string::npos) << run.line;
    EXPECT_NE(run.line.find(R"("results":[{"round":1,)"), std::string::npos) << run.line;
}
