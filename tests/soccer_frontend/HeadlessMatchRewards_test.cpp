// Whole matches played headless to the menu, on seeds the human side wins, draws and loses: the
// profile in the store holds the rewards this test works out from the score (a lead at half time
// and a win at full time each give one set), and the summary keeps the whole match's statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/support/GameProcess.h"

namespace {

using nlohmann::json;

struct Profile {
    int wins, level, experience, money;
};
constexpr Profile kBefore{2, 3, 50, 4000};

// One set of win rewards for `goals` human goals: a win, a level, 10 experience a goal, 5000 money.
Profile Rewarded(Profile p, int goals) {
    return {p.wins + 1, p.level + 1, p.experience + 10 * goals, p.money + 5000};
}

void WriteStore(const std::string& path) {
    auto store = eng::PrefsStore::OpenFile(path);
    ASSERT_FALSE(store->IsReadOnly());
    store->SetInt("PlayerBaseInfo", 1);
    store->SetInt("wins", kBefore.wins);
    store->SetInt("level", kBefore.level);
    store->SetInt("experience", kBefore.experience);
    store->SetInt("money", kBefore.money);
    store->SetInt("ChosenTime", 0); // the shortest match
    ASSERT_TRUE(store->Commit());
}

} // namespace

TEST(HeadlessMatchRewards, TheProfileHoldsTheRewardsTheScoreEarns) {
    struct Case {
        int seed;
        const char* outcome; // what the seed does, checked below so a changed seed is noticed
    } cases[] = {{1, "win"}, {2, "draw"}, {3, "loss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("seed ") + std::to_string(c.seed));
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("match-rewards-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed) + ".db"))
                .string();
        WriteStore(path);
        const auto run =
            testing_support::RunGame("--headless --scene Match --autoplay --seconds 480 --seed " +
                                     std::to_string(c.seed) + " --prefs '" + path + "'");
        ASSERT_EQ(run.exitCode, 0) << run.line;
        ASSERT_TRUE(json::accept(run.line)) << run.line;
        const json summary = json::parse(run.line);
        ASSERT_EQ(summary.at("scene"), "SoccerMenu") << run.line;
        ASSERT_TRUE(summary.contains("last_match")) << run.line;
        const json& match = summary.at("last_match");

        const int human = match.at("score").at(0), computer = match.at("score").at(1);
        EXPECT_EQ(std::string(human > computer ? "win" : human == computer ? "draw" : "loss"), c.outcome);
        // The presenter's result agrees with the flow's score.
        EXPECT_EQ(summary.at("match_result").at("score"), match.at("score"));
        ASSERT_TRUE(match.contains("half_time_score")) << match.dump();
        const int humanAtHalf = match.at("half_time_score").at(0),
                  computerAtHalf = match.at("half_time_score").at(1);
        EXPECT_LE(humanAtHalf, human);
        EXPECT_LE(computerAtHalf, computer);

        Profile expected = kBefore;
        if (humanAtHalf > computerAtHalf) expected = Rewarded(expected, humanAtHalf);
        if (human > computer) expected = Rewarded(expected, human);
        {
            auto store = eng::PrefsStore::OpenFile(path);
            EXPECT_EQ(store->GetInt("wins"), expected.wins);
            EXPECT_EQ(store->GetInt("level"), expected.level);
            EXPECT_EQ(store->GetInt("experience"), expected.experience);
            EXPECT_EQ(store->GetInt("money"), expected.money);
            EXPECT_EQ(store->GetInt("EufaWonLastMatch"), human > computer ? 1 : 0);
        }
        // The whole match is in the summary: every restart set up either handed play back or
        // was abandoned (at most one can still be running when the scene is left), and both
        // halves were played out.
        for (const char* kind : {"free_kick", "throw_in", "corner", "goal_kick"}) {
            SCOPED_TRACE(kind);
            const int started = match.at("restarts").at(kind);
            const int settled = match.at("restarts_completed").at(kind).get<int>() +
                                match.at("restarts_abandoned").at(kind).get<int>();
            EXPECT_LE(settled, started);
            EXPECT_GE(settled, started - 1);
        }
        EXPECT_EQ(match.at("states").at("MetaEnded"), 2);
        EXPECT_EQ(match.at("nonfinite_frames"), 0);
        for (const char* counted : {"passes", "shots", "tackles", "duels_won", "keeper_catches", "goals"})
            EXPECT_TRUE(match.contains(counted)) << counted;
        EXPECT_EQ(match.at("goals").at("human"), human);
        std::filesystem::remove(path);
        for (const char* suffix : {"-wal", "-shm", ".lock"})
            std::filesystem::remove(path + suffix);
    }
}
