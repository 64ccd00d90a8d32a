// Physics wheels: the friction curve, a car resting, rolling, driving and steering on flat
// ground, and a braked car holding still on a 10 degree slope at any sub-step count.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

// The five numbers are the slip and value of the peak, the slip and value of the tail, and a
// stiffness that scales the result. So slip 0.4 gives 1 * 2 = 2, slip 0.8 gives 0.5 * 2 = 1, and
// every slip past the second knot keeps that 1.
TEST(PhysicsWheels, FrictionCurveIsContinuousOddAndFlatAtItsKnots) {
    WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 2.f};
    EXPECT_EQ(c.Evaluate(0.f), 0.f);
    EXPECT_NEAR(c.Evaluate(0.4f), 2.f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.8f), 1.f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(5.f), 1.f, 1e-6f);
    // With this step, a slope limit of 0.01 lets neighbouring values differ by only 1e-6, a few
    // float roundings at a value of 2. A much smaller step would measure rounding instead of
    // slope.
    const float e = 1e-4f;
    for (float knot : {0.4f, 0.8f}) {
        SCOPED_TRACE(knot);
        EXPECT_NEAR(c.Evaluate(knot - e), c.Evaluate(knot + e), 1e-3f) << "continuous";
        // Flat on both sides: the slope near the knot is about zero.
        EXPECT_NEAR((c.Evaluate(knot) - c.Evaluate(knot - e)) / e, 0.f, 0.01f);
        EXPECT_NEAR((c.Evaluate(knot + e) - c.Evaluate(knot)) / e, 0.f, 0.01f);
    }
    float previous = 0.f;
    for (float s = 0.02f; s <= 0.4f; s += 0.02f) {
        EXPECT_GT(c.Evaluate(s), previous) << "rises to the extremum";
        previous = c.Evaluate(s);
    }
    for (float s : {0.01f, 0.2f, 0.4f, 0.6f, 0.79f, 3.f})
        EXPECT_EQ(c.Evaluate(-s), -c.Evaluate(s)) << "odd in the slip, at " << s;
    // Odd shapes a game may write while reshaping the curve every step stay finite.
    for (WheelFrictionCurve odd :
         {WheelFrictionCurve{0.f, 1.f, 0.f, 0.5f, 1.f}, WheelFrictionCurve{0.5f, 1.f, 0.2f, 2.f, 1.f},
          WheelFrictionCurve{0.4f, 0.1f, 0.8f, 0.1f, 0.f}}) {
        // In turn: both knots at slip zero, a tail knot before the peak, and zero stiffness. A
        // curve that divided by the distance between knots would fail on the first.
        for (float s : {0.f, 0.1f, 0.5f, 1.f})
            EXPECT_TRUE(std::isfinite(odd.Evaluate(s)));
    }
    // NaN compares unequal to everything, so this passes only if a NaN slip really comes back as
    // zero.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 0.f);
}

namespace {

// Holds plain pointers to components the scene owns, so a Car must not outlive its fixture. Tests
// index the wheels by position: 0 and 1 steer, 2 and 3 drive.
struct Car {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels; // front left, front right, rear left, rear right
    float mass = 1200.f;

