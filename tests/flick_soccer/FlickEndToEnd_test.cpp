// Whole flick matches and shoot-outs, headless: the autoplayer against the computer to the final
// whistle, a match with nobody at the controls, a whole shoot-out, and the same line for the same
// seed from the game executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/FlickSoccer.h"
#include "kits/FlickGameController.h"
#include "kits/FlickOpponent.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneFixture.h"

using testing_support::JsonField;
using testing_support::SceneFixture;

namespace {

struct FlickRun {
    std::map<std::string, std::string> report;
    bool winnerPanel = false;
    int money = 0, wins = 0;
};

FlickRun Play(const char* scene, unsigned seed, float seconds, bool autoplay, int strength = 1) {
    FlickRun run;
    SceneFixture f(1.f / 60.f, seed);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt(flick::ConfigController::kStrengthKey, strength);
    // A returning player (the first-start card waits for a tap: the screens' tests cover it).
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1);
    f.engine().settings().autoplay = autoplay;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow(scene));
    f.StepSeconds(seconds);
    eng::GameObject* panel = f.scene().FindIncludingInactive("WinnerPanel");
    run.winnerPanel = panel && panel->activeSelf();
    f.engine().Shutdown(); // the run's end writes the summary, as the headless runner's does
    run.report = f.engine().report();
    run.money = eng::PlayerPrefs::GetInt("PlayerMoney");
    run.wins = eng::PlayerPrefs::GetInt("PlayerWins");
    return run;
}

int Launches(const std::string& launches, const std::string& tag) {
    return std::stoi(JsonField("{" + launches.substr(1), tag));
}

} // namespace

TEST(FlickEndToEnd, AFiveMinuteMatchAgainstTheComputerEndsWithAWinnerPanelAndRepeats) {
    int goals = 0;
    for (unsigned seed : {2u, 5u}) {
        const FlickRun a = Play("Soccer1", seed, 320.f, true);
        EXPECT_EQ(a.report.at("finished"), "true") << seed;
        EXPECT_TRUE(a.winnerPanel);
        EXPECT_GT(Launches(a.report.at("launches"), "Player"), 10);
        EXPECT_GT(Launches(a.report.at("launches"), "Opponent"), 10);
        EXPECT_EQ(a.report.at("nonfinite_frames"), "0");
        goals += std::stoi(a.report.at("goals_by_launch"));
        // The reward follows the score: 100 and a win, 25 for a draw, nothing for a loss.
        const auto score = nlohmann::json::parse(a.report.at("score"));
        const int mine = score.at(0), theirs = score.at(1);
        const char* winner = mine > theirs ? "\"Player\"" : mine == theirs ? "\"draw\"" : "\"Opponent\"";
        EXPECT_EQ(a.report.at("winner"), winner) << a.report.at("score");
        EXPECT_EQ(a.money, mine > theirs ? 100 : mine == theirs ? 25 : 0) << a.report.at("score");
        EXPECT_EQ(a.wins, mine > theirs ? 1 : 0);
        if (seed == 2u) {
            const FlickRun b = Play("Soccer1", seed, 320.f, true);
            EXPECT_EQ(a.report, b.report);
        }
    }
    EXPECT_GT(goals, 0);
}

// Full time pays by the score: a level score is a draw (25 coins, no win), whichever side scored.
TEST(FlickMatch, FullTimePaysWhatTheScoreEarns) {
    struct Case {
        int mine, theirs;
        const char* winner;
        int money, wins;
    } cases[] = {
        {0, 0, "\"draw\"", 25, 0},    {2, 2, "\"draw\"", 25, 0},    {1, 0, "\"Player\"", 100, 1},
        {0, 1, "\"Opponent\"", 0, 0}, {3, 4, "\"Opponent\"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + "-" + std::to_string(c.theirs));
        SceneFixture f;
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // a returning player
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("Soccer1"));
        f.Step();
        eng::FindObjectOfType<kits::FlickOpponent>()->thinkSeconds = 1000.f; // nobody shoots
        f.StepSeconds(1.2f);
        auto* flow = kits::FlickGameController::Find();
        ASSERT_NE(flow, nullptr);
        flow->playerGoals = c.mine;
        flow->otherGoals = c.theirs;
        flow->clockLeft = 0.1f;
        f.StepSeconds(1.f);
        flow->ReportSummary();
        EXPECT_EQ(f.engine().report()["finished"], "true");
        EXPECT_EQ(f.engine().report()["winner"], c.winner);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), c.money);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerWins"), c.wins);
    }
}

TEST(FlickEndToEnd, WithNobodyAtTheControlsTheMatchGoesOnToTheEnd) {
    const FlickRun a = Play("Soccer1", 3, 320.f, false);
    EXPECT_EQ(a.report.at("finished"), "true");
    EXPECT_EQ(Launches(a.report.at("launches"), "Player"), 0);
    EXPECT_GT(Launches(a.report.at("launches"), "Opponent"), 5);
    EXPECT_GT(std::stoi(a.report.at("turns")), 10);
}

