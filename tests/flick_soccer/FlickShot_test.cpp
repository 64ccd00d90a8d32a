// The flick shot on a real board through pointer events: a launch moves the unit away from the
// drag and hands the turn over, the drag visuals follow the pointer, and what must launch nothing
// launches nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/playerController.h"
#include "kits/FlickBoard.h"
#include "tests/flick_soccer/FlickRig.h"

using eng::Vector3;
using flick::playerController;
using flick_test::Flick;

using testing_support::SceneFixture;

namespace {

class FlickShot : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        eng::PlayerPrefs::SetInt("PlayerFlag", 0); // power 7, aim 3: factor 1.2
    }
    SceneFixture f;
};

playerController& Controller(eng::GameObject* o) {
    return *o->GetComponent<playerController>();
}

} // namespace

TEST_F(FlickShot, ALaunchThroughThePointerMovesTheUnitAndHandsTheTurnOver) {
    auto b = flick_test::BuildBoard(f, {{"Player", {-5.f, 3.f, -0.5f}}, {"Opponent", {10.f, 3.f, -0.5f}}},
                                    {0.f, -5.f, -0.5f});
    eng::GameObject* unit = b.units[0];
    ASSERT_TRUE(b.flow->playersTurn);
    ASSERT_TRUE(b.flow->canShoot);
    Flick(f, *unit, {-7.f, 3.f, 0.f}); // drag 2 back (left): launched right
    EXPECT_FALSE(b.flow->canShoot);
    EXPECT_EQ(b.flow->playerPasses, 1); // 18 x 1.2 = 21.6: a pass
    EXPECT_NEAR(eng::Magnitude(Controller(unit).lastImpulse()), 21.6f, 0.05f);
    EXPECT_EQ(b.flow->launches["Player"], 1);
    f.StepSeconds(1.f);
    EXPECT_GT(unit->transform().position().x, -4.f);
    EXPECT_NEAR(unit->transform().position().y, 3.f, 0.05f);
    EXPECT_TRUE(f.log().Contains("shoot power: "));

    // The post-shot wait passes the turn to the computer, which may not be flicked by hand.
    f.StepSeconds(2.8f);
    EXPECT_FALSE(b.flow->playersTurn);
    EXPECT_TRUE(b.flow->opponentsTurn);
    EXPECT_FALSE(b.flow->canShoot);
    // Nothing moves for the computer here: its turn runs out and the human may launch again.
    f.StepSeconds(b.flow->TurnSeconds(false) + 0.1f);
    EXPECT_TRUE(b.flow->playersTurn);
    EXPECT_TRUE(b.flow->canShoot);
}

TEST_F(FlickShot, AHumanTurnThatRunsOutReArmsTheNextOne) {
    auto b = flick_test::BuildBoard(f, {{"Player", {-5.f, 3.f, -0.5f}}}, {0.f, -5.f, -0.5f});
    const int turns = b.flow->turns;
    f.StepSeconds(b.flow->TurnSeconds(true) + 0.1f);
    EXPECT_EQ(b.flow->turns, turns + 1);
    EXPECT_TRUE(b.flow->opponentsTurn);
    f.StepSeconds(b.flow->TurnSeconds(false) + 0.1f);
    EXPECT_TRUE(b.flow->playersTurn);
    EXPECT_TRUE(b.flow->canShoot);
}

TEST_F(FlickShot, ShortDragsSecondReleasesAndTheWrongSideLaunchNothing) {
    auto b = flick_test::BuildBoard(f, {{"Player", {-5.f, 3.f, -0.5f}}, {"Player", {-5.f, -4.f, -0.5f}}},
                                    {0.f, 0.f, -0.5f});
    Flick(f, *b.units[0], {-5.6f, 3.f, 0.f}); // 0.6: below the threshold
    EXPECT_TRUE(b.flow->canShoot);
    EXPECT_EQ(b.flow->turnText->text, "PULL FURTHER");
    EXPECT_EQ(b.flow->playerPasses + b.flow->playerShoots, 0);
    EXPECT_TRUE(f.log().Contains("currentDistance: "));
    f.StepSeconds(0.5f);
    EXPECT_NEAR(b.units[0]->transform().position().x, -5.f, 0.01f);

    Flick(f, *b.units[0], {-8.f, 3.f, 0.f}); // full power: a shot
    EXPECT_EQ(b.flow->playerShoots, 1);
    Flick(f, *b.units[1], {-8.f, -4.f, 0.f}); // the other unit before the turn changes: blocked
    EXPECT_EQ(b.flow->playerShoots, 1);
    f.StepSeconds(0.5f);
    EXPECT_NEAR(b.units[1]->transform().position().x, -5.f, 0.01f);
}

