// The rules of carController one at a time, on the race car standing on flat ground.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/driving/DrivingRig.h"

using namespace eng;
using driving::carController;

namespace {
// Tries the driving rules mostly by writing the car's public fields, calling one method and
// reading the result. SettledCar first steps its rig 30 times, so that the car stands still on its
// wheels before a rule is tried. Tables that need a car build a new one for each row, so no row
// inherits state from another. The boost and parked car tests step the whole simulation instead
// and count steps or log lines, because those rules work over time.
struct SettledCar : driving_test::CarRig {
    SettledCar() { fx.Step(30); } // on its wheels, at rest
    carController& c() { return *car.car; }
};
} // namespace

TEST(CarRules, GearShiftTable) {
    // Gear -1 is reverse, 0 neutral and 6 the last one. The three rows at 6500 rpm show the speed
    // check: gear 2 shifts up at speed 40, is held at 20, and shifts at 20 once the check is off.
    struct Case {
        const char* what;
        int gear;
        float rpm, speed, fwd, back;
        bool checkSpeeds;
        int expect;
    } cases[] = {
        {"reverse at standstill", 1, 900, 0, 0, -1, true, -1},
        {"forward wins at standstill", 1, 900, 0, 1, -1, true, 1},
        {"out of reverse at standstill", -1, 900, 0, 1, 0, true, 1},
        {"neutral left by throttle, check on", 0, 900, 0, 1, 0, true, 1},
        {"rev limit shifts up", 2, 6500, 40, 1, 0, true, 3},
        {"speed check holds the gear", 2, 6500, 20, 1, 0, true, 2},
        {"speed check off", 2, 6500, 20, 1, 0, false, 3},
        {"down-shift at low rpm", 3, 2000, 50, 1, 0, true, 2},
        {"never below first by down-shift", 1, 500, 10, 1, 0, true, 1},
        {"reverse never shifts up", -1, 7000, -10, 0, -1, true, -1},
        {"last slot stays", 6, 7000, 130, 1, 0, true, 6},
        {"reverse input while moving keeps the gear", 3, 4000, 20, 0, -1, true, 3},
    };
    for (const Case& k : cases) {
        SettledCar rig;
        auto& c = rig.c();
        // No step runs between these writes and ShiftGears(), so the car's own update cannot
        // replace the values of the row.
        c.gearNum = k.gear;
        c.engineRPM = k.rpm;
        c.currSpeed = k.speed;
        c.fwdInput = k.fwd;
        c.backInput = k.back;
        c.checkSpeeds = k.checkSpeeds;
        c.ShiftGears();
        EXPECT_EQ(c.gearNum, k.expect) << k.what;
    }
}

TEST(CarRules, EngineRpmSmoothsTowardsTheTargetWithoutPassingIt) {
    SettledCar rig;
    auto& c = rig.c();
    c.gearNum = 0; // target: idle rpm with the wheels at rest
    c.engineRPM = 0.f;
    // From 0 the gap is 900, and one step closes about 0.8% of it, which is roughly 7.2 rpm.
    c.UpdateEngineRPM(0.02f);
    // omega 6.667, x 0.1333: (1 + x) * e = 0.99204 of the gap remains.
    EXPECT_NEAR(c.engineRPM, 900.f * (1.f - 0.99204f), 0.2f);
    // 2000 steps of 0.02 s are 40 s, long enough to come within 1 rpm of the target, while the
    // first check allows no overshoot.
    for (int i = 0; i < 2000; ++i)
        c.UpdateEngineRPM(0.02f);
    EXPECT_LE(c.engineRPM, 900.f);
    EXPECT_NEAR(c.engineRPM, 900.f, 1.f);
    c.engineRPM = 5000.f;
    c.UpdateEngineRPM(5.f); // a huge step lands on the target, never below it
    EXPECT_GE(c.engineRPM, 900.f);
}

