// The bubble shooter: three or more touching alike pop and two do not; bubbles left hanging from
// nothing fall while those held from the ceiling by another path stay; a flight bounces off the
// side walls at the angle it came in and settles in a free cell that hangs; a pushed row keeps
// every bubble where it was on screen, and reaching the last row loses. In the scene a drag and
// release shoots; the autoplayer plays on the same way for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/shootingbubble/BubbleBoard.h"
#include "minigames/shootingbubble/BubbleGrid.h"
#include "shell/PrefsKeys.h"
#include "tests/minigames/MiniGameRig.h"
#include "tests/support/GameProcess.h"

using namespace eng;
using namespace minigames::shootingbubble;
using minigame_tests::Rig;

namespace {
BubbleGrid Grid(std::initializer_list<std::pair<Cell, int>> bubbles) {
    BubbleGrid g;
    for (auto& [cell, colour] : bubbles)
        g.Set(cell, colour);
    return g;
}
} // namespace

TEST(BubbleRules, ThreeAlikePopAndWhatHungFromThemFalls) {
    // Row 0: R R . B ; row 1 (shifted right) hangs a green from (0,1) and (0,2).
    BubbleGrid g = Grid({{{0, 0}, 1}, {{0, 1}, 1}, {{0, 3}, 2}, {{1, 1}, 3}, {{2, 1}, 3}});
    Outcome pair = BubbleGrid(g).Place({0, 2}, 2); // a blue beside the blue: two, no pop
    EXPECT_EQ(pair.popped, 0);
    EXPECT_EQ(pair.fell, 0);

    Outcome o = g.Place({0, 2}, 1); // a third red: row 0 reds pop
    EXPECT_EQ(o.popped, 3);
    // The greens hung from (0,1) and (0,2) only: they fall. The blue on the ceiling stays.
    EXPECT_EQ(o.fell, 2);
    EXPECT_EQ(g.at(1, 1), 0);
    EXPECT_EQ(g.at(2, 1), 0);
    EXPECT_EQ(g.at(0, 3), 2);
    EXPECT_EQ(g.Count(), 1);
}

TEST(BubbleRules, ABubbleHeldByAnotherPathStaysWhenItsNeighbourPops) {
    // A chain from (0,5) down to (2,4) also touches the reds at (1,3)/(1,4); popping the reds
    // leaves the chain hanging from the ceiling.
    BubbleGrid g = Grid({{{0, 5}, 4}, {{1, 4}, 4}, {{2, 4}, 4}, {{1, 3}, 1}, {{2, 3}, 1}});
    Outcome o = g.Place({3, 3}, 1);
    EXPECT_EQ(o.popped, 3);
    EXPECT_EQ(o.fell, 0);
    EXPECT_EQ(g.Count(), 3);
    EXPECT_TRUE(g.Unattached().empty());
}

TEST(BubbleRules, AFlightBouncesOffTheWallsAndSettlesInAFreeHangingCell) {
    BubbleGrid g = BubbleGrid::Filled(3, 7);
    const Vector2 from{kWidth * 0.5f, kRows * kRowHeight + 1.2f};
    const Vector2 dir{-std::cos(30.f * kDeg2Rad), -std::sin(30.f * kDeg2Rad)}; // up and to the left
    auto path = g.Trace(from, dir);
    ASSERT_GE(path.size(), 3u) << "start, a bounce, the stop";
    EXPECT_NEAR(path[1].x, 0.5f, 1e-4f);
    // Mirrored after the bounce: the second leg climbs as steeply as the first.
    Vector2 a = path[1] - path[0], b = path[2] - path[1];
    EXPECT_NEAR(std::atan2(-a.y, -a.x), std::atan2(-b.y, b.x), 0.05f);
    Cell c = g.Settle(path.back());
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(g.at(c), 0);
    bool touches = c.row == 0;
    for (Cell n : g.Neighbours(c))
        touches = touches || g.at(n) != 0;
    EXPECT_TRUE(touches);
    // Straight up, flat and downward aims go nowhere but up.
    EXPECT_EQ(g.Trace(from, {1.f, 0.f}).size(), 1u);
    EXPECT_EQ(g.Trace(from, {0.f, 1.f}).size(), 1u);
    EXPECT_EQ(g.Trace(from, {std::nanf(""), -1.f}).size(), 1u);
}

