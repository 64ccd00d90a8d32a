// Rigid bodies: drag, force modes, gravity and kinematic switches, teleports, sleeping, the
// flat world, bodies of several colliders, and bad input stopped at the edge.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Physics2D.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

GameObject& Ground(Scene& s) {
    auto& g = s.Spawn("Ground").At({0.f, -0.5f, 0.f});
    g.Add<BoxCollider>(Vector3(40.f, 1.f, 40.f));
    return g;
}

Rigidbody& Ball(Scene& s, const std::string& name, const Vector3& at, RigidbodyDef def = {},
                float radius = 0.5f) {
    auto& b = s.Spawn(name).At(at);
    b.Add<SphereCollider>(radius);
    return b.Add<Rigidbody>(def);
}

} // namespace

// v_n = v_0 * (1 / (1 + drag * dt))^n, for the linear and the angular drag, at two step lengths.
TEST(PhysicsBodies, DragFollowsTheClosedFormOverSteps) {
    struct Case {
        float drag;
        float dt;
        int steps;
    };
    for (Case c : {Case{0.f, 0.02f, 50}, Case{0.5f, 0.02f, 1}, Case{0.5f, 0.02f, 50}, Case{2.f, 0.02f, 10},
                   Case{10.f, 0.02f, 25}, Case{1.f, 0.01f, 100}}) {
        SCOPED_TRACE("drag " + std::to_string(c.drag) + " dt " + std::to_string(c.dt));
        SceneFixture f(c.dt);
        Time::SetFixedDeltaTime(c.dt);
        Rigidbody* rb = nullptr;
        f.Build([&](Scene& s) {
            rb = &Ball(s, "Ball", {0.f, 10.f, 0.f},
                       RigidbodyDef{.drag = c.drag, .angularDrag = c.drag, .useGravity = false});
        });
        rb->SetMaxAngularVelocity(100.f);
        rb->SetVelocity({8.f, 0.f, 0.f});
        rb->SetAngularVelocity({0.f, 0.f, 4.f});
        f.Step(c.steps);
        double factor = std::pow(1.0 / (1.0 + double(c.drag) * c.dt), c.steps);
        EXPECT_NEAR(rb->velocity().x, 8.0 * factor, 8.0 * factor * 1e-4 + 1e-6);
        EXPECT_NEAR(rb->angularVelocity().z, 4.0 * factor, 4.0 * factor * 1e-4 + 1e-6);
        EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
    }
}

TEST(PhysicsBodies, EachForceModeChangesVelocityAsDefinedInOneStep) {
    struct Case {
        ForceMode mode;
        float expectedDv; // m/s along x after one 0.02 s step, mass 2 kg, value 10
    };
    for (Case c : {Case{ForceMode::Force, 10.f / 2.f * 0.02f}, Case{ForceMode::Acceleration, 10.f * 0.02f},
                   Case{ForceMode::Impulse, 10.f / 2.f}, Case{ForceMode::VelocityChange, 10.f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneFixture f(0.02f);
        Rigidbody* rb = nullptr;
        f.Build([&](Scene& s) {
            rb = &Ball(s, "Ball", {0.f, 10.f, 0.f},
                       RigidbodyDef{.mass = 2.f, .angularDrag = 0.f, .useGravity = false});
            rb->transform().SetEulerAngles({0.f, 90.f, 0.f}); // body +z is world +x
        });
        f.Step(1);
        rb->AddForce({10.f, 0.f, 0.f}, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3(0.f)) << "applied at the next step, not at once";
        f.Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f);
        f.Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << "a force lasts one step";
        // The same in the body's frame.
        rb->SetVelocity(Vector3(0.f));
        rb->AddRelativeForce({0.f, 0.f, 10.f}, c.mode);
        f.Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, 0.f, 1e-4f);
    }
}