    Vector3 Forward() const { return body->transform().forward(); }
    // Signed speed along the nose: negative when rolling backwards, and blind to sideways sliding.
    float Speed() const { return glm::dot(body->velocity(), Forward()); }
    void Brake(float torque) {
        for (auto* w : wheels)
            w->brakeTorque = torque;
    }
};

// A 1200 kg car whose origin rests about 0.2 m above the ground, at `at` with `rotation`.
Car BuildCar(Scene& s, const Vector3& at, const Quaternion& rotation = kIdentity) {
    Car car;
    auto& o = s.Spawn("Car").At(at);
    o.transform().SetRotation(rotation);
    o.Add<BoxCollider>(Vector3(1.8f, 0.5f, 4.f), Vector3(0.f, 0.6f, 0.f));
    car.body = &o.Add<Rigidbody>(RigidbodyDef{.mass = car.mass, .drag = 0.f, .angularDrag = 0.05f});
    // Centred between the axles and sides, so each wheel carries a quarter of the weight; the load
    // checks depend on it.
    car.body->SetCenterOfMass({0.f, 0.3f, 0.f});
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const Vector3 spots[] = {
        {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        auto& w = o.Child(names[i], spots[i]).Add<WheelCollider>();
        // These sizes set the resting height: the wheel centre stands 0.35 above the ground and
        // hangs 0.15, half the travel, below its anchor. The anchor is then at 0.5, and being 0.3
        // above the origin, it puts the origin at 0.2.
        w.radius = 0.35f;
        w.suspensionDistance = 0.3f;
        w.mass = 20.f;
        car.wheels.push_back(&w);
    }
    return car;
}

void FlatGround(Scene& s) {
    // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0.
    auto& g = s.Spawn("Ground").At({0.f, -0.5f, 0.f});
    g.Add<BoxCollider>(Vector3(400.f, 1.f, 400.f));
}

// A scene of the flat ground with the car standing on it at `at`.
Car CarOnFlatGround(SceneFixture& f, const Vector3& at) {
    Car car;
    f.Build([&](Scene& s) {
        FlatGround(s);
        car = BuildCar(s, at);
    });
    return car;
}

// Turns per minute to metres per second: about 273 rpm on a 0.35 m wheel is 28.6 rad/s, or 10 m/s.
float RimSpeed(const WheelCollider& w) {
    return w.rpm() * 2.f * 3.14159265f / 60.f * w.radius;
}

} // namespace

TEST(PhysicsWheels, CarRestsOnItsSpringsWithoutDrifting) {
    SceneFixture f(0.02f);
    // Starts 0.1 m above the resting height, so the springs must absorb a small drop before the
    // position is sampled.
    Car car = CarOnFlatGround(f, {0.f, 0.3f, 0.f});
    f.StepSeconds(2.f);
    Vector3 settled = car.body->transform().position();
    f.StepSeconds(3.f);
    Vector3 later = car.body->transform().position();
    EXPECT_LT(Distance(settled, later), 1e-3f);
    for (auto* w : car.wheels) {
        SCOPED_TRACE(w->gameObject().name);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name, "Ground");
        // A quarter of the weight is 2943 N; the tolerance, 2% of the whole weight, is about 235
        // N.
        EXPECT_NEAR(hit.force, car.mass * 9.81f / 4.f, car.mass * 9.81f * 0.02f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
        EXPECT_NEAR(w->rpm(), 0.f, 0.5f);
        EXPECT_EQ(w->sprungMass(), car.mass / 4.f);
        // Resting at the target position of the travel: the wheel centre 0.15 m below its anchor.
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(w->transform().position().y - pos.y, 0.15f, 0.01f);
        EXPECT_NEAR(pos.y, 0.35f, 0.01f) << "the wheel stands on the ground";
    }
}

// A parked car (brakes on, no torque, no steering) that has stood still sleeps where it stands, its
// wheels still on the ground; a car without its brakes does not; a driver or a blow wakes it.
TEST(PhysicsWheels, AParkedCarSleepsUntilDrivenOrHit) {
    SceneFixture f(0.02f);
    Car car, free;
    f.Build([&](Scene& s) {
        FlatGround(s);
        car = BuildCar(s, {0.f, 0.3f, 0.f});
        free = BuildCar(s, {20.f, 0.3f, 0.f});
    });
    car.Brake(500.f);
    f.StepSeconds(3.f);
    EXPECT_TRUE(car.body->IsSleeping());
    EXPECT_FALSE(free.body->IsSleeping()) << "no brakes: not parked";
    const Vector3 parked = car.body->transform().position();
    f.StepSeconds(2.f);
    EXPECT_EQ(car.body->transform().position(), parked);
    WheelHit hit;
    EXPECT_TRUE(car.wheels[0]->GetGroundHit(hit));

    // Driven: it wakes and goes.
    car.Brake(0.f);
    for (auto* w : car.wheels)
        w->motorTorque = 400.f;
    f.StepSeconds(1.f);
    EXPECT_FALSE(car.body->IsSleeping());
    EXPECT_GT(car.Speed(), 0.5f);

    // Parked again, then a ball falls on its roof: it wakes and takes the blow on its springs.
    for (auto* w : car.wheels)
        w->motorTorque = 0.f;
    car.Brake(5000.f);
    f.StepSeconds(4.f);
    ASSERT_TRUE(car.body->IsSleeping());
    const float restY = car.body->transform().position().y;
    f.Build([&](Scene& s) {
        auto& ball = s.Spawn("Ball").At(car.body->transform().position() + Vector3(0.f, 3.f, 0.f));
        ball.Add<SphereCollider>(0.3f);
        ball.Add<Rigidbody>(RigidbodyDef{.mass = 200.f});
    });
    float lowest = restY;
    for (int i = 0; i < 60; ++i) {
        f.Step();
        lowest = std::min(lowest, car.body->transform().position().y);
    }
    EXPECT_LT(lowest, restY - 1e-3f) << "the car took the blow";
    f.StepSeconds(3.f);
    EXPECT_NEAR(car.body->transform().position().y, restY, 0.02f) << "back up on its springs";
    EXPECT_TRUE(car.wheels[0]->GetGroundHit(hit));
}

TEST(PhysicsWheels, FreeRollingRimSpeedMatchesGroundSpeed) {
    SceneFixture f(0.02f);
    Car car = CarOnFlatGround(f, {0.f, 0.22f, 0.f});
    f.StepSeconds(1.f);
    // Only the body gets speed; the wheels are still at rest, and ground friction has to spin them
    // up within the next second.
    car.body->SetVelocity(car.Forward() * 10.f);
    f.StepSeconds(1.f);
    float speed = car.Speed();
    EXPECT_GT(speed, 9.f);
    for (auto* w : car.wheels)
        EXPECT_NEAR(RimSpeed(*w), speed, 0.01f * speed) << w->gameObject().name;
    // The pose turns the wheel forward: a positive turn about its own right axis.
    Vector3 p0;
    Quaternion r0, r1;
    car.wheels[0]->GetWorldPose(p0, r0);
    f.Step(1);
    car.wheels[0]->GetWorldPose(p0, r1);
    Quaternion turn = glm::inverse(r0) * r1;
    // A quaternion and its negative are the same rotation, so the sign of x alone proves nothing;
    // the product x * w keeps its sign for both.
    EXPECT_GT(turn.x * turn.w, 0.f);
    // At 10 m/s one 0.02 s step turns the wheel by 10 / 0.35 * 0.02 = 0.57 rad.
    EXPECT_NEAR(2.f * std::asin(std::fabs(turn.x)), speed / 0.35f * 0.02f, 0.02f);
}

TEST(PhysicsWheels, MotorTorqueDrivesAndSteeringTurnsRight) {
    SceneFixture f(0.02f);
    Car car = CarOnFlatGround(f, {0.f, 0.22f, 0.f});
    f.StepSeconds(1.f);
    for (int i = 2; i < 4; ++i)
        car.wheels[static_cast<size_t>(i)]->motorTorque = 400.f;
    f.StepSeconds(3.f);
    float speed = car.Speed();
    // Two wheels at 400 push with about 800 / 0.35 = 2286 N, or 1.9 m/s² on 1200 kg, so near 5.7
    // m/s after 3 s. The bounds are loose around that.
    EXPECT_GT(speed, 3.f);
    EXPECT_LT(speed, 20.f);
    EXPECT_GT(car.wheels[2]->rpm(), 0.f);
    EXPECT_NEAR(car.body->transform().position().x, 0.f, 0.05f) << "straight ahead";
    for (int i = 0; i < 2; ++i)
        car.wheels[static_cast<size_t>(i)]->steerAngle = 20.f;
    f.StepSeconds(2.f);
    // A left turn fails one of the two bounds whether its angle reads as negative or wraps to
    // above 180.
    float yaw = car.body->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.f);
    EXPECT_LT(yaw, 180.f) << "a positive steer angle turns right";
    EXPECT_GT(car.body->transform().position().x, 1.f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip * hit.sidewaysSlip, 0.f);
}

