// Kicking at the wall: a drag's length sets the power and its sideways part the aim, a short or
// downward drag kicks nothing; the physics flight meets the wall where the prediction says; the
// targets stand still on the first level and slide after, and a ball counts within a target's
// radius plus half the ball. Ten misses end the round; the autoplayer plays the levels through,
// the same way for the same seed.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(WallRules, TargetsStandStillFirstThenSlideAndABallCountsWithinReach) {
    auto still = LevelTargets(1), slow = LevelTargets(2), fast = LevelTargets(3);
    ASSERT_EQ(still.size(), slow.size());
    EXPECT_EQ(still[0].At(0.f), still[0].At(1.3f));
    EXPECT_NE(slow[0].At(0.f), slow[0].At(1.3f));
    EXPECT_GT(fast[0].swing / fast[0].period, slow[0].swing / slow[0].period);

    const Target& t = still[4]; // the small middle one
    const float reach = t.radius + 0.5f * kBallRadius;
    struct Case {
        Vector2 hit;
        int target;
    } cases[] = {
        {t.home, 4},
        {t.home + Vector2(reach - 0.01f, 0.f), 4},
        {t.home + Vector2(0.f, -(reach + 0.01f)), -1},
        {still[0].home, 0},
        {{0.f, 4.2f}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetHit(still, c.hit, 0.f), c.target) << c.hit.x << "," << c.hit.y;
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