TEST(PhysicsBodies, TorquesAndForcesAtAPoint) {
    SceneFixture f(0.02f);
    Rigidbody* rb = nullptr;
    f.Build([&](Scene& s) {
        rb = &Ball(s, "Ball", {0.f, 10.f, 0.f},
                   RigidbodyDef{.mass = 2.f, .angularDrag = 0.f, .useGravity = false});
    });
    rb->SetMaxAngularVelocity(1000.f);
    float inertia = 0.4f * 2.f * 0.25f; // solid sphere: 2/5 m r^2
    rb->AddTorque({0.f, 1.f, 0.f}, ForceMode::Impulse);
    f.Step(1);
    EXPECT_NEAR(rb->angularVelocity().y, 1.f / inertia, 1e-3f);
    rb->SetAngularVelocity(Vector3(0.f));
    rb->AddTorque({0.f, 3.f, 0.f}, ForceMode::VelocityChange);
    f.Step(1);
    EXPECT_NEAR(rb->angularVelocity().y, 3.f, 1e-4f);
    rb->SetAngularVelocity(Vector3(0.f));
    rb->AddTorque({0.f, 5.f, 0.f}, ForceMode::Acceleration);
    f.Step(1);
    EXPECT_NEAR(rb->angularVelocity().y, 5.f * 0.02f, 1e-4f);
    // A push at the rim moves and spins the ball.
    rb->SetAngularVelocity(Vector3(0.f));
    rb->AddForceAtPosition({2.f, 0.f, 0.f}, rb->position() + Vector3(0.f, 0.f, 0.5f), ForceMode::Impulse);
    f.Step(1);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.5f * 2.f / inertia, 1e-3f); // (r x F).y = z * Fx
}

// The gravity switch is per body and survives the body leaving and rejoining the world, which
// a kinematic switch does; the world gravity is read at every step.
TEST(PhysicsBodies, GravitySwitchSurvivesKinematicToggleAndFollowsWorldGravity) {
    SceneFixture f(0.02f);
    Rigidbody *floating = nullptr, *falling = nullptr;
    f.Build([&](Scene& s) {
        floating = &Ball(s, "Floating", {0.f, 10.f, 0.f}, RigidbodyDef{.useGravity = false});
        falling = &Ball(s, "Falling", {5.f, 10.f, 0.f});
    });
    f.Step(2);
    floating->SetIsKinematic(true);
    f.Step(2);
    floating->SetIsKinematic(false);
    f.Step(20);
    EXPECT_NEAR(floating->transform().position().y, 10.f, 1e-5f);
    EXPECT_LT(falling->transform().position().y, 9.f);
    Physics::SetGravity({0.f, -2.f, 0.f});
    Vector3 before = falling->velocity();
    f.Step(1);
    EXPECT_NEAR(falling->velocity().y - before.y, -2.f * 0.02f, 1e-4f);
    floating->SetUseGravity(true);
    f.Step(1);
    EXPECT_NEAR(floating->velocity().y, -2.f * 0.02f, 1e-4f);
    floating->SetUseGravity(false);
    Vector3 v = floating->velocity();
    f.Step(5);
    EXPECT_NEAR(floating->velocity().y, v.y, 1e-5f);
}

// A kinematic body follows its transform and pushes what it meets with the speed it moved at;
// a jump counts as a teleport and gives nothing a huge speed.
TEST(PhysicsBodies, KinematicBodyPushesButTeleportsDoNotFling) {
    for (bool teleport : {false, true}) {
        SCOPED_TRACE(teleport ? "teleport" : "push");
        SceneFixture f(0.02f);
        Rigidbody *paddle = nullptr, *ball = nullptr;
        f.Build([&](Scene& s) {
            Ground(s);
            auto& p = s.Spawn("Paddle").At({-3.f, 0.5f, 0.f});
            p.Add<BoxCollider>(Vector3(0.4f, 1.f, 2.f));
            paddle = &p.Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
            ball = &Ball(s, "Ball", {0.f, 0.5f, 0.f});
        });
        f.Step(5);
        if (teleport) {
            paddle->transform().SetPosition({-0.2f, 0.5f, 0.f}); // 2.8 m in one step, overlapping the ball
            f.Step(1);
        } else {
            for (int i = 0; i < 150 && paddle->transform().position().x < -0.2f; ++i) {
                paddle->transform().Translate({0.04f, 0.f, 0.f}, Space::World); // 2 m/s
                f.Step(1);
            }
        }
        float fastest = 0.f;
        for (int i = 0; i < 10; ++i) {
            f.Step(1);
            fastest = std::max(fastest, Magnitude(ball->velocity()));
        }
        EXPECT_GT(ball->transform().position().x, 0.45f) << "the ball was moved out of the way";
        EXPECT_LT(fastest, teleport ? 5.f : 3.f);
        EXPECT_NEAR(paddle->transform().position().x, -0.2f, 0.05f)
            << "kinematic bodies go where they are put";
        if (!teleport) {
            EXPECT_GT(ball->velocity().x, 1.f) << "pushed along at about the paddle's speed";
        }
    }
}