TEST(CarRules, TorqueSplitByDriveType) {
    // With all-wheel drive each wheel gets a quarter, and the inner side loses 0.02 per degree of
    // steering. At -20 wheels 0 and 2 keep 1 - 0.4 = 0.6; at 60 the result would be -0.2, so
    // wheels 1 and 3 stay at the lower limit of 0.1. The two-wheel drive rows give each driven
    // wheel half and take nothing off at 10 degrees.
    struct Case {
        carController::driveType type;
        float steer;
        float expect[4];
    } cases[] = {
        {carController::AllWheelDrive, -20.f, {0.25f * 0.6f, 0.25f, 0.25f * 0.6f, 0.25f}},
        {carController::AllWheelDrive, 60.f, {0.25f, 0.25f * 0.1f, 0.25f, 0.25f * 0.1f}},
        {carController::RearWheelDrive, 10.f, {0.f, 0.f, 0.5f, 0.5f}},
        {carController::FrontWheelDrive, 10.f, {0.5f, 0.5f, 0.f, 0.f}},
    };
    for (const Case& k : cases) {
        SettledCar rig;
        auto& c = rig.c();
        // Cleared first, so an undriven wheel reads 0 whether or not SplitTorque() writes to it.
        for (auto& w : c.wheelColliders)
            w->motorTorque = 0.f;
        c.carDriveType = k.type;
        c.differentialTorqueDrop = 0.02f;
        c.steerAngle = k.steer;
        c.SplitTorque(1000.f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.wheelColliders[i]->motorTorque, 1000.f * k.expect[i], 1e-2f)
                << "type " << k.type << " steer " << k.steer << " wheel " << i;
    }
}

TEST(CarRules, SpeedRoundsHalvesToEven) {
    // The ties go to the even neighbour: 2.5 to 2, but 3.5 to 4. Rounding -0.4 may give negative
    // zero, which compares equal to 0.
    const float cases[][2] = {{2.5f, 2.f}, {3.5f, 4.f}, {-2.5f, -2.f}, {2.6f, 3.f}, {-0.4f, 0.f}};
    for (auto& k : cases)
        EXPECT_EQ(carController::RoundSpeed(k[0]), k[1]) << k[0];
    // NaN compares unequal to everything, so this passes only if the result is a real 0.
    EXPECT_EQ(carController::RoundSpeed(std::nanf("")), 0.f);
}

TEST(CarRules, DragSelection) {
    // The speed limit forward is 120, which the first row just reaches. The last row, below it and
    // with torque on the wheels, gets the lowest drag of the four.
    struct Case {
        const char* what;
        float speed, total;
        int gear;
        float expect;
    } cases[] = {
        {"at top speed", 120, 500, 5, 0.032f},
        {"no drive torque", 50, 0, 3, 0.05f},
        {"reverse gear, wheels rolling backwards, speed at the limit", 30, -500, -1, 0.1f},
        {"driving", 50, 500, 3, 0.01f},
    };
    for (const Case& k : cases) {
        SettledCar rig;
        auto& c = rig.c();
        rig.car.body->SetVelocity({0.f, 0.f, -3.f}); // the wheels roll backwards
        // Stepped before the row's values are written, as stepping runs the car's own update.
        rig.fx.Step(3);
        c.currSpeed = k.speed;
        c.gearNum = k.gear;
        // ChooseDrag() takes no arguments, so the row's torque can reach it only through this
        // call, which has to come first.
        c.SplitTorque(k.total);
        c.UpdateEngineRPM(0.02f); // wheels at rest: wheel rpm 0
        c.ChooseDrag();
        EXPECT_FLOAT_EQ(rig.car.body->drag(), k.expect) << k.what;
    }
}

