// The boat's keys (steering at the motor, throttle ahead and astern, the motor's yaw and the
// wake) and its keel, on a bare hull out of the water so only the boat's own forces act.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/ParticleSystem.h"
#include "tests/support/SceneFixture.h"
#include "water/WaterBoat.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

struct BoatRig {
    SceneFixture f{0.02f};
    water::WaterBoat* boat = nullptr;
    GameObject* motor = nullptr;
    ParticleSystem* wake = nullptr;

    BoatRig() {
        f.Build([&](Scene& s) {
            auto& o = s.Spawn("Boat");
            o.Add<BoxCollider>(Vector3(1.6f, 0.6f, 4.f));
            o.Add<Rigidbody>(RigidbodyDef{.mass = 1.f, .angularDrag = 0.f, .useGravity = false});
            motor = &o.Child("Motor", {0.f, 0.f, -2.f}).LocalRot({0.f, 0.f, 10.f});
            wake = &o.Child("Wake", {0.f, 0.f, -2.2f}).Add<ParticleSystem>();
            wake->playOnAwake = false;
            boat = &o.Add<water::WaterBoat>();
            boat->Motor = Ref<GameObject>(*motor);
            boat->Drag = 0.f; // the keel is tested on its own
        });
        f.Step();
    }
    void Hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
            f.input().KeyEvent(k, false);
        for (KeyCode k : keys)
            f.input().KeyEvent(k, true);
    }
    Rigidbody& body() { return *boat->Body; }
    // The motor's yaw relative to its rotation at creation, degrees (-180..180).
    float MotorYaw() const {
        const Quaternion rel =
            Inverse(boat->transform().rotation() * boat->StartRotation) * motor->transform().rotation();
        return DeltaAngle(0.f, EulerAngles(rel).y);
    }
};

TEST(WaterBoat, SteeringTurnsTheHullAndTheMotorAndDWinsOverA) {
    struct Case {
        const char* name;
        std::initializer_list<KeyCode> keys;
        float yawSign; // of the hull's turn rate: + turns right (towards +x from +z)
        float motorYaw;
    };
    for (const Case& c :
         {Case{"A", {KeyCode::A}, -1.f, 30.f}, Case{"D", {KeyCode::D}, 1.f, -30.f},
          Case{"A and D", {KeyCode::A, KeyCode::D}, 1.f, -30.f}, Case{"none", {}, 0.f, 0.f}}) {
        SCOPED_TRACE(c.name);
        BoatRig rig;
        rig.Hold(c.keys);
        rig.f.Step(10);
        const float rate = rig.body().angularVelocity().y;
        if (c.yawSign == 0.f)
            EXPECT_NEAR(rate, 0.f, 1e-6f);
        else
            EXPECT_GT(rate * c.yawSign, 0.01f);
        EXPECT_NEAR(rig.MotorYaw(), c.motorYaw, 0.01f);
        // The motor keeps its place on the transom.
        EXPECT_LT(Distance(rig.motor->transform().localPosition(), Vector3(0.f, 0.f, -2.f)), 1e-5f);
    }
}

TEST(WaterBoat, ThrottlePushesAheadOrAsternAndBothTogetherBrake) {
    // Power 5 on a 1 kg hull: (MaxSpeed - v) * 5 m/s^2 along the heading from rest.
    {
        BoatRig rig;
        rig.Hold({KeyCode::W});
        rig.f.Step();
        EXPECT_NEAR(rig.body().velocity().z, 10.f * 5.f * 0.02f, 1e-4f);
        EXPECT_TRUE(rig.wake->isEmitting());
        rig.Hold({});
        rig.f.Step();
        EXPECT_FALSE(rig.wake->isEmitting()); // the wake stops with the throttle
    }
    {
        BoatRig rig;
        rig.Hold({KeyCode::S});
        rig.f.Step();
        EXPECT_NEAR(rig.body().velocity().z, -10.f * 5.f * 0.02f, 1e-4f);
    }
    {
        // Both keys: the pushes ahead and astern cancel except for twice the speed, which brakes.
        BoatRig rig;
        rig.body().SetVelocity({0.f, 0.f, 2.f});
        rig.Hold({KeyCode::W, KeyCode::S});
        rig.f.Step();
        EXPECT_NEAR(rig.body().velocity().z, 2.f - 2.f * 5.f * 2.f * 0.02f, 1e-4f);
        EXPECT_TRUE(rig.wake->isEmitting());
    }
}

TEST(WaterBoat, KeelTurnsTheVelocityOntoTheBowOnlyWhenTheSlipIsOnOneSide) {
    const Vector3 bow{0.f, 0.f, 1.f};
    struct Case {
        const char* name;
        Vector3 v;
        float drag;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        // fwd x v has a negative y: the keel turns v towards the bow by drag x the angle.
        {"slip to -x, full drag", {-1.f, 0.f, 0.f}, 1.f, {0.f, 0.f, 1.f}},
        {"slip to -x, half drag", {-2.f, 0.f, 0.f}, 0.5f, {-2.f * h, 0.f, 2.f * h}},
        {"astern and to -x", {-1.f, 0.f, -1.f}, 1.f, {0.f, 0.f, std::sqrt(2.f)}},
        // The other side, dead ahead, dead astern and at rest: unchanged.
        {"slip to +x", {1.f, 0.f, 0.f}, 1.f, {1.f, 0.f, 0.f}},
        {"ahead", {0.f, 0.f, 3.f}, 1.f, {0.f, 0.f, 3.f}},
        {"astern", {0.f, 0.f, -3.f}, 1.f, {0.f, 0.f, -3.f}},
        {"at rest", {0.f, 0.f, 0.f}, 1.f, {0.f, 0.f, 0.f}},
        // A vertical part turns with it about the upright.
        {"slip to -x while rising", {-1.f, 0.5f, 0.f}, 1.f, {0.f, 0.5f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 out = water::WaterBoat::KeelTurn(c.v, bow, c.drag);
        EXPECT_NEAR(out.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(out.z, c.expected.z, 1e-4f);
    }
}

} // namespace