TEST(PhysicsBodies, SleepingBodiesWakeForForcesAndVelocities) {
    SceneFixture f(0.02f);
    Rigidbody* ball = nullptr;
    f.Build([&](Scene& s) {
        Ground(s);
        ball = &Ball(s, "Ball", {0.f, 0.52f, 0.f});
    });
    f.StepSeconds(4.f);
    ASSERT_TRUE(ball->IsSleeping());
    ball->AddForce({0.f, 5.f, 0.f}, ForceMode::Impulse);
    f.Step(1);
    EXPECT_GT(ball->velocity().y, 4.f);
    f.StepSeconds(5.f);
    ASSERT_TRUE(ball->IsSleeping());
    ball->SetVelocity({0.f, 3.f, 0.f});
    f.Step(1);
    EXPECT_GT(ball->transform().position().y, 0.55f);
    f.StepSeconds(8.f);
    ASSERT_TRUE(ball->IsSleeping());
    ball->AddForce({0.f, 0.f, 400.f}); // a continuous force, one step
    f.Step(1);
    EXPECT_GT(ball->velocity().z, 0.5f);
}

// The body's transform is the body's pose between steps: a write moves the body, keeping its
// velocity; Rigidbody::SetPosition does the same at once.
TEST(PhysicsBodies, TransformWritesTeleportDynamicBodies) {
    SceneFixture f(0.02f);
    Rigidbody* ball = nullptr;
    f.Build([&](Scene& s) { ball = &Ball(s, "Ball", {0.f, 50.f, 0.f}, RigidbodyDef{.useGravity = false}); });
    ball->SetVelocity({1.f, 0.f, 0.f});
    f.Step(1);
    ball->transform().SetPosition({10.f, 20.f, 0.f});
    ball->transform().SetEulerAngles({0.f, 45.f, 0.f});
    f.Step(1);
    EXPECT_NEAR(ball->transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, 20.f, 1e-4f);
    EXPECT_NEAR(ball->transform().eulerAngles().y, 45.f, 1e-2f);
    ball->SetPosition({-5.f, 1.f, 2.f});
    EXPECT_EQ(ball->position(), Vector3(-5.f, 1.f, 2.f));
    EXPECT_EQ(ball->transform().position(), Vector3(-5.f, 1.f, 2.f));
    EXPECT_NEAR(ball->velocity().x, 1.f, 1e-5f);
    // Casts see it there at once, and no longer where it was, before any step.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5.f, 10.f, 2.f}, {0.f, -1.f, 0.f}, hit, 20.f));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({10.02f, 30.f, 0.f}, {0.f, -1.f, 0.f}, 20.f));
    ball->SetRotation(Euler(0.f, 90.f, 0.f));
    ball->SetPosition({3.f, 1.f, 2.f});
    EXPECT_TRUE(Physics::SphereCast({3.f, 10.f, 2.f}, 0.2f, {0.f, -1.f, 0.f}, hit, 20.f));
}

// Skipping a gyroscopic torque of nothing: a spinning cube moves as its twin that solves it,
// and a long box (which has one) keeps solving it, step for step the same as its twin.
TEST(PhysicsBodies, SkippingZeroGyroscopicTorqueSparesOnlyEvenBodies) {
    struct Case {
        const char* name;
        Vector3 size;
        bool even;
    };
    for (const Case& c :
         {Case{"cube", Vector3(1.f), true}, Case{"long box", Vector3(0.4f, 0.4f, 2.f), false}}) {
        SCOPED_TRACE(c.name);
        SceneFixture f(0.02f);
        Rigidbody* twins[2] = {};
        f.Build([&](Scene& s) {
            for (int i = 0; i < 2; ++i) {
                auto& o = s.Spawn("Spinner").At({10.f * static_cast<float>(i), 5.f, 0.f});
                o.Add<BoxCollider>(c.size);
                twins[i] = &o.Add<Rigidbody>(RigidbodyDef{.angularDrag = 0.f, .useGravity = false});
            }
        });
        twins[1]->SetSkipZeroGyroscopic(true);
        for (Rigidbody* b : twins)
            b->SetAngularVelocity({3.f, 5.f, 1.f});
        f.Step(50);
        const Vector3 solved = twins[0]->angularVelocity(), skipped = twins[1]->angularVelocity();
        if (c.even) {
            EXPECT_NEAR(skipped.x, solved.x, 1e-4f);
            EXPECT_NEAR(skipped.y, solved.y, 1e-4f);
            EXPECT_NEAR(skipped.z, solved.z, 1e-4f);
        } else {
            EXPECT_GT(Distance(solved, Vector3(3.f, 5.f, 1.f)), 0.1f); // it has one, and it turns the spin
            EXPECT_EQ(skipped, solved);
        }
    }
}

