// Eight-ball: the rules call the usual fouls (cue ball down, no contact, wrong ball first), give
// the groups on the first legal pot, keep the turn only after a legal pot of one's own, and settle
// the black; the computer's geometry finds a clear pot; the rack is sound. In the scene a pull
// back from the cue ball shoots it the other way on the physics layer, a cue ball sent into a
// pocket comes back to its spot with the turn passed; the autoplayer and the computer play a
// game to its end, the same way each time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Time.h"
#include "engine_interface/render/Camera.h"
#include "minigames/billard/BillardGame.h"
#include "minigames/billard/EightBall.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::billard;
using minigame_tests::Rig;

namespace {
// After a break that potted the 9: the table is open and the breaker goes on.
EightBallRules Broken() {
    EightBallRules r;
    const ShotVerdict v = r.Decide({1, {9}});
    EXPECT_TRUE(v.again);
    EXPECT_EQ(r.groupOf(0), Group::None) << "a pot on the break leaves the table open";
    return r;
}
} // namespace

TEST(EightBallRules, TheBreakLeavesTheTableOpenAndSpotsTheBlack) {
    struct Case {
        const char* what;
        ShotFacts shot;
        bool foul, again, respot;
        int nextShooter;
    } cases[] = {
        {"nothing down", {1, {}}, false, false, false, 1},
        {"the black hit first", {kBlack, {}}, false, false, false, 1},
        {"a solid and a stripe down", {1, {3, 12}}, false, true, false, 0},
        {"the black down", {1, {kBlack}}, false, false, true, 1},
        {"the black down with a solid", {1, {kBlack, 2}}, false, true, true, 0},
        {"the black and the cue ball down", {1, {kBlack, kCue}}, true, false, true, 1},
    };
    for (const Case& c : cases) {
        EightBallRules r;
        const ShotVerdict v = r.Decide(c.shot);
        EXPECT_EQ(v.foul, c.foul) << c.what;
        EXPECT_EQ(v.ballInHand, c.foul) << c.what;
        EXPECT_EQ(v.again, c.again) << c.what;
        EXPECT_EQ(v.respotBlack, c.respot) << c.what;
        EXPECT_FALSE(v.gameOver) << c.what;
        EXPECT_EQ(r.shooter(), c.nextShooter) << c.what;
        EXPECT_TRUE(r.onTable(kBlack)) << c.what;
        EXPECT_EQ(r.groupOf(0), Group::None) << c.what;
    }
}

TEST(EightBallRules, FoulsGroupsTurnsAndTheBlack) {
    struct Case {
        const char* what;
        ShotFacts shot;
        bool foul, again;
        int nextShooter;
    } cases[] = {
        {"a clean hit that pots nothing", {1, {}}, false, false, 1},
        {"the cue ball down", {1, {kCue}}, true, false, 1},
        {"no ball touched", {-1, {}}, true, false, 1},
        {"the black first on an open table", {kBlack, {}}, true, false, 1},
        {"a pot on the open table", {3, {3}}, false, true, 0},
        {"a pot, but the cue ball followed", {3, {3, kCue}}, true, false, 1},
    };
    for (const Case& c : cases) {
        EightBallRules r = Broken();
        ShotVerdict v = r.Decide(c.shot);
        EXPECT_EQ(v.foul, c.foul) << c.what;
        EXPECT_EQ(v.ballInHand, c.foul) << c.what << ": ball in hand after a foul";
        EXPECT_EQ(v.again, c.again) << c.what;
        EXPECT_EQ(r.shooter(), c.nextShooter) << c.what;
        EXPECT_FALSE(v.gameOver) << c.what;
    }

    // The first legal pot after the break gives the groups; then a stripe first is a foul for the
    // solids.
    EightBallRules r = Broken();
    r.Decide({2, {2}});
    EXPECT_EQ(r.groupOf(0), Group::Solids);
    EXPECT_EQ(r.groupOf(1), Group::Stripes);
    EXPECT_TRUE(r.Decide({10, {}}).foul);
    EXPECT_EQ(r.shooter(), 1);
    // Potting only the other side's ball passes the turn without a foul.
    ShotVerdict theirs = r.Decide({10, {4}});
    EXPECT_FALSE(theirs.foul);
    EXPECT_FALSE(theirs.again);
    EXPECT_EQ(r.Remaining(0), 5);
    // With the groups set, a foul that also pots one of the shooter's own balls passes the turn.
    ASSERT_EQ(r.shooter(), 0);
    ShotVerdict scratch = r.Decide({3, {3, kCue}});
    EXPECT_TRUE(scratch.foul);
    EXPECT_FALSE(scratch.again);
    EXPECT_EQ(r.shooter(), 1);
    ShotVerdict wrongFirst = r.Decide({5, {11}}); // the stripes hit a solid first, pot a stripe
    EXPECT_TRUE(wrongFirst.foul);
    EXPECT_FALSE(wrongFirst.again);
    EXPECT_EQ(r.shooter(), 0);
}

