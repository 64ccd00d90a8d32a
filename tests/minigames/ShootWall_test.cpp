// Kicking at the wall: a drag's length sets the power and its sideways part the aim, a short or
// downward drag kicks nothing; the physics flight meets the wall where the prediction says; the
// targets stand still on the first level and slide after, and a ball counts within a target's
// radius plus half the ball. Ten misses end the round; the autoplayer plays the levels through,
// the same way for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/physics/Rigidbody.h"
#include "minigames/shootwall/ShootWallGame.h"
#include "minigames/shootwall/WallRules.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::shootwall;
using minigame_tests::Rig;

TEST(WallRules, TheDragSetsPowerAndAim) {
    EXPECT_EQ(KickVelocity({0.f, 10.f}), Vector3(0.f)) << "too short";
    EXPECT_EQ(KickVelocity({0.f, -200.f}), Vector3(0.f)) << "pulled back down";
    EXPECT_EQ(KickVelocity({std::nanf(""), 200.f}), Vector3(0.f));
    Vector3 soft = KickVelocity({0.f, 100.f}), hard = KickVelocity({0.f, 300.f});
    EXPECT_GT(Magnitude(hard), Magnitude(soft));
    EXPECT_GT(hard.y / hard.z, soft.y / soft.z) << "a harder kick rises more steeply";
    EXPECT_NEAR(soft.x, 0.f, 1e-5f);
    EXPECT_GT(KickVelocity({80.f, 200.f}).x, 0.f);
    EXPECT_LT(KickVelocity({-80.f, 200.f}).x, 0.f);
    // Aim is held within about 35 degrees; power stops at the full drag.
    Vector3 wide = KickVelocity({400.f, 10.f + kMinDrag});
    EXPECT_NEAR(std::atan2(wide.x, wide.z), 0.6f, 1e-4f);
    EXPECT_NEAR(Magnitude(KickVelocity({0.f, kFullDrag})), Magnitude(KickVelocity({0.f, 2.f * kFullDrag})),
                1e-4f);
}