// A body made of two child spheres: its centre of mass lies between them (weighted by volume)
// and it rests on both; the contacts name the child colliders.
TEST(PhysicsBodies, BodyOfSeveralCollidersRestsOnAll) {
    SceneFixture f(0.02f);
    Rigidbody* rb = nullptr;
    f.Build([&](Scene& s) {
        Ground(s);
        auto& dumbbell = s.Spawn("Dumbbell").At({0.f, 2.f, 0.f});
        dumbbell.Child("Big", {-1.f, 0.f, 0.f}).Add<SphereCollider>(0.4f);
        dumbbell.Child("Small", {1.f, 0.f, 0.f}).Add<SphereCollider>(0.2f);
        rb = &dumbbell.Add<Rigidbody>(RigidbodyDef{.mass = 3.f});
    });
    float wBig = 0.4f * 0.4f * 0.4f, wSmall = 0.2f * 0.2f * 0.2f;
    EXPECT_NEAR(rb->centerOfMass().x, (-wBig + wSmall) / (wBig + wSmall), 1e-4f);
    f.StepSeconds(4.f);
    EXPECT_NEAR(f.scene().Find("Big")->transform().position().y, 0.4f, 0.03f);
    EXPECT_NEAR(f.scene().Find("Small")->transform().position().y, 0.2f, 0.03f);
    EXPECT_EQ(f.engine().GetSystem<PhysicsSystem>()->ContactPairCount(), 2);
    // A collider switched off leaves the body, and the body falls onto what remains.
    f.scene().Find("Small")->GetComponent<Collider>()->SetEnabled(false);
    f.StepSeconds(2.f);
    EXPECT_EQ(f.engine().GetSystem<PhysicsSystem>()->ContactPairCount(), 1);
}

// A convex mesh may move with a body; a concave one may not (it stays out of physics).
TEST(PhysicsBodies, ConvexMeshBodiesRestOnTheirHull) {
    auto cube = std::make_shared<CollisionMesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                cube->vertices.push_back({x, y, z});
    cube->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5}; // the two x faces, for the concave use below
    SceneFixture f(0.02f);
    Rigidbody* rb = nullptr;
    f.Build([&](Scene& s) {
        Ground(s);
        auto& o = s.Spawn("Hull").At({0.f, 2.f, 0.f});
        o.Add<MeshCollider>(cube, true);
        rb = &o.Add<Rigidbody>();
    });
    f.StepSeconds(3.f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 5.f, 0.1f}, vec::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Hull");
    EXPECT_NEAR(hit.point.y, 1.f, 0.02f);
#ifdef NDEBUG
    f.Build([&](Scene& s) {
        auto& o = s.Spawn("Concave").At({5.f, 2.f, 0.f});
        o.Add<MeshCollider>(cube, false);
        o.Add<Rigidbody>();
    });
    f.Step(1);
    EXPECT_TRUE(f.log().Contains("Physics: ignored a plane or non-convex mesh collider on a moving body"));
#endif
}

// Flat-world bodies stay in their plane and meet only flat-world colliders.
TEST(PhysicsBodies, FlatWorldBodiesStayInThePlaneAndMeetOnlyEachOther) {
    SceneFixture f(0.02f);
    Rigidbody2D* puck = nullptr;
    f.Build([&](Scene& s) {
        auto& wall = s.Spawn("Wall2D").At({3.f, 0.f, 7.f}); // another depth: flat colliders reach along z
        wall.Add<BoxCollider2D>(Vector2(1.f, 10.f));
        auto& box3d = s.Spawn("Box3D").At({1.5f, 0.f, 0.f});
        box3d.Add<BoxCollider>(Vector3(0.5f, 10.f, 10.f));
        auto& p = s.Spawn("Puck");
        p.Add<CircleCollider2D>(0.25f);
        puck = &p.Add<Rigidbody2D>(RigidbodyDef{.useGravity = false});
    });
    puck->SetVelocity({4.f, 0.f, 1.f});
    puck->AddTorque({1.f, 1.f, 1.f}, ForceMode::VelocityChange);
    f.StepSeconds(1.f);
    Vector3 p = puck->transform().position();
    EXPECT_EQ(p.z, 0.f);
    EXPECT_LT(p.x, 2.5f) << "the flat wall stopped it";
    EXPECT_GT(p.x, 1.5f) << "the 3D box did not";
    EXPECT_EQ(puck->angularVelocity().x, 0.f);
    EXPECT_EQ(puck->angularVelocity().y, 0.f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({3.f, 0.f, -5.f}, vec::forward, hit, 20.f))
        << "3D casts do not see the flat world";
}