// The shoot-out ends once it is decided: at most five kicks a side here (seed 4 has no sudden
// death), at least three each, and every kick counted once.
TEST(FlickEndToEnd, AWholeShootOutFinishesWithinFiveKicksASide) {
    const FlickRun a = Play("Penalty-cx", 4, 120.f, true);
    EXPECT_EQ(a.report.at("finished"), "true");
    const int round = std::stoi(a.report.at("penalty_round"));
    EXPECT_GE(round, 7);
    EXPECT_LE(round, 11);
    const std::string results = a.report.at("results");
    EXPECT_EQ(std::count(results.begin(), results.end(), ','), round - 1 - 1) << results; // kicks - 1 commas
    EXPECT_TRUE(a.winnerPanel);
}

TEST(FlickEndToEnd, TheGameExecutablePrintsTheSameLineForTheSameSeed) {
    const std::string args = "--headless --scene Soccer1 --autoplay --seconds 330 --seed 7 --prefs :memory:";
    const auto a = testing_support::RunGame(args);
    const auto b = testing_support::RunGame(args);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(JsonField(a.line, "finished"), "true");
    EXPECT_NE(JsonField(a.line, "score"), "");
}

// The computer side against the autoplayer's simple rule (strike through the ball at the middle
// of the goal) over ten seeded matches: it wins more than it loses and scores more than it lets in.
TEST(FlickEndToEnd, TheComputerSideBeatsTheSimpleRuleOverTenMatches) {
    int wins = 0, losses = 0, goalsFor = 0, goalsAgainst = 0;
    double wallShare = 0.0; // the share of turns that end with the ball by a wall
    for (int seed = 1; seed <= 10; ++seed) {
        const auto run =
            testing_support::RunGame("--headless --scene Soccer1 --autoplay --seconds 330 --seed " +
                                     std::to_string(seed) + " --prefs :memory:");
        ASSERT_EQ(run.exitCode, 0) << run.line;
        const size_t at = run.line.find("\"score\":[");
        ASSERT_NE(at, std::string::npos) << run.line;
        const std::string score = run.line.substr(at + 9); // player, computer]...
        const int player = std::stoi(score);
        const int computer = std::stoi(score.substr(score.find(',') + 1));
        goalsFor += computer;
        goalsAgainst += player;
        wallShare += std::stod(JsonField(run.line, "wall_share"));
        wins += computer > player;
        losses += computer < player;
    }
    EXPECT_GE(wins, 5) << goalsFor << "-" << goalsAgainst;
    EXPECT_GT(wins, 2 * losses);
    EXPECT_GT(goalsFor, goalsAgainst);
    EXPECT_LT(wallShare / 10.0, 0.4);
}

// The strength chosen in the set-up: the autoplayer's simple rule wins most of ten matches against
// the easy computer and loses most against the hard one.
TEST(FlickEndToEnd, TheSimpleRuleBeatsTheEasyComputerAndLosesToTheHardOne) {
    for (int strength : {0, 2}) {
        int wins = 0, losses = 0;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            const FlickRun a = Play("Soccer1", seed, 330.f, true, strength);
            EXPECT_EQ(a.report.at("strength"), std::to_string(strength));
            wins += a.report.at("winner") == "\"Player\"";
            losses += a.report.at("winner") == "\"Opponent\"";
        }
        if (strength == 0)
            EXPECT_GT(wins, 5) << losses;
        else
            EXPECT_GT(losses, 5) << wins;
    }
}

// The screen autoplayer from the flick menu: the set-up, a match, the menu, a shoot-out with goals
// in it, the shop and a formation bought with the winnings, all by pointer.
TEST(FlickEndToEnd, TheScreenAutoplayerTapsFromTheMenuThroughAMatchAndAShootOut) {
    const auto run = testing_support::RunGame(
        "--headless --scene Menu-cx --autoplay --seconds 470 --seed 1 --prefs :memory:");
    ASSERT_EQ(run.exitCode, 0) << run.line;
    EXPECT_EQ(JsonField(run.line, "scene"), "\"Menu-cx\"");
    EXPECT_NE(
        run.line.find(
            R"("scenes_visited":["Menu-cx","Config-cx","Soccer1","Menu-cx","Penalty-cx","Menu-cx","Shop-cx",)"
            R"("ShopFormation-cx","Shop-cx","Menu-cx"])"),
        std::string::npos)
        << run.line;
    // Five kicks each, and sudden-death pairs while level: the round after the last kick is odd.
    const int round = std::stoi(JsonField(run.line, "penalty_round"));
    EXPECT_GE(round, 11);
    EXPECT_EQ(round % 2, 1);
    EXPECT_GE(std::stoi(JsonField(run.line, "player_wins")), 0);
    EXPECT_GE(std::stoi(JsonField(run.line, "player_money")), 0);
}
