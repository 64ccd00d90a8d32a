// The limits of continuous collision: a ball may bounce more than once within one step (into a
// corner), and a ball is swept as soon as one step would carry it more than half its size,
// so even a board far thinner than the ball stops it at speeds a discrete body passes through.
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
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

} // namespace

// A ball fired into a corner of two thin boards meets both within one step: the first bounce
// turns it onto the second board, and that second hit in the same step is kept too, so the
// ball comes back out of the corner on the side it came from.
TEST(PhysicsContinuousLimits, TwoBouncesWithinOneStepAreBothKept) {
    int shots = 0;
    for (float speed : {30.f, 40.f, 50.f}) {
        for (float start : {0.f, 0.1f, 0.2f, 0.3f}) {
            SCOPED_TRACE(std::to_string(speed) + " m/s from " + std::to_string(start));
            SceneFixture f(0.02f);
            Rigidbody* ball = nullptr;
            HitCounter* counter = nullptr;
            f.Build([&](Scene& s) {
                // Faces at x = 3 and z = 3, each board 2 cm thick.
                s.Spawn("BoardX")
                    .At({3.01f, 0.f, 1.f})
                    .Add<BoxCollider>(Vector3(0.02f, 2.f, 6.f))
                    .SetMaterial(PhysicMaterial{0.f, 1.f});
                s.Spawn("BoardZ")
                    .At({1.f, 0.f, 3.01f})
                    .Add<BoxCollider>(Vector3(6.f, 2.f, 0.02f))
                    .SetMaterial(PhysicMaterial{0.f, 1.f});
                auto& b = s.Spawn("Ball").At({start, 0.f, start * 0.7f});
                b.Add<SphereCollider>(0.11f).SetMaterial(PhysicMaterial{0.f, 1.f});
                ball = &b.Add<Rigidbody>(
                    RigidbodyDef{.mass = 0.45f,
                                 .useGravity = false,
                                 .collisionDetectionMode = CollisionDetectionMode::Continuous});
                counter = &b.Add<HitCounter>();
            });
            ball->SetVelocity(Vector3(1.f, 0.f, 1.f) * (speed / 1.41421356f));
            f.Step(25);
            const Vector3 at = ball->transform().position();
            EXPECT_LT(at.x, 3.f);
            EXPECT_LT(at.z, 3.f);
            EXPECT_EQ(counter->enters, 2);
            ++shots;
        }
    }
    EXPECT_EQ(shots, 12);
}

// A 2 cm board against a 0.22 m ball at 12..27 m/s: 0.24..0.54 m a step, more than the ball and
// the board together (a discrete body can pass), more than half the ball's size (swept).
TEST(PhysicsContinuousLimits, SweptFromHalfItsSizeAStep) {
    int discreteTunnels = 0;
    for (float speed : {12.f, 15.f, 18.f, 21.f, 24.f, 27.f}) {
        for (float start : {0.f, 0.07f, 0.13f, 0.19f}) { // where in its step the ball meets the board
            for (CollisionDetectionMode mode :
                 {CollisionDetectionMode::Continuous, CollisionDetectionMode::Discrete}) {
                const bool continuous = mode == CollisionDetectionMode::Continuous;
                SCOPED_TRACE(std::to_string(speed) + " m/s from " + std::to_string(start) +
                             (continuous ? " continuous" : " discrete"));
                SceneFixture f(0.02f);
                Rigidbody* ball = nullptr;
                f.Build([&](Scene& s) {
                    auto& board = s.Spawn("Board").At({3.f, 0.f, 0.f});
                    board.Add<BoxCollider>(Vector3(0.02f, 2.f, 2.f)).SetMaterial(PhysicMaterial{0.f, 0.5f});
                    auto& b = s.Spawn("Ball").At({start, 0.f, 0.f});
                    b.Add<SphereCollider>(0.11f).SetMaterial(PhysicMaterial{0.f, 0.5f});
                    ball = &b.Add<Rigidbody>(
                        RigidbodyDef{.mass = 0.45f, .useGravity = false, .collisionDetectionMode = mode});
                });
                ball->SetVelocity({speed, 0.f, 0.f});
                f.Step(30);
                const bool through = ball->transform().position().x > 3.f;
                if (continuous)
                    EXPECT_FALSE(through);
                else
                    discreteTunnels += through ? 1 : 0;
            }
        }
    }
    EXPECT_GT(discreteTunnels, 0) << "the case must be one a discrete ball can pass through";
}