TEST(BubbleRules, APushedRowKeepsEveryBubbleInPlaceOnScreenAndTheLastRowLoses) {
    BubbleGrid g = Grid({{{0, 2}, 1}, {{1, 2}, 2}});
    Vector2 before = g.Centre({1, 2});
    std::array<int, kCols> row{};
    row.fill(3);
    EXPECT_FALSE(g.PushRow(row));
    EXPECT_EQ(g.at(2, 2), 2);
    EXPECT_NEAR(g.Centre({2, 2}).x, before.x, 1e-5f);
    EXPECT_EQ(g.at(0, 0), 3);

    BubbleGrid low = Grid({{{kRows - 2, 4}, 1}});
    EXPECT_TRUE(low.PushRow(row));
    BubbleGrid chain;
    for (int r = 0; r < kRows - 1; ++r)
        chain.Set({r, 0}, 1 + (r % 2));
    EXPECT_TRUE(chain.Place({kRows - 1, 0}, 3).lost);
}

TEST(ShootingBubbleScene, ADragAndReleaseShootsAndTheBubbleSettles) {
    Rig rig("ShootingBubble");
    auto* board = FindObjectOfType<BubbleBoard>();
    ASSERT_NE(board, nullptr);
    const int before = board->grid().Count();
    Vector2 aim = board->ToScreen(board->Launcher() + Vector2(0.5f, -5.f));
    rig.Drag(aim + Vector2(-40.f, 0.f), aim);
    EXPECT_TRUE(board->inFlight() || board->shots() == 1);
    rig.Step(60);
    EXPECT_EQ(board->shots(), 1);
    EXPECT_EQ(rig.Field("shots"), "1");
    const int after = board->grid().Count();
    EXPECT_TRUE(after == before + 1 || after < before) << "it settled, or popped a group";
    // A release aimed below the horizon shoots nothing.
    rig.Drag(aim, board->ToScreen(board->Launcher() + Vector2(4.f, 0.5f)));
    rig.Step(60);
    EXPECT_EQ(board->shots(), 1);
}

TEST(ShootingBubbleEndToEnd, TheAutoplayerPopsBubblesAndRepeatsItselfWhileNoInputShootsNothing) {
    auto played = minigame_tests::RunFor("ShootingBubble", true, 60 * 90);
    EXPECT_GE(std::stoi(played["shots"]), 30);
    EXPECT_GE(std::stoi(played["score"]), 300);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    EXPECT_EQ(played, minigame_tests::RunFor("ShootingBubble", true, 60 * 90));

    auto idle = minigame_tests::RunFor("ShootingBubble", false, 600);
    EXPECT_EQ(idle.count("shots"), 0u);
    EXPECT_EQ(idle["finished"], "false");
}

TEST(ShootingBubbleScene, LeavingMidRoundKeepsTheScoreAsTheBest) {
    Rig rig("ShootingBubble", true);
    rig.Step(60 * 30);
    const int score = std::stoi(rig.Field("score"));
    ASSERT_GT(score, 0);
    rig.Leave();
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kShootingBubbleBest), score);
}

// The round has levels and an end: an hour of the autoplayer climbs past the first level and
// finishes (it used to shoot on for thousands of shots in one endless round).
TEST(ShootingBubbleEndToEnd, TheGameClimbsLevelsAndComesToAnEnd) {
    const auto run = testing_support::RunGame(
        "--headless --scene ShootingBubble --autoplay --seconds 3600 --seed 2 --prefs :memory:");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(testing_support::JsonField(run.line, "finished"), "true");
    EXPECT_GE(std::stoi(testing_support::JsonField(run.line, "level")), 2);
    EXPECT_LT(std::stoi(testing_support::JsonField(run.line, "shots")), 1000);
}
