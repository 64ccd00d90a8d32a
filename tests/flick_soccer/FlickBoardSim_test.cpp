// The computer's scratch board against the real one: the same shots, played on both, end alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine_interface/physics/Rigidbody.h"
#include "kits/FlickBoard.h"
#include "kits/FlickBoardSim.h"
#include "kits/FlickGameController.h"
#include "scenes/FlickScene.h"
#include "tests/support/SceneFixture.h"

using eng::Vector2;
using eng::Vector3;
namespace board = kits::board;

namespace {

struct Layout {
    Vector2 ball;
    std::vector<Vector2> units; // units[0] is launched
    Vector2 launch;             // impulse, N s
};

struct Result {
    Vector2 ball;
    std::vector<Vector2> units;
    int goal = 0;
};

Result OnBoard(const Layout& l) {
    testing_support::SceneFixture f(1.f / 60.f, 1);
    std::vector<eng::GameObject*> units;
    eng::GameObject* ball = nullptr;
    f.Build([&](eng::Scene& s) {
        scenes::flick::BuildBoard(s, false);
        for (size_t i = 0; i < l.units.size(); ++i)
            units.push_back(&scenes::flick::BuildUnit(s, "U" + std::to_string(i), "Opponent",
                                                      {l.units[i].x, l.units[i].y, board::kPieceDepth}, false,
                                                      "FlickFlag0"));
        ball = &scenes::flick::BuildBall(s, {l.ball.x, l.ball.y, board::kPieceDepth});
    });
    f.Step();
    units[0]->GetComponent<eng::Rigidbody>()->AddForce(Vector3(l.launch.x, l.launch.y, 0.f),
                                                       eng::ForceMode::Impulse);
    Result r;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        f.Step();
        const Vector3 b = ball->transform().position();
        for (const int side : {1, -1})
            if (kits::InGoal({b.x, b.y}, board::kBallRadius, side)) r.goal = side;
        if (r.goal) break;
    }
    const Vector3 b = ball->transform().position();
    r.ball = {b.x, b.y};
    for (auto* u : units)
        r.units.push_back({u->transform().position().x, u->transform().position().y});
    return r;
}

Result InSim(const Layout& l) {
    kits::FlickBoardSim sim;
    sim.discs.push_back({l.ball, {0.f, 0.f}, board::kBallRadius, board::kBallMass, board::kBallFelt});
    for (const Vector2 u : l.units)
        sim.discs.push_back({u, {0.f, 0.f}, board::kUnitRadius, board::kUnitMass, board::kUnitFelt});
    sim.discs[1].vel = l.launch / board::kUnitMass;
    sim.ball = 0;
    const kits::SimOutcome o = sim.Run(400);
    EXPECT_TRUE(o.settled);
    Result r;
    r.goal = o.goal;
    r.ball = sim.discs[0].pos;
    for (size_t i = 1; i < sim.discs.size(); ++i)
        r.units.push_back(sim.discs[i].pos);
    return r;
}

float Dist(Vector2 a, Vector2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

} // namespace

// A random spread of strikes on a board with a few other pieces: where the ball ends and whether it
// goes in. Glancing strikes scatter on both boards, so the figure is the median miss.
TEST(FlickBoardSim, EndsShotsWhereTheBoardDoes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(-15.f, 15.f), uy(board::kCentreY - 7.f, board::kCentreY + 7.f);
    std::uniform_real_distribution<float> turn(-0.25f, 0.25f), impulse(14.f, 34.f), off(-4.5f, 4.5f);
    constexpr int kShots = 60;
    std::vector<float> misses;
    int goalsAgree = 0, goals = 0;
    for (int k = 0; k < kShots; ++k) {
        Layout l;
        l.ball = {ux(rng), uy(rng)};
        Vector2 u = l.ball + Vector2(off(rng), off(rng));
        while (Dist(u, l.ball) < 1.5f)
            u = l.ball + Vector2(off(rng), off(rng));
        u.x = std::clamp(u.x, -16.f, 16.f);
        u.y = std::clamp(u.y, board::kCentreY - 7.5f, board::kCentreY + 7.5f);
        l.units.push_back(u);
        for (int m = 0; m < 4; ++m) {
            const Vector2 o{ux(rng), uy(rng)};
            bool clear = Dist(o, l.ball) > 1.4f;
            for (const Vector2 p : l.units)
                clear = clear && Dist(o, p) > 1.7f;
            if (clear) l.units.push_back(o);
        }
        const Vector2 to = l.ball - u;
        const float a = std::atan2(to.y, to.x) + turn(rng);
        l.launch = Vector2(std::cos(a), std::sin(a)) * impulse(rng);
        const Result real = OnBoard(l), sim = InSim(l);
        misses.push_back(Dist(real.ball, sim.ball));
        goalsAgree += real.goal == sim.goal;
        goals += real.goal != 0;
    }
    std::sort(misses.begin(), misses.end());
    EXPECT_LT(misses[kShots / 2], 1.2f);
    EXPECT_GE(goalsAgree, kShots - 3);
    EXPECT_GE(goals, 1); // the spread reaches the goals too
}