// The arrow turns with the drag all the way round, the mirror helper lies opposite the pointer at
// the true distance, and the visuals show only past the threshold.
TEST_F(FlickShot, DragVisualsFollowThePointer) {
    // The second unit: the first to wake hides the shared visuals, the others must still find them.
    auto b = flick_test::BuildBoard(f, {{"Player", {-9.f, 5.f, -0.5f}}, {"Player", {-5.f, 0.f, -0.5f}}},
                                    {5.f, 0.f, -0.5f});
    playerController& pc = Controller(b.units[1]);
    ASSERT_TRUE(pc.arrowPlane && pc.shootCircle && pc.aimArrowBody);
    eng::InputState& in = f.input();
    in.PointerMove(flick_test::ScreenOf({-5.f, 0.f, -0.5f}));
    in.PointerButton(0, true);
    f.Step();
    struct Case {
        eng::Vector2 to;
        float angle;
    } cases[] = {{{-3.f, 0.f}, 0.f},
                 {{-5.f, 2.f}, 90.f},
                 {{-7.f, 0.f}, 180.f},
                 {{-5.f, -2.f}, -90.f},
                 {{-4.f, 1.f}, 45.f}};
    for (const Case& c : cases) {
        in.PointerMove(flick_test::ScreenOf({c.to.x, c.to.y, 0.f}));
        f.Step();
        EXPECT_NEAR(std::fabs(eng::DeltaAngle(pc.arrowAngle(), c.angle)), 0.f, 0.5f)
            << c.to.x << "," << c.to.y;
        const Vector3 mirror = pc.helperEnd->transform().position();
        EXPECT_NEAR(mirror.x, -5.f - (c.to.x + 5.f), 0.02f);
        EXPECT_NEAR(mirror.y, -c.to.y, 0.02f);
        EXPECT_FLOAT_EQ(mirror.z, -0.5f);
        EXPECT_TRUE(pc.arrowPlane->activeSelf());
    }
    // Aim 3 of team 0: the aim arrow is -(3 / 2.5 + 1.5) = -2.7 across.
    EXPECT_NEAR(pc.aimArrow->transform().localScale().x, -2.7f, 1e-4f);
    // Far past the cap: power and arrow stay at the cap, the mirror keeps the true distance.
    in.PointerMove(flick_test::ScreenOf({-11.f, 0.f, 0.f}));
    f.Step();
    EXPECT_FLOAT_EQ(pc.pwr, 27.f);
    EXPECT_NEAR(pc.arrowPlane->transform().localScale().x, 9.72f, 0.01f);
    EXPECT_NEAR(pc.helperEnd->transform().position().x, 1.f, 0.02f);
    in.PointerMove(flick_test::ScreenOf({-5.3f, 0.f, 0.f}));
    f.Step();
    EXPECT_FALSE(pc.arrowPlane->activeSelf());
    EXPECT_FALSE(pc.shootCircle->activeSelf());
    in.PointerButton(0, false);
    f.Step();
    EXPECT_TRUE(b.flow->canShoot);
}