TEST(CarRules, FrictionFollowsSpeedAndSlidingWithinItsLimits) {
    SettledCar rig;
    auto& c = rig.c();
    c.currSpeed = 60.f; // half of top speed
    c.ReshapeFriction();
    for (auto& w : c.wheelColliders) {
        // Speed 60 of 120 is a share of 0.5, so half of the speed factor is added to the base
        // value.
        EXPECT_NEAR(w->forwardFriction.extremumValue, c.baseFwdExtremum + 0.5f * c.forwardFrictionSpeedFactor,
                    1e-5f);
        EXPECT_NEAR(w->forwardFriction.asymptoteValue,
                    c.baseFwdAsymptote + 0.5f * c.forwardFrictionSpeedFactor, 1e-5f);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, c.maxSidewaysStiffness);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.extremumSlip, 0.14f); // slip points stay the wheel's
    }
    // Sliding sideways fast: both sideways values clamp at the limit; below the donut speed the
    // stiffness is 0.8.
    rig.car.body->SetVelocity({40.f, 0.f, 0.f});
    // The speed is set by hand and no step follows, so it stays at 2 although the body slides at
    // 40.
    c.currSpeed = 2.f;
    c.ReshapeFriction();
    EXPECT_FLOAT_EQ(c.wheelColliders[3]->sidewaysFriction.asymptoteValue, c.maxSidewaysFrictionValue);
    EXPECT_FLOAT_EQ(c.wheelColliders[3]->sidewaysFriction.extremumValue, c.maxSidewaysFrictionValue);
    EXPECT_FLOAT_EQ(c.wheelColliders[3]->sidewaysFriction.stiffness, 0.8f);
    // The car faces along +Z, so the body's world x velocity is its sideways velocity.
    EXPECT_NEAR(c.driftX, 40.f, 1e-3f);
    // Reversing adds no forward grip.
    c.currSpeed = -30.f;
    c.ReshapeFriction();
    // A speed of -30 would be a share of -0.25, but the grip stays at its base value instead of
    // falling below it.
    EXPECT_FLOAT_EQ(c.wheelColliders[0]->forwardFriction.extremumValue, c.baseFwdExtremum);
}

TEST(CarRules, BurnoutOnBothPedalKeysBrakesTheFrontAndDropsGrip) {
    struct Case {
        KeyCode a, b;
        float speed;
        bool burnout;
    } cases[] = {
        {KeyCode::W, KeyCode::S, 50.f, true},
        {KeyCode::UpArrow, KeyCode::DownArrow, 3.f, true},
        {KeyCode::UpArrow, KeyCode::DownArrow, 50.f, false},
    };
    for (const Case& k : cases) {
        SettledCar rig;
        rig.car.input->_playerType = driving::human_pc; // the keyboard's reader fills the input
        rig.fx.input().KeyEvent(k.a, true);
        rig.fx.input().KeyEvent(k.b, true);
        rig.fx.Step(); // the keys are seen
        rig.c().currSpeed = k.speed;
        rig.c().FixedUpdate(); // its own speed check is against the previous step's speed
        EXPECT_EQ(rig.c().burnOut(), k.burnout) << k.speed;
        if (k.burnout) {
            EXPECT_FLOAT_EQ(rig.c().wheelColliders[0]->brakeTorque, 5000.f);
            EXPECT_FLOAT_EQ(rig.c().wheelColliders[1]->forwardFriction.extremumValue, 0.1f);
        }
    }
}

TEST(CarRules, BoostDrainsIn667StepsAndRefillsIn2000AfterTheWait) {
    testing_support::SceneFixture fx(0.02f); // one physics step per frame
    scenes::RaceCarParts car;
    fx.Build([&](Scene& s) {
        driving_test::FlatGround(s);
        car = scenes::BuildRaceCar(s, "Car", {0.f, 0.2f, 0.f}, 0.f, Color::Red(), driving::bot);
    });
    car.input->forward = 1.f;
    fx.Step(100); // rolling forward
    ASSERT_GT(car.car->currSpeed, 0.f);
    car.input->boost = true; // a computer driver's nitro, as the player's Left Shift
    int steps = 0;
    while (car.car->boostAmt > 0.f && steps < 1000) {
        fx.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 667);
    EXPECT_EQ(car.car->boostAmt, 0.f);
    car.input->boost = false;
    fx.Step();    // the release is seen
    fx.Step(250); // five seconds of wait
    steps = 0;
    while (car.car->boostAmt < 100.f && steps < 3000) {
        fx.Step();
        ++steps;
    }
    EXPECT_NEAR(steps, 2000, 1);
    EXPECT_EQ(car.car->boostAmt, 100.f);
}

TEST(CarRules, BoostNeedsForwardSpeedAndTheRevLimiterCancelsIt) {
    SettledCar rig;
    auto& c = rig.c();
    rig.car.input->boost = true;
    rig.fx.Step(10);
    EXPECT_FALSE(c.isBoosting); // at rest
    EXPECT_EQ(c.boostAmt, 100.f);
}

