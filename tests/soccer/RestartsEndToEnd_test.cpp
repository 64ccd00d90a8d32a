// Fifteen minutes of game time of the whole match scene (a 25-minute match, so it is still on),
// played by the autoplayer headless: goals are counted on both the flow and the presenter, every
// restart that was set up is handed back to open play, keepers catch, nothing is stuck, and the
// same seed repeats the summary exactly.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer_frontend/MatchManager.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

namespace {

struct SoakRun {
    std::map<std::string, std::string> report;
    int goals[2] = {0, 0};          // the flow's score
    int presenterGoals[2] = {0, 0}; // the presenter's counts
    std::array<int, MatchStats::kRestartKinds> started{}, completed{};
    std::array<int, 2> catches{};
    float longestNonPlay = 0.f; // seconds: the longest stretch outside open play
    InGameState last = InGameState::KICK_OFF0;
};

SoakRun Play(unsigned seed) {
    SoakRun run;
    SceneFixture f(1.f / 60.f, seed);
    f.engine().settings().autoplay = true;
    shell::prefs::Set(shell::prefs::kChosenTime, 4);
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    auto* flow = FindObjectOfType<InGameState_Script>();
    auto* stats = FindObjectOfType<MatchStats>();
    auto* manager = FindObjectOfType<soccer_frontend::MatchManager>();
    if (!flow || !stats || !manager) {
        ADD_FAILURE() << "the match scene lacks its flow, stats or presenter";
        return run;
    }
    float outOfPlay = 0.f;
    for (int i = 0; i < 15 * 60 * 60; ++i) {
        f.Step();
        outOfPlay = flow->state == InGameState::PLAYING ? 0.f : outOfPlay + f.frameSeconds();
        if (outOfPlay > run.longestNonPlay) run.longestNonPlay = outOfPlay;
    }
    stats->WriteReport();
    run.report = f.engine().report();
    run.goals[0] = flow->score_eq1;
    run.goals[1] = flow->score_eq2;
    run.presenterGoals[0] = manager->Player1Goals;
    run.presenterGoals[1] = manager->Player2Goals;
    run.started = stats->restartsStarted;
    run.completed = stats->restartsCompleted;
    run.catches = stats->keeperCatches;
    run.last = flow->state;
    return run;
}

} // namespace

TEST(RestartsEndToEnd, FifteenMinutesSeeGoalsRestartsAndSavesWithNothingStuck) {
    const SoakRun a = Play(5);
    EXPECT_GT(a.goals[0] + a.goals[1], 0);
    EXPECT_EQ(a.presenterGoals[0], a.goals[0]);
    EXPECT_EQ(a.presenterGoals[1], a.goals[1]);
    EXPECT_EQ(a.report.at("score"),
              "[" + std::to_string(a.goals[0]) + "," + std::to_string(a.goals[1]) + "]");
    int restarts = 0;
    for (int k = 0; k < MatchStats::kRestartKinds; ++k) {
        SCOPED_TRACE("restart kind " + std::to_string(k));
        restarts += a.started[static_cast<size_t>(k)];
        // Every restart set up was taken, except at most one still running when the run ends.
        EXPECT_GE(a.completed[static_cast<size_t>(k)], a.started[static_cast<size_t>(k)] - 1);
        EXPECT_LE(a.completed[static_cast<size_t>(k)], a.started[static_cast<size_t>(k)]);
    }
    EXPECT_GT(restarts, 0);
    EXPECT_GT(a.started[static_cast<size_t>(MatchStats::Restart::GoalKick)], 0); // after every goal at least
    EXPECT_GT(a.catches[0] + a.catches[1], 0);
    // The half-time break (statistics panel) and a goal with its celebration are the longest waits.
    EXPECT_LT(a.longestNonPlay, 60.f);
    EXPECT_EQ(a.report.at("nonfinite_frames"), "0");
    for (const char* key : {"goals", "restarts", "restarts_completed", "keeper_catches"})
        EXPECT_TRUE(a.report.count(key)) << key;

    const SoakRun b = Play(5);
    EXPECT_EQ(a.report, b.report);
}