TEST(EightBallRules, TheBlackWinsOnlyAfterTheGroupWithoutAFoul) {
    auto cleared = [] {
        EightBallRules r = Broken();
        r.Decide({1, {1, 2, 3, 4, 5, 6, 7}}); // the solids in one go
        return r;
    };
    {
        EightBallRules early = Broken();
        ShotVerdict v = early.Decide({1, {kBlack}});
        EXPECT_TRUE(v.gameOver);
        EXPECT_EQ(v.winner, 1) << "the black before the group loses";
    }
    {
        EightBallRules r = cleared();
        ASSERT_TRUE(r.Cleared(0));
        EXPECT_TRUE(r.MayHitFirst(0, kBlack));
        ShotVerdict v = r.Decide({kBlack, {kBlack}});
        EXPECT_TRUE(v.gameOver);
        EXPECT_EQ(v.winner, 0);
        EXPECT_TRUE(r.over());
        EXPECT_FALSE(r.Decide({kBlack, {}}).foul) << "nothing more is decided";
    }
    {
        EightBallRules r = cleared();
        EXPECT_EQ(r.Decide({kBlack, {kBlack, kCue}}).winner, 1) << "the black with the cue ball loses";
    }
    {
        // The group's last ball and the black in one shot: the black went down before the group
        // was cleared.
        EightBallRules r = Broken();
        r.Decide({1, {1, 2, 3, 4, 5, 6}});
        ASSERT_EQ(r.Remaining(0), 1);
        ShotVerdict v = r.Decide({7, {7, kBlack}});
        EXPECT_TRUE(v.gameOver);
        EXPECT_EQ(v.winner, 1);
    }
}

TEST(EightBallGeometry, TheRackIsSoundAndThePlannerFindsAClearPot) {
    auto rack = Rack();
    for (int i = 0; i < kBalls; ++i)
        for (int j = i + 1; j < kBalls; ++j)
            EXPECT_GE(Distance(Vector3(rack[i], 0.f), Vector3(rack[j], 0.f)), 2.f * kBallRadius)
                << i << "," << j;
    EXPECT_NEAR(rack[kBlack].y, 0.f, 1e-6f);
    // The back corners: one solid and one stripe.
    int corners[2] = {-1, -1};
    for (int b = 1; b < kBalls; ++b) {
        if (rack[b].x < rack[1].x + 0.15f) continue; // not in the back row
        if (corners[0] < 0 || rack[b].y < rack[corners[0]].y) corners[0] = b;
        if (corners[1] < 0 || rack[b].y > rack[corners[1]].y) corners[1] = b;
    }
    EXPECT_NE(GroupOf(corners[0]), GroupOf(corners[1]));

    // Only the cue ball and the 3 on the table, the 3 in line with the far-right corner pocket.
    EightBallRules r = Broken();
    r.Decide({1, {1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}});
    std::array<Vector2, kBalls> pos{};
    pos[kCue] = {0.f, 0.f};
    pos[3] = {0.6f, 0.3f};
    pos[kBlack] = {-1.f, 0.f};
    ASSERT_EQ(r.groupOf(0), Group::Solids);
    auto plan = PlanShot(r, 0, pos);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, 3);
    EXPECT_EQ(plan->pocket, 5);
    // The cue ball goes at the ghost ball spot behind the 3, as seen from the pocket.
    Vector2 u = Pockets()[5] - pos[3];
    u /= std::sqrt(u.x * u.x + u.y * u.y);
    Vector2 ghost = pos[3] - u * (2.f * kBallRadius);
    EXPECT_NEAR(plan->direction.x * ghost.y - plan->direction.y * ghost.x, 0.f, 1e-4f);
    // With the black in the way of every pot, it still plays a legal hit on its ball.
    pos[kBlack] = {0.3f, 0.15f};
    auto blocked = PlanShot(r, 0, pos);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->target, 3);
    // The safety takes a ball it can reach: the nearer 3 is screened by a stripe, the 4 is clear.
    pos[3] = {0.2f, 0.f};
    pos[10] = {0.1f, 0.f};
    pos[4] = {-0.5f, 0.3f};
    pos[kBlack] = {-1.f, 0.f};
    EightBallRules safety = Broken();
    safety.Decide({1, {1, 2, 5, 6, 7, 11, 12, 13, 14, 15}});
    ASSERT_EQ(safety.groupOf(0), Group::Solids);
    auto safe = SafeHit(safety, 0, pos);
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->target, 4);
}