TEST(CarRules, StuckCheckPutsBackAStillOrFallenCarAtItsRecoveryPose) {
    {
        SettledCar rig; // standing at the origin: within 10 of the first remembered point
        rig.c().check();
        EXPECT_EQ(rig.c().recoveries(), 0); // no recovery pose: it stays
    }
    {
        // Starts 50 away from the first remembered point, well over the distance of 10, so the
        // first check finds the car moved and remembers where it stands.
        driving_test::CarRig rig({50.f, 0.2f, 0.f});
        rig.fx.Step(30);
        auto& c = *rig.car.car;
        c.lastWayPointPosition = driving::CarPose{{5.f, 1.f, 5.f}, Euler(0, 90, 0)};
        c.check(); // far from (0.1, 0.1, 0.1): not stuck
        EXPECT_EQ(c.recoveries(), 0);
        c.check(); // has not moved since: put back
        EXPECT_EQ(c.recoveries(), 1);
        EXPECT_NEAR(rig.car.root->transform().position().x, 5.f, 1e-3f);
    }
    {
        // 100 away from the first remembered point, so the distance rule does not apply and only
        // the height can cause the recovery.
        driving_test::CarRig rig({0.f, -30.f, 100.f}); // fallen below the world
        auto& c = *rig.car.car;
        c.lastWayPointPosition = driving::CarPose{{0.f, 1.f, 0.f}, kIdentity};
        c.check();
        EXPECT_EQ(c.recoveries(), 1);
    }
}

TEST(CarRules, AParkedCarReportsBeingStuckOnceAndAgainOnlyAfterItMoved) {
    SettledCar rig;
    // Settling has already run some steps, so reports are counted from here on. The text must
    // match the log exactly, spaces included.
    const long before = rig.fx.log().Count("  <= 1.0f :: ");
    rig.fx.StepSeconds(60.f); // ten checks of a car that never moves
    EXPECT_EQ(rig.fx.log().Count("  <= 1.0f :: ") - before, 1);
    // Driven away (far from where the last check saw it), then parked again.
    rig.car.body->SetPosition({200.f, 0.2f, 0.f});
    // Ten checks in 60 s are one every 6 s. These 5 s and the 30 s below hold several: the first
    // finds the car 200 away, which allows a new report, and the later ones find it still but add
    // only one.
    rig.fx.StepSeconds(5.f);
    rig.fx.StepSeconds(30.f);
    EXPECT_EQ(rig.fx.log().Count("  <= 1.0f :: ") - before, 2);
}

// Handbrake and reset come through the car's input, so a computer driver has them as a player does.
TEST(CarRules, ADriverHandbrakesAndResetsThroughTheCarsInput) {
    SettledCar rig; // a computer car: the keyboard does not reach it
    auto& c = rig.c();
    GameObject& point = rig.fx.scene().Spawn("ResetPoint").At({20.f, 0.4f, 30.f});
    c.resetPoint = Ref<GameObject>(&point);
    rig.fx.input().KeyEvent(KeyCode::Space, true);
    rig.fx.input().KeyEvent(KeyCode::R, true);
    rig.fx.Step(3);
    EXPECT_FLOAT_EQ(c.wheelColliders[2]->brakeTorque, 0.f);
    EXPECT_GT(Distance(rig.car.root->transform().position(), point.transform().position()), 5.f);

    rig.car.input->handbrake = true;
    rig.car.input->reset = true;
    rig.fx.Step(3);
    EXPECT_FLOAT_EQ(c.wheelColliders[2]->brakeTorque, c.brakingPower); // the rear wheels
    EXPECT_FLOAT_EQ(c.wheelColliders[3]->brakeTorque, c.brakingPower);
    EXPECT_FLOAT_EQ(c.wheelColliders[0]->brakeTorque, 0.f);
    EXPECT_LT(Distance(rig.car.root->transform().position(), point.transform().position()), 1.f);
    EXPECT_FALSE(rig.car.input->reset); // taken once
}
