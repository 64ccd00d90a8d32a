// The on-foot character's movement on a small fixture: the ground probes, the walking speeds,
// side steps and jumps, and the camera rig's turn.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/camerarotate.h"
#include "freeplay/charactermove.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using freeplay::charactermove;
using testing_support::SceneFixture;

namespace {

struct Walker {
    GameObject* character = nullptr;
    charactermove* move = nullptr;
    Animator* anim = nullptr;
    Rigidbody* body = nullptr;
};

// A character standing at the origin (its feet) on a box whose top is y = 0 and whose extent
// in x and z is given (world metres).
Walker Build(SceneFixture& f, Vector3 groundMin = {-5.f, -1.f, -5.f}, Vector3 groundMax = {5.f, 0.f, 5.f},
             bool gravity = true) {
    Walker w;
    f.Build([&](Scene& s) {
        const Vector3 size = groundMax - groundMin;
        s.Spawn("Ground").At((groundMin + groundMax) * 0.5f).Add<BoxCollider>(size);
        GameObject& c = s.Spawn("Character");
        w.body = &c.Add<Rigidbody>(RigidbodyDef{
            .mass = 70.f, .useGravity = gravity, .constraints = RigidbodyConstraints::FreezeRotation});
        c.Add<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0.f, 0.9f, 0.f));
        w.anim = &c.Add<Animator>();
        w.anim->AddState("Idle", 1.f)
            .AddState("TK_IP_jump", 0.8f, false, "Idle")
            .AddState("TK_IP_runjump", 0.9f, false, "Idle");
        w.anim->DefaultState("Idle");
        w.move = &c.Add<charactermove>();
        w.character = &c;
    });
    f.Step(2);
    return w;
}

} // namespace

TEST(CharacterMove, GroundedWhenAnyOneProbeIsOverGround) {
    // Only the first probe, (0.1, 0.1), is over the step; then none is. (The step's edge keeps
    // 5 cm from the probe: a box's edge is rounded by the physics margin.)
    {
        SceneFixture f;
        Walker w = Build(f, {0.05f, -1.f, 0.05f}, {3.f, 0.f, 3.f}, false);
        f.Step();
        EXPECT_TRUE(w.move->gr);
        EXPECT_TRUE(w.anim->GetBool("grounded"));
        EXPECT_FLOAT_EQ(w.move->jumpforce, 100.f);
    }
    {
        SceneFixture f;
        Walker w = Build(f, {0.15f, -1.f, 0.15f}, {3.f, 0.f, 3.f}, false);
        f.Step();
        EXPECT_FALSE(w.move->gr);
        EXPECT_FALSE(w.anim->GetBool("grounded"));
    }
}

TEST(CharacterMove, WalkAndRunSpeedsForwardAndBack) {
    struct Case {
        std::vector<KeyCode> keys;
        float speed; // along the character's forward axis
    };
    const std::vector<Case> cases{{{KeyCode::W}, 1.4f},
                                  {{KeyCode::W, KeyCode::LeftShift}, 4.5f},
                                  {{KeyCode::S}, -1.f},
                                  {{KeyCode::S, KeyCode::LeftShift}, -2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SceneFixture f;
        Walker w = Build(f);
        for (KeyCode k : c.keys)
            f.input().KeyEvent(k, true);
        f.Step(2); // "run" follows Left Shift from the next frame on
        EXPECT_NEAR(Dot(w.body->velocity(), w.character->transform().forward()), c.speed, 1e-4f);
    }
}

TEST(CharacterMove, SideStepsOnlyWhileNotWalking) {
    SceneFixture f;
    Walker w = Build(f);
    f.input().KeyEvent(KeyCode::E, true);
    f.Step(2);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("strafe"), 1.f);
    EXPECT_NEAR(Dot(w.body->velocity(), w.character->transform().right()), 1.f, 1e-4f);
    f.input().KeyEvent(KeyCode::LeftShift, true);
    f.Step(2);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("strafe"), 2.f);
    EXPECT_NEAR(Dot(w.body->velocity(), w.character->transform().right()), 2.f, 1e-4f);

    // Walking as well: the side step does nothing (the walk sets the velocity).
    f.input().KeyEvent(KeyCode::W, true);
    f.Step(2);
    EXPECT_FLOAT_EQ(w.anim->GetFloat("strafe"), 2.f); // left as it was
    EXPECT_NEAR(Dot(w.body->velocity(), w.character->transform().right()), 0.f, 1e-4f);
    f.input().KeyEvent(KeyCode::E, false);
    f.Step();
    EXPECT_FLOAT_EQ(w.anim->GetFloat("strafe"), 0.f);
}

TEST(CharacterMove, AJumpWalkingBackIsAStandingJumpAndOneWalkingForwardARunningJump) {
    struct Case {
        KeyCode walk;
        const char* state;
    };
    for (const Case c : {Case{KeyCode::S, "TK_IP_jump"}, Case{KeyCode::None, "TK_IP_jump"},
                         Case{KeyCode::W, "TK_IP_runjump"}}) {
        SCOPED_TRACE(c.state);
        SceneFixture f;
        Walker w = Build(f);
        f.Step(20); // settled on the ground
        if (c.walk != KeyCode::None) f.input().KeyEvent(c.walk, true);
        f.Step();
        f.input().KeyEvent(KeyCode::Space, true);
        f.Step();
        EXPECT_EQ(w.anim->currentState(), c.state);
        f.Step(3);
        EXPECT_GT(w.body->velocity().y, 1.f); // off the ground
    }
}

TEST(CharacterMove, TurningWithAAndDAndTheRigWithAAndThePointer) {
    SceneFixture f;
    Walker w = Build(f);
    GameObject* rig = nullptr;
    f.Build([&](Scene& s) { (rig = &s.Spawn("Rig"))->Add<freeplay::camerarotate>(); });
    Vector2 p(400.f, 300.f);
    f.input().PointerMove(p);
    f.Step(); // the pointer's first move turns the rig a little
    const float rigStart = rig->transform().eulerAngles().y;
    f.input().KeyEvent(KeyCode::D, true);
    f.Step(30);
    EXPECT_NEAR(DeltaAngle(0.f, w.character->transform().eulerAngles().y), 45.f, 0.5f); // +90 per second
    EXPECT_NEAR(DeltaAngle(rigStart, rig->transform().eulerAngles().y), -45.f, 0.5f);
    f.input().KeyEvent(KeyCode::D, false);
    f.Step();
    // The pointer moving right turns the rig the other way.
    const float before = rig->transform().eulerAngles().y;
    for (int i = 0; i < 30; ++i) {
        p.x += 5.f;
        f.input().PointerMove(p);
        f.Step();
    }
    EXPECT_NEAR(DeltaAngle(before, rig->transform().eulerAngles().y), 45.f, 1.f);
}
