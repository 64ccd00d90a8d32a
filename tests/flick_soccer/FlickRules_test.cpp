// The fixed rules of flick soccer: the team table, the drag maths, the formation table and the
// shot planner's geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "flick_soccer/TeamsManager.h"
#include "flick_soccer/playerController.h"
#include "kits/FlickBoard.h"
#include "kits/FlickFormations.h"
#include "kits/FlickShotPlanner.h"

using eng::Vector3;
using flick::playerController;
using flick::TeamsManager;

TEST(FlickTeams, EveryRowOfTheTableAndTheDefaultForOtherIdentifiers) {
    const float rows[32][4] = {
        {7, 5, 3, 1}, {5, 6, 5, 0},  {4, 8, 2, 1}, {3, 6, 6, 0}, {9, 3, 2, 0},  {3, 10, 3, 1}, {5, 7, 4, 1},
        {4, 9, 5, 0}, {8, 3, 7, 1},  {5, 6, 2, 0}, {3, 9, 5, 1}, {5, 6, 2, 1},  {4, 8, 4, 0},  {3, 6, 6, 0},
        {9, 3, 2, 1}, {3, 10, 3, 1}, {5, 7, 4, 0}, {4, 9, 5, 1}, {8, 3, 7, 0},  {5, 6, 2, 1},  {3, 9, 5, 1},
        {5, 6, 2, 0}, {4, 8, 4, 1},  {3, 6, 6, 0}, {9, 3, 2, 0}, {3, 10, 3, 1}, {5, 7, 4, 1},  {4, 9, 5, 0},
        {8, 3, 7, 1}, {5, 6, 2, 0},  {3, 9, 5, 1}, {4, 3, 5, 0},
    };
    for (int id = 0; id < 32; ++id) {
        const eng::Vector4 t = TeamsManager::getTeamSettings(id);
        EXPECT_EQ(t, eng::Vector4(rows[id][0], rows[id][1], rows[id][2], rows[id][3])) << "team " << id;
    }
    for (int id : {-1, 32, 64, -1000})
        EXPECT_EQ(TeamsManager::getTeamSettings(id), eng::Vector4(3, 3, 0, 1)) << "team " << id;
    EXPECT_EQ(TeamsManager::teams, 11);
}

