// The rewind of the player's car.
#include <gtest/gtest.h>

#include "driving/TimeController.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace driving;

namespace {
struct RewindRig {
    testing_support::SceneFixture fx{0.02f}; // one physics step per frame
    TimeController* tc = nullptr;
    GameObject* car = nullptr;
    RewindRig() {
        fx.Build([&](Scene& s) {
            car = &s.Spawn("Car").Tag("PlayerCar");
            tc = &s.Spawn("Rewind").Add<TimeController>();
        });
    }
    // Moves the car 1 m along z per step for `steps` steps.
    void Drive(int steps) {
        for (int i = 0; i < steps; ++i) {
            car->transform().SetPosition(car->transform().position() + Vector3(0, 0, 1));
            fx.Step();
        }
    }
};
} // namespace

TEST(TimeController, RecordsEverySixteenStepsAndKeeps38) {
    RewindRig rig;
    rig.Drive(16 * 5);
    EXPECT_EQ(rig.tc->keyframes.size(), 5u);
    rig.Drive(16 * 40);
    EXPECT_EQ(rig.tc->keyframes.size(), 38u);
    // The oldest were pushed out: the first kept one is recent.
    EXPECT_GT(rig.tc->keyframes.front().position.z, 16.f * 6);
}

TEST(TimeController, RewindPlaysTheRecordBackwardsAndEnds) {
    RewindRig rig;
    rig.Drive(16 * 4); // keyframes at z = 16, 32, 48, 64 (taken after each 16th move)
    ASSERT_EQ(rig.tc->keyframes.size(), 4u);
    std::vector<float> zs;
    for (auto& k : rig.tc->keyframes)
        zs.push_back(k.position.z);
    rig.tc->ShiftTime();
    float prev = rig.car->transform().position().z;
    int steps = 0;
    while (rig.tc->isReversing && steps < 500) {
        rig.fx.Step();
        float z = rig.car->transform().position().z;
        EXPECT_LE(z, prev + 1e-3f) << steps; // never forwards
        prev = z;
        ++steps;
    }
    EXPECT_FALSE(rig.tc->isReversing);
    EXPECT_NEAR(prev, zs.front(), 1e-3f); // back at the oldest keyframe
    EXPECT_EQ(rig.tc->rewinds(), 1);
    // Recording resumes.
    rig.Drive(17);
    EXPECT_EQ(rig.tc->keyframes.size(), 2u);
}

TEST(TimeController, RewindWithTooFewKeyframesEndsAtOnce) {
    RewindRig rig;
    rig.Drive(20); // one keyframe
    Vector3 before = rig.car->transform().position();
    rig.tc->ShiftTime();
    rig.fx.Step();
    EXPECT_FALSE(rig.tc->isReversing);
    EXPECT_LE(Distance(rig.car->transform().position(), before), 1e-3f + Distance(before, vec::zero));
}

TEST(TimeController, RewindTurnsTheShortWayAcrossNorth) {
    RewindRig rig;
    for (int i = 0; i < 16 * 3; ++i) {
        // Heading sweeps from 350 through 0 to 10 degrees, pitch wobbles across 0.
        float yaw = 350.f + 20.f * static_cast<float>(i) / 48.f;
        rig.car->transform().SetLocalEulerAngles({i % 2 ? 359.5f : 0.5f, yaw, 0.f});
        rig.fx.Step();
    }
    rig.tc->ShiftTime();
    while (rig.tc->isReversing) {
        rig.fx.Step();
        Vector3 up = rig.car->transform().up();
        EXPECT_GT(up.y, 0.99f); // never rolled or pitched over
        float yaw = rig.car->transform().eulerAngles().y;
        EXPECT_TRUE(yaw > 340.f || yaw < 20.f) << yaw;
    }
}
