// Fast balls against thin boards: continuous bodies never pass through and still bounce as the
// surfaces ask; discrete ones do pass through at these speeds, which is why the mode exists.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

class HitCounter : public Component {
public:
    int enters = 0;
    float firstSpeed = 0.f;
    void OnCollisionEnter(const Collision& c) override {
        if (enters++ == 0) firstSpeed = Magnitude(c.relativeVelocity);
    }
};

struct Shot {
    bool passedThrough;
    float rebound; // outgoing over incoming speed along the board's normal
    int enters;
    float impactSpeed;
};

// A 0.11 m ball shot at a 10 cm board 5 m away, at an angle in degrees off the normal.
Shot Fire(float speed, float angle, CollisionDetectionMode mode) {
    SceneFixture f(0.02f);
    Rigidbody* ball = nullptr;
    HitCounter* counter = nullptr;
    f.Build([&](Scene& s) {
        auto& board = s.Spawn("Board").At({5.f, 0.f, 0.f});
        board.Add<BoxCollider>(Vector3(0.1f, 2.f, 3.f)).SetMaterial(PhysicMaterial{0.3f, 1.f});
        auto& b = s.Spawn("Ball");
        b.Add<SphereCollider>(0.11f).SetMaterial(PhysicMaterial{0.3f, 0.8f});
        ball = &b.Add<Rigidbody>(
            RigidbodyDef{.mass = 0.45f, .useGravity = false, .collisionDetectionMode = mode});
        counter = &b.Add<HitCounter>();
    });
    float a = angle * kDeg2Rad;
    Vector3 v(speed * std::cos(a), 0.f, speed * std::sin(a));
    ball->SetVelocity(v);
    f.Step(30);
    return {ball->transform().position().x > 5.f, -ball->velocity().x / v.x, counter->enters,
            counter->firstSpeed};
}

} // namespace

TEST(PhysicsContinuous, FastBallsDoNotTunnelThroughThinBoards) {
    int discreteTunnels = 0, shots = 0;
    for (float speed : {15.f, 25.f, 40.f, 60.f, 90.f}) {
        for (float angle : {0.f, 10.f, 15.f}) { // all within the board (tan 15 * 5 m < 1.5 m)
            SCOPED_TRACE(std::to_string(speed) + " m/s at " + std::to_string(angle) + " degrees");
            Shot s = Fire(speed, angle, CollisionDetectionMode::Continuous);
            EXPECT_FALSE(s.passedThrough);
            EXPECT_NEAR(s.rebound, 0.8f, 0.1f) << "the bounce survives continuous collision";
            EXPECT_EQ(s.enters, 1) << "the hit is reported once";
            EXPECT_NEAR(s.impactSpeed, speed, 0.01f * speed) << "with the speed it came in at";
            discreteTunnels += Fire(speed, angle, CollisionDetectionMode::Discrete).passedThrough ? 1 : 0;
            ++shots;
        }
    }
    EXPECT_GT(discreteTunnels, shots / 3) << "without continuous collision these shots pass through";
}
