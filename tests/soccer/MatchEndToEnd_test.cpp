// The whole match scene played by the autoplayer, headless: five minutes of game time reach open
// play with passes, shots and tackles by both sides, every position stays finite, and a second
// run with the same seed repeats the first exactly. The game executable's summary line repeats too.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "scenes/Scenes.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchAutoplayer.h"
#include "soccer/MatchStats.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

namespace {

struct MatchRun {
    std::map<std::string, std::string> report;
    std::array<MatchStats::PerSide, 2> sides{};
    std::int64_t nonFiniteFrames = 0;
    bool reachedPlay = false;
    int taps = 0;
};

MatchRun PlayMatch(unsigned seed, float seconds) {
    MatchRun run;
    SceneFixture f(1.f / 60.f, seed);
    f.engine().settings().autoplay = true;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    auto* flow = FindObjectOfType<InGameState_Script>();
    auto* stats = FindObjectOfType<MatchStats>();
    auto* autoplayer = FindObjectOfType<MatchAutoplayer>();
    if (!flow || !stats || !autoplayer) {
        ADD_FAILURE() << "the match scene lacks its flow, stats or autoplayer";
        return run;
    }
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 0; i < frames; ++i) {
        f.Step();
        run.reachedPlay = run.reachedPlay || flow->state == InGameState::PLAYING;
    }
    stats->WriteReport();
    run.report = f.engine().report();
    run.sides = stats->sides;
    run.nonFiniteFrames = stats->nonFiniteFrames;
    run.taps = autoplayer->taps();
    return run;
}

} // namespace

TEST(MatchEndToEnd, FiveMinutesOfAutoplayPlayTheMatchAndRepeatExactly) {
    // The computer side passes only now and then (a few times in five minutes); this seed
    // gives it passes, shots and tackles.
    const MatchRun a = PlayMatch(2, 300.f);
    EXPECT_TRUE(a.reachedPlay);
    EXPECT_EQ(a.nonFiniteFrames, 0);
    EXPECT_GT(a.taps, 0);
    for (Side side : {Side::Human, Side::Computer}) {
        const auto& s = a.sides[static_cast<size_t>(side)];
        SCOPED_TRACE(side == Side::Human ? "human side" : "computer side");
        EXPECT_GT(s.passes, 0);
        EXPECT_GT(s.shots, 0);
        EXPECT_GT(s.tackles, 0);
    }
    // The score line agrees with the goals counted by side.
    {
        const std::string& score = a.report.at("score"); // "[human,computer]"
        const size_t comma = score.find(',');
        ASSERT_NE(comma, std::string::npos) << score;
        const std::string goals = "{\"human\":" + score.substr(1, comma - 1) +
                                  ",\"computer\":" + score.substr(comma + 1, score.size() - comma - 2) + "}";
        EXPECT_EQ(a.report.at("goals"), goals);
    }
    EXPECT_NE(a.report.at("states").find("\"PLAYING\":"), std::string::npos) << a.report.at("states");

    const MatchRun b = PlayMatch(2, 300.f);
    EXPECT_EQ(a.report, b.report);
}

TEST(MatchEndToEnd, TheHeadlessSummaryLineRepeatsForTheSameSeed) {
    auto game = [](const std::string& args) { return testing_support::RunGame(args).line; };
    const std::string args = "--headless --scene Match --autoplay --seconds 60 --seed 5 --prefs :memory:";
    const std::string first = game(args);
    EXPECT_EQ(first, game(args));
    for (const char* key : {"\"score\":", "\"states\":", "\"passes\":", "\"shots\":", "\"tackles\":",
                            "\"duels_won\":", "\"ball\":", "\"autoplay\":true"})
        EXPECT_NE(first.find(key), std::string::npos) << key << " missing from " << first;
}