TEST_F(FlickShot, TwoPlayersTakeTurnsOnOneDevice) {
    eng::PlayerPrefs::SetInt("Player2Flag", 4); // power 9
    auto b = flick_test::BuildBoard(f, {{"Player", {-5.f, 3.f, -0.5f}}, {"Player_2", {5.f, -4.f, -0.5f}}},
                                    {0.f, -7.f, -0.5f}, 1);
    EXPECT_FALSE(Controller(b.units[1]).selectionCircle->activeSelf());
    EXPECT_TRUE(Controller(b.units[0]).selectionCircle->activeSelf());
    Flick(f, *b.units[1], {8.f, -4.f, 0.f}); // not its turn
    EXPECT_EQ(b.flow->player2Shoots + b.flow->player2Passes, 0);
    Flick(f, *b.units[0], {-8.f, 3.f, 0.f});
    EXPECT_EQ(b.flow->playerShoots, 1);
    f.StepSeconds(3.6f);
    ASSERT_TRUE(b.flow->opponentsTurn);
    EXPECT_TRUE(b.flow->canShoot); // the second player's turn is armed too
    EXPECT_TRUE(Controller(b.units[1]).selectionCircle->activeSelf());
    Flick(f, *b.units[1], {8.f, -4.f, 0.f});
    EXPECT_EQ(b.flow->player2Shoots, 1);
    EXPECT_NEAR(eng::Magnitude(Controller(b.units[1]).lastImpulse()), 27.f * (1.f + 9.f / 35.f), 0.05f);
    EXPECT_EQ(b.flow->launches["Player_2"], 1);
    f.StepSeconds(3.6f);
    EXPECT_TRUE(b.flow->playersTurn);
}

// SHOTS counts a launch after which the ball heads into the goal the side attacks: a strike
// straight through the ball at the mouth counts, one that misses the ball or sends it wide does not.
TEST(FlickShotsAtGoal, OnlyLaunchesThatSendTheBallAtTheMouthCount) {
    const float mid = (kits::board::MouthTop() + kits::board::MouthBottom()) * 0.5f;
    struct Case {
        float ballY;
        float pullY; // where the drag ends, level with the unit at y = mid
        int shots;
    } cases[] = {
        {mid, mid, 1},        // straight through the ball at the goal
        {mid + 6.f, mid, 0},  // past the ball: it stays put
        {mid, mid + 2.5f, 0}, // a glancing strike, wide of the mouth
    };
    for (const Case& c : cases) {
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        eng::PlayerPrefs::SetInt("PlayerFlag", 0);
        SceneFixture f;
        auto b = flick_test::BuildBoard(f, {{"Player", {-6.f, mid, -0.5f}}}, {-3.f, c.ballY, -0.5f});
        Flick(f, *b.units[0], {-9.f, c.pullY, 0.f});
        f.StepSeconds(2.f);
        EXPECT_EQ(b.flow->shotsAtGoal["Player"], c.shots) << c.ballY << " " << c.pullY;
    }
}

// A ball pinned in a corner under units turn after turn is put back on the board, clear of them.
TEST(FlickStuckBall, ABallPinnedInACornerIsFreedAfterSomeTurns) {
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    SceneFixture f;
    const float top = kits::board::kCentreY + kits::board::kHalfWidth;
    const float end = kits::board::kHalfLength;
    auto b = flick_test::BuildBoard(f,
                                    {{"Opponent", {end - 1.9f, top - 0.6f, -0.5f}},
                                     {"Opponent", {end - 0.6f, top - 1.9f, -0.5f}},
                                     {"Opponent", {end - 1.9f, top - 1.9f, -0.5f}},
                                     {"Player", {-5.f, 0.f, -0.5f}}},
                                    {end - 0.5f, top - 0.5f, -0.5f});
    for (int turn = 0; turn < kits::FlickGameController::kStuckTurns - 1; ++turn)
        f.StepSeconds(b.flow->TurnSeconds(turn % 2 == 0) + 0.2f);
    EXPECT_EQ(b.flow->ballsFreed, 0) << "a few turns in a corner are play";
    f.StepSeconds(2.f * b.flow->TurnSeconds(true) + 0.5f);
    EXPECT_EQ(b.flow->ballsFreed, 1);
    const Vector3 ball = b.flow->ball->transform().position();
    const float zone = kits::FlickGameController::kCornerZone;
    EXPECT_FALSE(end - ball.x <= zone && top - ball.y <= zone)
        << ball.x << "," << ball.y; // out of the corner
    for (eng::GameObject* u : b.units)
        EXPECT_GT(eng::Distance(u->transform().position(), ball),
                  kits::board::kUnitRadius + kits::board::kBallRadius);
}