TEST(WallRules, TargetsSlideFurtherAndFasterLevelByLevelAndABallCountsWithinReach) {
    auto first = LevelTargets(1), slow = LevelTargets(2), fast = LevelTargets(3);
    ASSERT_EQ(first.size(), slow.size());
    EXPECT_NE(first[0].At(0.f), first[0].At(1.3f)) << "moving from the first level on";
    EXPECT_LT(first[0].swing, slow[0].swing);
    EXPECT_NE(slow[0].At(0.f), slow[0].At(1.3f));
    EXPECT_GT(fast[0].swing / fast[0].period, slow[0].swing / slow[0].period);
    EXPECT_LT(LevelTargets(kLevels)[4].radius, first[4].radius) << "the last levels' targets are smaller";

    const Target& t = first[4]; // the small middle one
    const Vector2 at = t.At(0.f);
    const float reach = t.radius + 0.5f * kBallRadius;
    struct Case {
        Vector2 hit;
        int target;
    } cases[] = {
        {at, 4},
        {at + Vector2(reach - 0.01f, 0.f), 4},
        {at + Vector2(0.f, -(reach + 0.01f)), -1},
        {first[0].At(0.f), 0},
        {{0.f, 4.2f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetHit(first, c.hit, 0.f), c.target) << c.hit.x << "," << c.hit.y;
    // A sliding target is where it is at the moment of the hit.
    EXPECT_EQ(TargetHit(slow, slow[4].At(2.f), 2.f), 4);
}

TEST(ShootWallScene, ADraggedKickFliesOnThePhysicsLayerToWhereThePredictionMeetsTheWall) {
    Rig rig("ShootWall");
    auto* wall = FindObjectOfType<ShootWallGame>();
    ASSERT_NE(wall, nullptr);
    const Vector2 drag{60.f, 220.f};
    Vector2 predicted;
    float seconds;
    ASSERT_TRUE(PredictWallHit(wall->spot, KickVelocity(drag), predicted, seconds));
    const Vector2 from{640.f, 100.f};
    rig.Drag(from, from + drag); // the fixture's screen is the 720-pixel reference
    ASSERT_FALSE(wall->ready());
    EXPECT_EQ(wall->ballsLeft(), kBallsPerRound - 1);
    // Follow the ball until it is back; remember where it was nearest the wall.
    Vector3 atWall{0.f};
    for (int i = 0; i < 300 && !wall->ready(); ++i) {
        rig.Step();
        Vector3 p = wall->ball->position();
        if (p.z > atWall.z) atWall = p;
    }
    EXPECT_TRUE(wall->ready());
    EXPECT_NEAR(atWall.x, predicted.x, 0.15f);
    EXPECT_NEAR(atWall.y, predicted.y, 0.15f);
    EXPECT_NEAR(atWall.z, kKickDistance - kBallRadius, 0.1f);
}

namespace {
// A drag whose kick the prediction puts nearest the middle of level 1's first target.
Vector2 DragOntoTheFirstTarget(const ShootWallGame& wall) {
    const Vector2 home = LevelTargets(1)[0].home;
    Vector2 best{0.f, 0.f};
    float bestMiss = 1e9f;
    for (float x = -400.f; x <= 400.f; x += 4.f)
        for (float y = kMinDrag + 1.f; y <= kFullDrag; y += 4.f) {
            Vector2 hit;
            float seconds;
            if (!PredictWallHit(wall.spot, KickVelocity({x, y}), hit, seconds, wall.wind())) continue;
            const float miss = Magnitude(hit - home);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = {x, y};
            }
        }
    EXPECT_LT(bestMiss, 0.2f); // well inside the target, whatever the wind
    return best;
}

// Kicks the round's ten balls, the first `hits` onto a target and the rest wide of the wall.
void KickRound(Rig& rig, ShootWallGame& wall, int hits) {
    const Vector2 aim = DragOntoTheFirstTarget(wall);
    for (int ball = 0; ball < kBallsPerRound; ++ball) {
        for (int i = 0; i < 600 && !wall.ready(); ++i)
            rig.Step();
        ASSERT_TRUE(wall.Kick(ball < hits ? aim : Vector2(400.f, kMinDrag + 40.f))) << "ball " << ball;
        rig.Step();
    }
    for (int i = 0; i < 600 && !wall.ready(); ++i)
        rig.Step();
}
} // namespace

TEST(ShootWallScene, FourHitsOfTheTenStartTheNextLevelAndThreeEndTheRound) {
    struct Case {
        int hits;
        bool finished;
        int level;
    } cases[] = {{kHitsToAdvance, false, 2}, {kHitsToAdvance - 1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        Rig rig("ShootWall");
        auto* wall = FindObjectOfType<ShootWallGame>();
        ASSERT_NE(wall, nullptr);
        KickRound(rig, *wall, c.hits);
        rig.Step(30);
        EXPECT_EQ(rig.Field("hits"), std::to_string(c.hits)) << "the aimed kicks struck the target";
        EXPECT_EQ(rig.Field("finished") == "true", c.finished);
        EXPECT_EQ(wall->level(), c.level);
        if (!c.finished) EXPECT_EQ(wall->ballsLeft(), kBallsPerRound) << "a fresh round of ten";
    }
}

// The round's clock runs on game time: while the settings are open a ball in flight stays where
// it is and does not time out, and the targets hold still.
TEST(ShootWallScene, TheSettingsHoldABallInFlightAndTheSlidingTargets) {
    Rig rig("ShootWall");
    auto* wall = FindObjectOfType<ShootWallGame>();
    ASSERT_NE(wall, nullptr);
    KickRound(rig, *wall, kHitsToAdvance); // on to level 2, where the targets slide
    ASSERT_EQ(wall->level(), 2);
    ASSERT_TRUE(wall->Kick(Vector2(0.f, kFullDrag)));
    rig.Step(10);
    ASSERT_FALSE(wall->ready());
    rig.PressKey(KeyCode::Escape); // the pause panel
    rig.TapWidget("SettingsButton");
    const Vector3 ball = wall->ball->position();
    const float clock = wall->clock();
    std::vector<Vector3> targets;
    for (auto& t : wall->targetObjects)
        targets.push_back(t->transform().position());
    rig.Step(60 * 5);
    EXPECT_EQ(wall->ball->position(), ball);
    EXPECT_FALSE(wall->ready()) << "the ball is still in flight";
    EXPECT_EQ(wall->ballsLeft(), kBallsPerRound - 1);
    EXPECT_EQ(wall->clock(), clock);
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(wall->targetObjects[i]->transform().position(), targets[i]) << "target " << i;

    rig.PressKey(KeyCode::Escape); // closes the settings
    rig.TapWidget("ResumeButton");
    for (int i = 0; i < 600 && !wall->ready(); ++i)
        rig.Step();
    EXPECT_TRUE(wall->ready()) << "the kick goes on and the ball comes back";
    EXPECT_GT(wall->clock(), clock);
}

TEST(ShootWallScene, TenMissesEndTheRound) {
    Rig rig("ShootWall");
    auto* wall = FindObjectOfType<ShootWallGame>();
    ASSERT_NE(wall, nullptr);
    for (int ball = 0; ball < kBallsPerRound; ++ball) {
        for (int i = 0; i < 600 && !wall->ready(); ++i)
            rig.Step();
        rig.Drag({640.f, 100.f}, {640.f + 400.f, 140.f}); // far wide of the wall
    }
    rig.Step(60 * 5);
    EXPECT_EQ(rig.Field("finished"), "true");
    EXPECT_EQ(rig.Field("won"), "false");
    EXPECT_EQ(rig.Field("score"), "0");
    EXPECT_EQ(wall->ballsLeft(), 0);
}

TEST(ShootWallEndToEnd, TheAutoplayerKicksThroughTheLevelsTheSameWayEachTimeWhileNoInputKicksNothing) {
    auto played = minigame_tests::RunFor("ShootWall", true, 60 * 200);
    EXPECT_EQ(played["finished"], "true");
    EXPECT_GE(std::stoi(played["hits"]), kHitsToAdvance);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    EXPECT_EQ(played, minigame_tests::RunFor("ShootWall", true, 60 * 200));

    auto idle = minigame_tests::RunFor("ShootWall", false, 600);
    EXPECT_EQ(idle["finished"], "false");
    EXPECT_EQ(idle.count("balls_left"), 0u);
}

// A struck target swells for a moment and settles back to its size.
TEST(ShootWallScene, AStruckTargetReacts) {
    Rig rig("ShootWall");
    auto* wall = FindObjectOfType<ShootWallGame>();
    ASSERT_NE(wall, nullptr);
    const float size = wall->targetObjects[0]->transform().localScale().x;
    ASSERT_TRUE(wall->Kick(DragOntoTheFirstTarget(*wall)));
    for (int i = 0; i < 600 && rig.Field("hits") != "1"; ++i)
        rig.Step();
    ASSERT_EQ(rig.Field("hits"), "1");
    rig.Step();
    EXPECT_GT(wall->pulse(0), 0.f);
    EXPECT_GT(wall->targetObjects[0]->transform().localScale().x, size * 1.1f);
    rig.fixture.StepSeconds(1.f);
    EXPECT_NEAR(wall->targetObjects[0]->transform().localScale().x, size, 1e-4f);
}

// The wind blows from the first level on, harder level by level, and the prediction carries the
// ball with it: a straight kick no longer lands in the middle.
TEST(WallRules, TheWindCarriesTheBallAndRisesWithTheLevels) {
    const Vector3 spot{0.f, kBallRadius, 0.f};
    const Vector3 v = KickVelocity({0.f, 200.f});
    Vector2 calm, windy;
    float t = 0.f, t2 = 0.f;
    ASSERT_TRUE(PredictWallHit(spot, v, calm, t));
    ASSERT_TRUE(PredictWallHit(spot, v, windy, t2, 1.5f));
    EXPECT_FLOAT_EQ(t, t2);
    EXPECT_NEAR(windy.x - calm.x, 0.5f * 1.5f * t * t, 1e-5f);
    EXPECT_FLOAT_EQ(windy.y, calm.y);
    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_GT(std::fabs(RoundWind(level, 0.f, true)), 0.2f) << "level " << level;
        EXPECT_LT(RoundWind(level, 0.5f, false), 0.f);
        if (level > 1) EXPECT_GT(RoundWind(level, 0.5f, true), RoundWind(level - 1, 0.5f, true));
    }
}