// Ball in hand: the cue ball goes only where it fits, and the computer puts it where a pot is on.
TEST(EightBallGeometry, TheCueBallInHandGoesWhereItFitsAndThePotIs) {
    EightBallRules r = Broken();
    auto pos = Rack();
    EXPECT_FALSE(CueBallFits(r, pos, pos[5])) << "on another ball";
    EXPECT_FALSE(CueBallFits(r, pos, Pockets()[0])) << "in a pocket";
    EXPECT_FALSE(CueBallFits(r, pos, {kHalfLength + 0.1f, 0.f})) << "off the cloth";
    EXPECT_TRUE(CueBallFits(r, pos, CueSpot()));
    const Vector2 placed = PlaceCueBall(r, 0, pos);
    EXPECT_TRUE(CueBallFits(r, pos, placed));
    pos[kCue] = placed;
    EXPECT_FALSE(Pots(r, 0, pos).empty());
}

namespace {
Vector2 ScreenOf(const BillardGame& t, Vector2 table) {
    Vector3 s = Camera::main()->WorldToScreenPoint(t.ToWorld(table));
    return {s.x, s.y};
}
void Settle(Rig& rig, const BillardGame& t) {
    for (int i = 0; i < 60 * 30 && t.rolling(); ++i)
        rig.Step();
}
} // namespace

TEST(BillardScene, APullBackFromTheCueBallBreaksTheRackAndTheTurnIsDecided) {
    Rig rig("Billard");
    auto* t = FindObjectOfType<BillardGame>();
    ASSERT_NE(t, nullptr);
    const Vector2 cue = t->Positions()[kCue];
    // Pull straight back (away from the rack) by 0.25 m.
    rig.Drag(ScreenOf(*t, cue), ScreenOf(*t, cue - Vector2(0.25f, 0.f)), 8);
    ASSERT_EQ(t->shots(), 1);
    rig.Step(6);
    EXPECT_GT(t->Positions()[kCue].x, cue.x) << "the shot goes the other way from the pull";
    Settle(rig, *t);
    ASSERT_FALSE(t->rolling());
    EXPECT_EQ(rig.Field("shots"), "1");
    EXPECT_EQ(rig.Field("fouls"), "0") << "the break hit the rack";
    EXPECT_EQ(rig.Field("your_group"), "\"open\"") << "whatever went down, the table stays open";
    EXPECT_TRUE(t->rules().onTable(kBlack));
    EXPECT_FALSE(rig.fixture.scene().Find("StrengthButton")) << "the strength is set once play starts";
}

