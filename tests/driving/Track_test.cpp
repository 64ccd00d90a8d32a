// The circuit's spline, nearest-point query, target follower and obstacles.
#include <gtest/gtest.h>

#include "driving/Track.h"
#include "tests/driving/DrivingRig.h"

using namespace eng;
using namespace driving;

namespace {
// Builds small tracks and cars in code and checks the driving helpers against positions that can
// be worked out by hand. Track hangs one child per control point under an object, and the builder
// turns this closed ring into spline points that begin at the second child. The nearest-point
// query, the progress figure and the follower's target all rest on indices into those points, so
// the shift by one runs through the expected values. The obstacle test needs no track, only a car
// whose position decides when cones come and go.
TrackBuilder* Track(Scene& s, const std::vector<Vector3>& points, int divisions) {
    auto& t = s.Spawn("Track");
    for (size_t i = 0; i < points.size(); ++i)
        t.Child("P" + std::to_string(i), points[i]);
    auto& b = t.Add<TrackBuilder>();
    b.divisions = divisions;
    return &b;
}
} // namespace

TEST(Track, SplinePointsStartAtTheSecondControlPoint) {
    testing_support::SceneFixture fx;
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    TrackBuilder* one = nullptr;
    TrackBuilder* two = nullptr;
    fx.Build([&](Scene& s) {
        one = Track(s, square, 1);
        two = Track(s, square, 2);
    });
    const auto& p = one->newWaypoints();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], square[1]);
    EXPECT_EQ(p[1], square[2]);
    EXPECT_EQ(p[2], square[3]);
    EXPECT_EQ(p[3], square[0]);
    // Each of the four segments of the closed loop yields one point per division: 4 * 2 = 8.
    EXPECT_EQ(two->newWaypoints().size(), 8u);
    // On a straight line at 0, 1, 2, 3 the midpoint of the middle segment is 1.5.
    Vector3 mid = TrackBuilder::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f);
    // At t = 0.5 the four points weigh -1, 9, 9 and -1 sixteenths: (0 + 9 + 18 - 3) / 16 = 1.5.
    EXPECT_NEAR(mid.x, 1.5f, 1e-6f);
}

TEST(Track, NearestPointTiesGoToTheLowerIndex) {
    testing_support::SceneFixture fx;
    TrackBuilder* t = nullptr;
    GameObject* car = nullptr;
    fx.Build([&](Scene& s) {
        t = Track(s, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1);
        car = &s.Spawn("Car").At({10, 0, 5}); // as near to (10,0,0) (index 0) as to (10,0,10) (index 1)
    });
    EXPECT_EQ(t->GetPositionOnTrack(*car), 0);
    // The stored distances are plain lengths, 5 here and not the squared 25.
    EXPECT_FLOAT_EQ(t->distances[1], 5.f);
    car->transform().SetPosition({0, 0, 1});
    EXPECT_EQ(t->GetPositionOnTrack(*car), 3);
    // Progress is the nearest index as a percentage of the point count: 3 / 4 * 100 = 75. The
    // metre between car and point does not enter into it.
    EXPECT_FLOAT_EQ(t->GetTrackProgress(*car), 75.f);
}

TEST(Track, TargetRunsOffsetPointsAheadAndWraps) {
    testing_support::SceneFixture fx(0.02f);
    TrackBuilder* t = nullptr;
    CircuitFollowScript* follow = nullptr;
    scenes::RaceCarParts car;
    fx.Build([&](Scene& s) {
        driving_test::FlatGround(s);
        std::vector<Vector3> ring;
        // 0.3927 radians is a sixteenth of a full turn, so the points close a circle of radius 60.
        for (int i = 0; i < 16; ++i)
            ring.push_back({60.f * std::cos(i * 0.3927f), 0.f, 60.f * std::sin(i * 0.3927f)});
        t = Track(s, ring, 1);
        // Stand the car on spline point 13 (control point 14).
        car = scenes::BuildRaceCar(s, "Car", ring[14] + Vector3(0, 0.2f, 0), 0.f, Color::Red(), bot);
        follow = &s.Spawn("Target").Add<CircuitFollowScript>();
        follow->car = Ref<carController>(car.car);
        follow->trackBuilder = Ref<TrackBuilder>(t);
        follow->offset = 4.f;
    });
    fx.Step();
    EXPECT_EQ(follow->carPositionIndex, 13);
    EXPECT_EQ(follow->GetTargetPositionIndex(), (13 + 4) % 16); // standing still: offset * 1 ahead, wrapped
}

TEST(Track, ObstaclesComeAheadOnceThePreviousGroupIsBehindAndGoWhenFarBehind) {
    testing_support::SceneFixture fx;
    scenes::RaceCarParts car;
    ObstacleGenerator* gen = nullptr;
    fx.Build([&](Scene& s) {
        driving_test::FlatGround(s);
        car = scenes::BuildRaceCar(s, "Car", {0.f, 0.2f, 0.f}, 0.f, Color::Red(), bot);
        gen = &car.root->Add<ObstacleGenerator>();
        gen->car = Ref<carController>(car.car);
        gen->spawnFrameTrigger = 1.f;
        gen->spawnAmount = 2;
        // The tag is how the test finds the cones again; ObstacleDestroy is the part that removes
        // a cone left far behind.
        gen->obstacle = Prefab{"Cone", [](GameObject& o) {
                                   o.Tag("Drel_obstacle");
                                   o.Add<ObstacleDestroy>();
                               }};
    });
    fx.Step(3); // the start point falls behind as soon as the car settles on its springs
    EXPECT_EQ(gen->spawned, 2);
    auto cones = fx.scene().FindGameObjectsWithTag("Drel_obstacle");
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_GT(cones[0]->transform().position().z, 30.f); // ahead by the spawn distance
    EXPECT_FALSE(gen->isBehind(cones[0]->transform().position()));
    fx.Step(5);
    EXPECT_EQ(gen->spawned, 2);               // the group is still ahead
    car.body->SetPosition({0.f, 0.5f, 60.f}); // past it
    fx.Step(2);
    EXPECT_EQ(gen->spawned, 4);
    // With spawning off no new group can mask the removal below: four cones less one leaves three.
    gen->spawning = false;
    cones = fx.scene().FindGameObjectsWithTag("Drel_obstacle");
    // At z = 50 the cones are only 10 behind the car at 60, which is near enough for them to stay.
    for (auto* c : cones)
        c->transform().SetPosition({0.f, 0.f, 50.f});
    // One 101 units ahead stays; one 101 units behind goes.
    cones[0]->transform().SetPosition({0.f, 0.f, 60.f + 101.f});
    cones[1]->transform().SetPosition({0.f, 0.f, 60.f - 101.f});
    fx.Step();
    cones = fx.scene().FindGameObjectsWithTag("Drel_obstacle");
    ASSERT_EQ(cones.size(), 3u);
    for (auto* c : cones)
        EXPECT_GT(c->transform().position().z, 0.f);
}
