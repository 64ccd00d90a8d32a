// A headless match with no input at all: nobody taps the kick-off or continue buttons and nobody
// moves the human side, yet the match is played (the computer side attacks and scores) instead of
// waiting at the kick-off panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

using json = nlohmann::json;

TEST(HeadlessIdleMatch, ARunWithNoInputPlaysTheMatch) {
    const auto run =
        testing_support::RunGame("--headless --scene Match --seconds 140 --seed 4 --prefs :memory:");
    ASSERT_EQ(run.exitCode, 0) << run.line;
    const json summary = json::parse(run.line);
    ASSERT_EQ(summary.at("scene"), "Match") << run.line;
    EXPECT_EQ(summary.at("autoplay"), false);
    EXPECT_GE(summary.at("states").value("PLAYING", 0), 1) << "the match never left the kick-off";
    EXPECT_GT(summary.at("shots").at("computer").get<int>(), 0);
    EXPECT_GT(summary.at("score").at(1).get<int>(), 0) << "the computer side scores against nobody";
    EXPECT_EQ(summary.at("shots").at("human").get<int>(), 0) << "the human side got no input";
    EXPECT_EQ(summary.at("nonfinite_frames"), 0);
}
