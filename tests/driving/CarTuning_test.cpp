// The race car as tuned for the scenes, driven on flat ground: it must be the arcade car the
// circuit is laid out for.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/driving/DrivingRig.h"

using namespace eng;

TEST(RaceCar, FullThrottleOnFlatGroundClimbsTheGearsToAboutTopSpeed) {
    driving_test::CarRig rig;
    rig.Inputs(1.f, 0.f, 0.f);
    int maxGear = 0;
    float maxSpeed = 0.f;
    float at60 = -1.f;
    for (int i = 0; i < 60 * 40; ++i) {
        rig.fx.Step();
        maxGear = std::max(maxGear, rig.car.car->gearNum);
        maxSpeed = std::max(maxSpeed, rig.car.car->currSpeed);
        if (at60 < 0.f && rig.car.car->currSpeed >= 60.f) at60 = i / 60.f;
    }
    EXPECT_GE(maxGear, 5);
    EXPECT_GT(maxSpeed, 105.f);
    EXPECT_LT(maxSpeed, 140.f);
    EXPECT_GT(at60, 2.f);
    EXPECT_LT(at60, 9.f);
}

TEST(RaceCar, FullLockAtSpeedTurnsWithoutSpinning) {
    const float speeds[] = {45.f, 70.f, 95.f};
    for (float target : speeds) {
        driving_test::CarRig rig;
        rig.Inputs(1.f, 0.f, 0.f);
        while (rig.car.car->currSpeed < target)
            rig.fx.Step();
        rig.Inputs(0.3f, 0.f, 1.f); // a keyboard steers at full lock at once
        float worstSlip = 0.f;
        const Vector3 before = rig.car.root->transform().forward();
        for (int i = 0; i < 120; ++i) {
            rig.fx.Step();
            Vector3 v = rig.car.body->velocity();
            v.y = 0.f;
            worstSlip = std::max(worstSlip, Angle(rig.car.root->transform().forward(), v));
        }
        const float turned = Angle(before, rig.car.root->transform().forward());
        EXPECT_GT(turned, 25.f) << target;
        EXPECT_LT(worstSlip, 20.f) << target; // a drift, not a spin
        EXPECT_GT(rig.car.car->currSpeed, target * 0.4f) << target;
    }
}