// Scripted: after the computer's foul the player drags the cue ball to a spot of his choosing
// and shoots from there.
TEST(BillardScene, AfterAFoulThePlayerHasTheBallInHand) {
    Rig rig("Billard");
    auto* t = FindObjectOfType<BillardGame>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Shoot({1.f, 0.f}, 2.5f)); // the break
    Settle(rig, *t);
    if (t->rules().shooter() == 0) { // something went down: the player goes on and fouls
        ASSERT_TRUE(t->Shoot(Pockets()[0] - t->Positions()[kCue], 2.f));
        Settle(rig, *t);
        ASSERT_EQ(t->rules().shooter(), 1);
    }
    // The computer's shot, sent into a pocket before it takes aim itself.
    ASSERT_TRUE(t->Shoot(Pockets()[3] - t->Positions()[kCue], 2.5f));
    Settle(rig, *t);
    ASSERT_EQ(t->rules().shooter(), 0);
    ASSERT_TRUE(t->ballInHand());
    const Vector2 spot{-0.9f, 0.35f};
    ASSERT_TRUE(CueBallFits(t->rules(), t->Positions(), spot));
    rig.Drag(ScreenOf(*t, t->Positions()[kCue]), ScreenOf(*t, spot), 8);
    EXPECT_FALSE(t->ballInHand());
    EXPECT_NEAR(t->Positions()[kCue].x, spot.x, 0.01f);
    EXPECT_NEAR(t->Positions()[kCue].y, spot.y, 0.01f);
    const int shots = t->shots();
    rig.Drag(ScreenOf(*t, spot), ScreenOf(*t, spot - Vector2(0.2f, 0.f)), 8);
    EXPECT_EQ(t->shots(), shots + 1) << "then a pull-back shoots from there";
}

TEST(BillardScene, ACueBallSentIntoAPocketComesBackToItsSpotAndTheTurnPasses) {
    Rig rig("Billard");
    auto* t = FindObjectOfType<BillardGame>();
    ASSERT_NE(t, nullptr);
    const Vector2 cue = t->Positions()[kCue];
    ASSERT_TRUE(t->Shoot(Pockets()[0] - cue, 2.f));
    Settle(rig, *t);
    EXPECT_EQ(rig.Field("fouls"), "1");
    EXPECT_EQ(t->rules().shooter(), 1);
    EXPECT_NEAR(t->Positions()[kCue].x, CueSpot().x, 1e-3f);
    EXPECT_NEAR(t->Positions()[kCue].y, CueSpot().y, 1e-3f);
    rig.Step(60);
    EXPECT_EQ(t->shots(), 2) << "the computer takes its turn";
}

TEST(BillardScene, TheFinePhysicsStepLastsOnlyWhileTheTableIsLoaded) {
    Rig rig("Billard");
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);
    rig.Leave();
    // Back to the free-play world where the build has it, else the hub.
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(),
              rig.fixture.engine().HasScene("FreePlay") ? "FreePlay" : "Menu");
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(BillardEndToEnd, TheAutoplayerAndTheComputerPlayAGameThroughTheSameWayEachTime) {
    auto played = minigame_tests::RunFor("Billard", true, 60 * 600);
    EXPECT_EQ(played["finished"], "true");
    EXPECT_GE(std::stoi(played["shots"]), 5);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    EXPECT_EQ(played, minigame_tests::RunFor("Billard", true, 60 * 600));

    auto idle = minigame_tests::RunFor("Billard", false, 600);
    EXPECT_EQ(idle["finished"], "false");
    EXPECT_EQ(idle.count("shots"), 0u) << "the player breaks; nothing moves until then";
}

// Scripted: while the player pulls back, the cue is drawn behind the cue ball and the ghost ball
// stands where the cue ball would meet the first ball on the line; both go when the shot is played.
TEST(BillardScene, PullingShowsTheCueAndTheGhostBall) {
    Rig rig("Billard");
    auto* t = FindObjectOfType<BillardGame>();
    ASSERT_NE(t, nullptr);
    const Vector2 cue = t->Positions()[kCue];
    auto& in = rig.fixture.input();
    in.PointerMove(ScreenOf(*t, cue));
    rig.Step();
    in.PointerButton(0, true);
    rig.Step();
    in.PointerMove(ScreenOf(*t, cue - Vector2(0.2f, 0.f))); // straight at the rack's apex
    rig.Step();
    ASSERT_TRUE(t->ghostBall->activeSelf());
    ASSERT_TRUE(t->cueStick->activeSelf());
    const Vector3 ghost = t->ghostBall->transform().position();
    const Vector2 apex = Rack()[1];
    EXPECT_NEAR(Distance(Vector2(ghost.x, ghost.z), apex), 2.f * kBallRadius, 0.005f);
    EXPECT_LT(t->cueStick->transform().position().x, cue.x) << "the cue is behind the ball";
    in.PointerButton(0, false);
    rig.Step();
    EXPECT_FALSE(t->ghostBall->activeSelf());
    EXPECT_FALSE(t->cueStick->activeSelf());
}
