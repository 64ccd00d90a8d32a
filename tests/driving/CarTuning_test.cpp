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

// Hitting a barrier at a shallow angle at 100 mph with the wheel turned into it, the race car
// scrapes along it on four wheels: it does not roll up onto its wall-side wheels and ride along
// the barrier tilted.
TEST(RaceCar, SteeredIntoABarrierAt100MphItStaysOnItsWheels) {
    for (const float angle : {5.f, 10.f, 15.f}) {
        SCOPED_TRACE(angle);
        driving_test::CarRig rig;
        rig.fx.Build([](Scene& s) {
            s.Spawn("Barrier").At({12.f, 1.2f, 0.f}).Scale({0.6f, 2.4f, 4000.f}).Add<BoxCollider>();
        });
        scenes::TuneRaceHandling(*rig.car.car);
        rig.car.body->SetRotation(AngleAxis(angle, vec::up));
        rig.car.body->SetPosition({0.f, 0.6f, -60.f});
        rig.fx.Step();
        rig.car.body->SetVelocity(rig.car.root->transform().forward() * 44.7f);
        rig.Inputs(1.f, 0.f, 0.f);
        float worstTilt = 0.f;
        for (int i = 0; i < 60 * 6; ++i) {
            if (i == 60) rig.Inputs(1.f, 0.f, 1.f); // into the barrier
            rig.fx.Step();
            worstTilt = std::max(worstTilt, Angle(rig.car.root->transform().up(), vec::up));
        }
        EXPECT_LT(worstTilt, 25.f);
    }
}