// A braked car on a 10 degree slope must hold still, whatever the sub-steps; unbraked it rolls.
TEST(PhysicsWheels, BrakedCarDoesNotCreepOnASlope) {
    struct Case {
        int substeps;
        bool braked;
    };
    for (Case c : {Case{1, true}, Case{4, true}, Case{12, true}, Case{4, false}}) {
        SCOPED_TRACE(std::to_string(c.substeps) + (c.braked ? " braked" : " rolling"));
        SceneFixture f(0.02f);
        Quaternion slope = Euler(10.f, 0.f, 0.f); // the surface falls towards +z
        Vector3 normal = slope * vec::up;
        Car car;
        f.Build([&](Scene& s) {
            // Moving the centre half the thickness against the normal makes the tilted surface
            // pass through the world origin, from which the car is then placed.
            auto& g = s.Spawn("Slope").At(-normal * 0.5f);
            g.transform().SetRotation(slope);
            g.Add<BoxCollider>(Vector3(100.f, 1.f, 100.f));
            car = BuildCar(s, normal * 0.22f, slope);
        });
        // Both counts are equal, so the case's sub-steps apply at any speed.
        car.wheels[0]->ConfigureVehicleSubsteps(5.f, c.substeps, c.substeps);
        // Holding the car takes about 1200 * 9.81 * sin(10°) * 0.35 = 715 of torque, or 179 per
        // wheel, so 3000 leaves the brakes far from their limit.
        car.Brake(c.braked ? 3000.f : 0.f);
        // Settling springs move the body too; waiting keeps that out of the creep measurement.
        f.StepSeconds(1.5f);
        Vector3 settled = car.body->transform().position();
        f.StepSeconds(5.f);
        float moved = Distance(settled, car.body->transform().position());
        if (c.braked) {
            EXPECT_LT(moved, 2e-3f);
            for (auto* w : car.wheels)
                EXPECT_EQ(w->rpm(), 0.f);
        } else {
            // The control case: it shows that the brakes, and not the scene, hold the car in the
            // others.
            EXPECT_GT(moved, 5.f);
        }
    }
}

TEST(PhysicsWheels, UnusableWheelSettingsAreSkippedNotPropagated) {
    SceneFixture f(0.02f);
    Car car = CarOnFlatGround(f, {0.f, 0.3f, 0.f});
    car.wheels[0]->radius = 0.f;
    car.wheels[1]->motorTorque = std::nanf("");
    f.StepSeconds(2.f);
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    EXPECT_FALSE(car.wheels[1]->isGrounded());
    Vector3 p = car.body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The box's underside is 0.35 above the origin, so a chassis lying flat on the ground has its
    // origin near -0.35; falling through would pass -0.5.
    EXPECT_GT(p.y, -0.5f) << "the chassis still rests on the ground";
}
