// The computer side on a real board: the shots it plans as goals go in (its model of the felt, the
// strike and the walls matches the physics), and it keeps away from its own goal.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/FlickBoard.h"
#include "kits/FlickOpponent.h"
#include "tests/flick_soccer/FlickRig.h"

using eng::Vector3;

using testing_support::SceneFixture;

namespace {

struct ShotSetup {
    Vector3 unit, ball;
};

struct Outcome {
    bool planned = false; // the computer expected a goal
    int scored = 0, conceded = 0;
};

// The computer's turn on a board with one unit of its own and `humans`.
Outcome ComputerShoots(const ShotSetup& s, const std::vector<Vector3>& humans = {}) {
    SceneFixture f(1.f / 60.f, 3);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    std::vector<flick_test::Piece> pieces{{"Opponent", s.unit}};
    for (const Vector3& h : humans)
        pieces.push_back({"Player", h});
    auto b = flick_test::BuildBoard(f, pieces, s.ball);
    kits::FlickOpponent* cpu = nullptr;
    f.Build([&](eng::Scene& scene) {
        cpu = &scene.Spawn("Computer").Add<kits::FlickOpponent>();
        cpu->strength = 2;
    });
    f.StepSeconds(1.2f); // its units glide into formation: put the one unit back for the test
    b.units[0]->transform().SetPosition(s.unit);
    b.flow->playersTurn = false;
    b.flow->opponentsTurn = true;
    f.StepSeconds(6.f);
    EXPECT_EQ(cpu->decisions, 1);
    return {cpu->lastShot.goal, b.flow->otherGoals, b.flow->playerGoals};
}

} // namespace

TEST(FlickOpponent, ItsPlannedGoalsGoIn) {
    const float cy = kits::board::kCentreY;
    const ShotSetup cases[] = {
        {{-2.f, cy, -0.5f}, {-6.f, cy, -0.5f}},              // straight on
        {{-4.f, cy + 1.5f, -0.5f}, {-8.f, cy, -0.5f}},       // at an angle
        {{-6.f, cy - 2.f, -0.5f}, {-10.f, cy - 1.f, -0.5f}}, // nearer the goal, off centre
        {{-9.f, cy + 3.f, -0.5f}, {-12.f, cy + 1.f, -0.5f}},
    };
    int planned = 0;
    for (const ShotSetup& s : cases) {
        const Outcome o = ComputerShoots(s);
        planned += o.planned;
        if (o.planned) {
            EXPECT_EQ(o.scored, 1) << s.unit.x << "," << s.unit.y;
        }
        EXPECT_EQ(o.conceded, 0);
    }
    EXPECT_GE(planned, 2);
}

TEST(FlickOpponent, ItNeverPutsTheBallInItsOwnGoal) {
    const float cy = kits::board::kCentreY;
    // The ball between the computer's unit and its own goal.
    const Outcome o = ComputerShoots({{9.f, cy, -0.5f}, {12.f, cy, -0.5f}});
    EXPECT_EQ(o.conceded, 0);
    EXPECT_EQ(o.scored, 0);
}