// Bad numbers from game code never reach the physics engine: refused with one log line each
// (an assertion in debug builds), leaving the body as it was.
TEST(PhysicsBodies, BadInputIsRefusedAtTheEdge) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> act;
    };
    std::vector<Case> cases = {
        {"NaN force",
         [&](Rigidbody& rb) {
             rb.AddForce({nan, 0.f, 0.f});
         }},
        {"infinite impulse",
         [&](Rigidbody& rb) {
             rb.AddForce({0.f, inf, 0.f}, ForceMode::Impulse);
         }},
        {"NaN torque",
         [&](Rigidbody& rb) {
             rb.AddRelativeTorque({0.f, nan, 0.f});
         }},
        {"NaN force position",
         [&](Rigidbody& rb) {
             rb.AddForceAtPosition({1.f, 0.f, 0.f}, {nan, 0.f, 0.f});
         }},
        {"NaN velocity",
         [&](Rigidbody& rb) {
             rb.SetVelocity({0.f, nan, 0.f});
         }},
        {"NaN position",
         [&](Rigidbody& rb) {
             rb.SetPosition({nan, 0.f, 0.f});
         }},
        {"zero rotation", [&](Rigidbody& rb) { rb.SetRotation(Quaternion(0.f, 0.f, 0.f, 0.f)); }},
        {"zero mass", [&](Rigidbody& rb) { rb.SetMass(0.f); }},
        {"negative mass", [&](Rigidbody& rb) { rb.SetMass(-3.f); }},
        {"negative drag", [&](Rigidbody& rb) { rb.SetDrag(-1.f); }},
        {"NaN transform",
         [&](Rigidbody& rb) {
             rb.transform().SetPosition({0.f, nan, 0.f});
         }},
        {"zero sphere radius", [&](Rigidbody& rb) { rb.GetComponent<SphereCollider>()->SetRadius(0.f); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(0.02f);
        Rigidbody* rb = nullptr;
        f.Build([&](Scene& s) {
            rb = &Ball(s, "Ball", {0.f, 10.f, 0.f}, RigidbodyDef{.mass = 2.f, .useGravity = false});
        });
        rb->SetVelocity({1.f, 0.f, 0.f});
        f.Step(1);
#ifndef NDEBUG
        // Some inputs are caught when the next step reads them (a transform written by game code).
        EXPECT_DEATH(
            {
                c.act(*rb);
                f.Step(1);
            },
            "bad physics input");
#else
        f.log().Clear();
        c.act(*rb);
        f.Step(3);
        EXPECT_EQ(f.log().Count("Physics: ignored"), 1)
            << (f.log().Lines().empty() ? "" : f.log().Lines()[0]);
        EXPECT_TRUE(f.log().Contains("on 'Ball'"));
        EXPECT_EQ(rb->mass(), 2.f);
        Vector3 p = rb->transform().position();
        EXPECT_NEAR(p.x, 0.08f, 1e-4f) << "the body kept moving as before";
        EXPECT_NEAR(p.y, 10.f, 1e-4f);
        EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
        EXPECT_EQ(rb->GetComponent<SphereCollider>()->radius(), 0.5f);
#endif
    }
}

TEST(PhysicsBodies, ZeroSizeShapesTakeNoPartInPhysics) {
    SceneFixture f(0.02f);
    f.Build([&](Scene& s) {
        Ground(s);
        auto& flat = s.Spawn("Flat").At({0.f, 2.f, 0.f});
        flat.Add<BoxCollider>(Vector3(1.f, 0.f, 1.f));
        flat.Add<Rigidbody>();
    });
#ifdef NDEBUG
    f.Step(60);
    EXPECT_EQ(f.log().Count("Physics: ignored a box collider of zero or invalid size on 'Flat'"), 1);
    EXPECT_LT(f.scene().Find("Flat")->transform().position().y, -1.f)
        << "a body without a usable collider falls through";
#else
    EXPECT_DEATH(f.Step(1), "bad physics input");
#endif
}