TEST(FlickDrag, PowerGrowsWithTheDragUpToTheCap) {
    struct Case {
        float distance, power;
    } cases[] = {{0.5f, 4.5f}, {0.75f, 6.75f}, {2.f, 18.f}, {3.f, 27.f}, {4.5f, 27.f}, {50.f, 27.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(playerController::PowerFor(c.distance, 3.f), c.power) << c.distance;
}

TEST(FlickDrag, ArrowScaleAtTheThresholdAndAtTheCap) {
    EXPECT_NEAR(playerController::ArrowScale(0.75f), 4.03f, 0.01f);
    EXPECT_NEAR(playerController::ArrowScale(3.f), 9.72f, 0.01f);
    EXPECT_FLOAT_EQ(playerController::ArrowScale(0.f), 1.f);
}

TEST(FlickDrag, ImpulseOpposesTheDragScalesByTeamAndIsCutFromForty) {
    const Vector3 right(1.f, 0.f, 0.f);
    struct Case {
        float pwr, teamPower, magnitude;
    } cases[] = {
        {27.f, 9.f, 27.f * (1.f + 9.f / 35.f)}, // the largest launch of the table: about 33.94, not cut
        {27.f, 3.f, 27.f * (1.f + 3.f / 35.f)},
        {18.f, 7.f, 18.f * 1.2f},
        {35.f, 5.f, 40.f * 0.85f}, // exactly 40: cut to 85 %
        {50.f, 0.f, 42.5f},
    };
    for (const Case& c : cases) {
        const Vector3 f = playerController::LaunchImpulse(right, c.pwr, c.teamPower);
        EXPECT_NEAR(eng::Magnitude(f), c.magnitude, 1e-3f) << c.pwr << " " << c.teamPower;
        EXPECT_LT(f.x, 0.f); // launched the opposite way of the drag
    }
    EXPECT_NEAR(eng::Magnitude(playerController::LaunchImpulse(right, 27.f, 9.f)), 33.94f, 0.01f);
}

TEST(FlickFormations, TableNamesAndFreeFlags) {
    const float table[5][5][2] = {
        {{-15, -0.75f}, {-10, 4.25f}, {-10, -5.75f}, {-4.5f, 1.25f}, {-4.5f, -2.75f}},
        {{-14, -0.75f}, {-9.5f, -0.75f}, {-7, 2.75f}, {-7, -4.25f}, {-3, -0.75f}},
        {{-15, -0.75f}, {-11, 2.75f}, {-11, -4.25f}, {-6, -0.75f}, {-3, -0.75f}},
        {{-14, -0.75f}, {-11, 4.75f}, {-11, 1.25f}, {-11, -2.75f}, {-11, -6.25f}},
        {{-15, -0.75f}, {-12.5f, 1.75f}, {-9, 3.75f}, {-5, 4.75f}, {-1.5f, 4.75f}},
    };
    for (int f = 0; f < 5; ++f)
        for (int u = 0; u < 5; ++u)
            EXPECT_EQ(kits::FlickFormations::Position(f, u), Vector3(table[f][u][0], table[f][u][1], -0.5f))
                << "formation " << f << " unit " << u;
    for (auto [f, u] : {std::pair{5, 0}, {-1, 0}, {0, 5}, {2, -1}})
        EXPECT_EQ(kits::FlickFormations::Position(f, u), Vector3(0.f, 0.f, -0.5f));
    const char* names[] = {"1-2-2", "1-3-1", "1-2-1-1", "1-4-0", "1-1-1-1-1"};
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(kits::FlickFormations::Name(f), names[f]);
    EXPECT_EQ(kits::FlickFormations::Name(5), "1-2-2");
    EXPECT_EQ(kits::FlickFormations::Name(-3), "1-2-2");
    EXPECT_TRUE(kits::FlickFormations::IsFree(0));
    for (int f : {1, 2, 3, 4, 5, -1})
        EXPECT_FALSE(kits::FlickFormations::IsFree(f)) << f;
}

// The computer's shot planner: what it calls a goal is one, what is blocked is not, and it never
// picks an own goal when something else is possible.
TEST(FlickPlanner, SeesClearShotsBlockersAndOwnGoals) {
    namespace board = kits::board;
    kits::FlickBoardView view;
    view.attack = -1;
    view.ball = {-11.f, board::kCentreY};
    view.shooters = {{{-7.f, board::kCentreY}, board::kUnitRadius}};
    const kits::BallOutcome open = kits::PredictBall(view, {-1.f, 0.f}, 20.f);
    EXPECT_TRUE(open.goal);
    EXPECT_FALSE(open.ownGoal);

    kits::FlickBoardView blocked = view;
    blocked.others = {{{-14.f, board::kCentreY}, board::kUnitRadius}}; // a keeper on the line
    const kits::BallOutcome saved = kits::PredictBall(blocked, {-1.f, 0.f}, 20.f);
    EXPECT_FALSE(saved.goal);
    EXPECT_LT(saved.end.x, -12.f);

    kits::FlickBoardView alone = view;
    alone.shooters.clear();
    EXPECT_TRUE(kits::PredictBall(alone, {1.f, 0.f}, 30.f).ownGoal);
    EXPECT_FALSE(kits::PredictBall(view, {-1.f, 0.f}, 3.f).goal); // too slow to get there

    const kits::FlickShot shot = kits::PlanShot(view, {});
    EXPECT_TRUE(shot.goal);
    EXPECT_LT(shot.dir.x, -0.9f);

    // A ball between the shooter and its own goal: it plays it away, never in.
    kits::FlickBoardView behind = view;
    behind.ball = {10.f, board::kCentreY};
    behind.shooters = {{{6.f, board::kCentreY}, board::kUnitRadius}};
    const kits::FlickShot away = kits::PlanShot(behind, {});
    ASSERT_EQ(away.unit, 0);
    EXPECT_GT(away.score, -10000.f);
}

// The ball runs on along a piece it glances off (and so can still end in the side's own goal), and
// a ball left open before the side's own goal is seen as a reply the other side scores from.
TEST(FlickPlanner, SeesDeflectionsAndTheRepliesItLeaves) {
    namespace board = kits::board;
    const float cy = board::kCentreY;
    kits::FlickBoardView view;
    view.attack = -1; // its own goal is the one at positive x
    view.ball = {8.f, cy + 1.f};
    view.others = {{{13.f, cy + 2.1f}, board::kUnitRadius}};
    const kits::BallOutcome glance = kits::PredictBall(view, {1.f, 0.f}, 20.f);
    EXPECT_TRUE(glance.ownGoal);

    const std::vector<kits::FlickPiece> rival{{{9.f, cy}, board::kUnitRadius}};
    EXPECT_GT(kits::ReplyThreat({12.f, cy}, -1, rival, {}, 27.f), 0.8f);
    const std::vector<kits::FlickPiece> keeper{{{14.5f, cy}, board::kUnitRadius}};
    EXPECT_EQ(kits::ReplyThreat({12.f, cy}, -1, rival, keeper, 27.f), 0.f);
    EXPECT_EQ(kits::ReplyThreat({12.f, cy}, -1, {}, {}, 27.f), 0.f); // nobody to strike it
}

// Glancing strikes on the board turn the ball less than the line of centres (measured on the board).
TEST(FlickPlanner, GlancingStrikesTurnTheBallLessThanTheLineOfCentres) {
    struct Case {
        float lineDegrees, ballDegrees;
    } cases[] = {{0.f, 0.f}, {14.f, 13.5f}, {29.f, 25.f}, {46.f, 31.3f}, {-29.f, -25.f}};
    for (const Case& c : cases) {
        const float a = c.lineDegrees * eng::kDeg2Rad;
        const eng::Vector2 out = kits::StruckBallDirection({1.f, 0.f}, {std::cos(a), std::sin(a)});
        EXPECT_NEAR(std::atan2(out.y, out.x) * eng::kRad2Deg, c.ballDegrees, 1.f) << c.lineDegrees;
    }
}
