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
