// How the match statistics settle a restart: completed only once play is back in PLAYING,
// abandoned when the match stops or another restart is set up first.
#include <gtest/gtest.h>

#include "soccer/MatchStats.h"
#include "tests/support/SceneFixture.h"

using soccer::InGameState;
using soccer::MatchStats;
using Restart = soccer::MatchStats::Restart;

namespace {

int Of(const std::array<int, MatchStats::kRestartKinds>& counts, Restart r) {
    return counts[static_cast<size_t>(r)];
}

} // namespace

TEST(MatchStatsRestarts, ARestartCompletesOnlyWhenPlayResumes) {
    testing_support::SceneFixture f;
    MatchStats* stats = nullptr;
    f.Build([&](eng::Scene& scene) { stats = &scene.Spawn("Stats").Add<MatchStats>(); });
    stats->ObserveState(InGameState::PLAYING);

    // A throw-in, step by step: set up is not completed.
    stats->ObserveState(InGameState::THROW_BAND);
    stats->CountRestartStarted(Restart::ThrowIn);
    for (InGameState s : {InGameState::THROW_BAND_AIMING, InGameState::THROW_BAND_REMOVING,
                          InGameState::THROW_BAND_REMOVED}) {
        stats->ObserveState(s);
        EXPECT_EQ(Of(stats->restartsCompleted, Restart::ThrowIn), 0) << soccer::InGameStateName(s);
    }
    stats->ObserveState(InGameState::PLAYING);
    EXPECT_EQ(Of(stats->restartsStarted, Restart::ThrowIn), 1);
    EXPECT_EQ(Of(stats->restartsCompleted, Restart::ThrowIn), 1);
    stats->ObserveState(InGameState::GOAL); // nothing running: nothing to abandon
    stats->ObserveState(InGameState::PLAYING);
    EXPECT_EQ(Of(stats->restartsCompleted, Restart::ThrowIn), 1);

    // A corner cut short by the whistle.
    stats->ObserveState(InGameState::CORNER);
    stats->CountRestartStarted(Restart::Corner);
    stats->ObserveState(InGameState::CORNER_AIMING);
    stats->ObserveState(InGameState::MetaEnded);
    EXPECT_EQ(Of(stats->restartsCompleted, Restart::Corner), 0);
    EXPECT_EQ(Of(stats->restartsAbandoned, Restart::Corner), 1);

    // A goal kick replaced by a free kick before play resumed; the free kick is then taken.
    stats->ObserveState(InGameState::THROW_GATE);
    stats->CountRestartStarted(Restart::GoalKick);
    stats->ObserveState(InGameState::FAULT);
    stats->CountRestartStarted(Restart::FreeKick);
    stats->ObserveState(InGameState::CORNER_REMOVED);
    stats->ObserveState(InGameState::PLAYING);
    EXPECT_EQ(Of(stats->restartsAbandoned, Restart::GoalKick), 1);
    EXPECT_EQ(Of(stats->restartsCompleted, Restart::GoalKick), 0);
    EXPECT_EQ(Of(stats->restartsCompleted, Restart::FreeKick), 1);
    EXPECT_EQ(Of(stats->restartsAbandoned, Restart::FreeKick), 0);

    // The summary entries carry all three counts.
    const auto entries = stats->Entries();
    EXPECT_EQ(entries.at("restarts_abandoned"), R"({"free_kick":0,"throw_in":0,"corner":1,"goal_kick":1})");
    EXPECT_EQ(entries.at("restarts_completed"), R"({"free_kick":1,"throw_in":1,"corner":0,"goal_kick":0})");
}