// Straight strikes along the board: how far the ball and the striker slide, and strikes into the
// mouths that end in the nets on both boards.
TEST(FlickBoardSim, StraightStrikesAndGoals) {
    const float cy = board::kCentreY;
    const Layout cases[] = {
        {{-10.f, cy + 5.f}, {{-14.f, cy + 5.f}}, {20.f, 0.f}}, // a medium strike
        {{-6.f, cy + 5.f}, {{-14.f, cy + 5.f}}, {30.f, 0.f}},  // a long one
        {{-12.f, cy - 3.f}, {{-14.f, cy - 3.f}}, {10.f, 0.f}}, // short of the ball: nothing moves
        {{12.f, cy + 0.5f}, {{9.f, cy + 0.5f}}, {30.f, 0.f}},  // into the goal
        {{-12.f, cy - 2.f}, {{-9.f, cy - 1.f}}, {-30.f, 0.f}}, // off centre, into the other goal
    };
    for (const Layout& l : cases) {
        const Result real = OnBoard(l), sim = InSim(l);
        EXPECT_EQ(real.goal, sim.goal) << l.ball.x;
        // Within a tenth of the ball's travel (a metre at least).
        const float travel = Dist(real.ball, l.ball);
        if (real.goal == 0) {
            EXPECT_LT(Dist(real.ball, sim.ball), std::max(1.f, 0.1f * travel)) << l.ball.x;
        }
        EXPECT_LT(Dist(real.units[0], sim.units[0]), 1.f) << l.ball.x;
    }
}

TEST(FlickBoardSim, PiecesStayOnTheBoardAndTheGoalNeedsTheWholeBall) {
    // Full-speed pieces at every wall, the corners and the back of a net never leave the board.
    const float cy = board::kCentreY;
    const Vector2 aims[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}, {0.7f, 0.7f}, {-0.7f, -0.7f}};
    for (const Vector2 aim : aims) {
        kits::FlickBoardSim sim;
        sim.discs.push_back({{0.f, cy}, aim * 20.f, board::kBallRadius, board::kBallMass, board::kBallFelt});
        sim.discs.push_back(
            {{0.f, cy + 3.f}, aim * 17.f, board::kUnitRadius, board::kUnitMass, board::kUnitFelt});
        for (int step = 0; step < 400; ++step) {
            sim.Step();
            for (const kits::SimDisc& d : sim.discs) {
                ASSERT_LE(std::fabs(d.pos.y - cy), board::kHalfWidth) << aim.x << "," << aim.y;
                ASSERT_LE(std::fabs(d.pos.x), board::kHalfLength + board::kGoalDepth)
                    << aim.x << "," << aim.y;
            }
        }
        // At rest, or a ball wedged between a wall and a unit that the rim keeps pressing against
        // the unit (a creep of millimetres a second).
        for (const kits::SimDisc& d : sim.discs)
            EXPECT_LT(std::sqrt(d.vel.x * d.vel.x + d.vel.y * d.vel.y), 0.02f) << aim.x << "," << aim.y;
    }
    // In the goal once wholly past the line and inside the pocket.
    const float r = board::kBallRadius, line = board::kGoalLineX;
    EXPECT_FALSE(kits::InGoal({line + r - 0.01f, cy}, r, 1));
    EXPECT_TRUE(kits::InGoal({line + r + 0.01f, cy}, r, 1));
    EXPECT_TRUE(kits::InGoal({-(line + r + 0.01f), cy}, r, -1));
    EXPECT_FALSE(kits::InGoal({-(line + r + 0.01f), cy}, r, 1));
    EXPECT_FALSE(kits::InGoal({line + 0.9f, cy + board::kGoalHalfMouth - r + 0.01f}, r, 1));
}

// The rim: a ball left still against a side wall, an end wall or in a corner slides off it onto the
// open board, on the board and in the scratch copy alike; one in the goal mouth stays.
TEST(FlickBoardSim, TheRimLiftsAStillBallOffTheWalls) {
    const float cy = board::kCentreY, L = board::kHalfLength, W = board::kHalfWidth, r = board::kBallRadius;
    struct Case {
        Vector2 at;
        bool moves;
    } cases[] = {
        {{0.f, cy + W - r - 0.05f}, true},
        {{-L + r + 0.05f, cy + 5.f}, true},
        {{L - 2.f, cy - W + r + 0.05f}, true},
        {{L - r - 0.05f, cy}, false}, // before an open mouth
    };
    for (const Case& c : cases) {
        const Layout l{c.at, {{0.f, cy}}, {0.f, 0.f}};
        const Result real = OnBoard(l), sim = InSim(l);
        for (const Vector2 p : {real.ball, sim.ball}) {
            if (c.moves)
                EXPECT_GT(kits::FlickGameController::WallDistance(p), kits::FlickGameController::kNearWall)
                    << c.at.x << "," << c.at.y;
            else
                EXPECT_LT(Dist(p, c.at), 0.01f) << c.at.x << "," << c.at.y;
        }
    }
}
