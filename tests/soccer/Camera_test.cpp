// The match camera: where it goes in each match state, and the blob shadow's facing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/Shadow_Script.h"
#include "soccer/SoccerBallController.h"
#include "tests/support/SceneFixture.h"

using eng::Vector3;
using soccer::Camera_Script;
using soccer::InGameState;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera looks along `direction` (unit) at `at`.
void ExpectLooksAt(const eng::Transform& cam, const Vector3& at) {
    ExpectNear(cam.forward(), eng::Normalized(at - cam.position()), 1e-3f);
}

// The main camera with the match flow (held in whatever state a test writes) and the camera
// script, a target that moves with play, the walk-out mark and a corner taker.
struct CameraRig {
    testing_support::SceneFixture f{1.f / 60.f};
    soccer::InGameState_Script* flow = nullptr;
    Camera_Script* camera = nullptr;
    eng::GameObject* target = nullptr;
    eng::GameObject* walkOut = nullptr;
    eng::GameObject* taker = nullptr;

    CameraRig() {
        f.Build([&](eng::Scene& s) {
            auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 20.f, -30.f});
            cam.Add<eng::Camera>();
            flow = &cam.Add<soccer::InGameState_Script>();
            flow->timeToChangeState = 1e9f;
            camera = &cam.Add<Camera_Script>();
            target = &s.Spawn("Target").At({4.f, 1.f, 10.f});
            camera->target = eng::Ref<eng::GameObject>(target);
            camera->targetOffsetPos = {0.f, 12.f, -16.f};
            walkOut = &s.Spawn("WalkOutView").At({-30.f, 8.f, 0.f});
            camera->targetKICK_OFF = eng::Ref<eng::GameObject>(walkOut);
            taker = &s.Spawn("Taker").At({40.f, 1.45f, 70.f}).Rot({0.f, -135.f, 0.f});
        });
        f.Step(); // before the first frame: the camera finds the match flow
    }
    eng::Transform& cam() { return camera->transform(); }
    void Hold(InGameState s) {
        flow->state = s;
        f.Step();
    }
};

} // namespace

// The share of the way to its framing the camera covers in one frame of `dt` seconds.
float Share(float dt) {
    return 1.f - std::exp(-dt / Camera_Script::kEaseSeconds);
}

// In play, goal kicks and after a goal the camera chases the ball, eased by the frame's time
// towards the ball's framing, so it never jumps when play moves on.
TEST(MatchCamera, EasesAfterTheBallInPlayGoalKicksAndAfterAGoal) {
    for (InGameState s : {InGameState::KICK_OFF, InGameState::PLAYING, InGameState::THROW_GATE_RUN,
                          InGameState::THROW_GATE_REMOVING, InGameState::GOAL, InGameState::CELEBRATING}) {
        SCOPED_TRACE(soccer::InGameStateName(s));
        CameraRig rig;
        ASSERT_EQ(rig.camera->InGameState.Get(), rig.flow);
        rig.Hold(s);
        rig.f.Step(300); // settled on the ball
        ExpectNear(rig.cam().position(), rig.target->transform().position() + rig.camera->targetOffsetPos,
                   0.01f);
        rig.target->transform().SetPosition({-20.f, 1.f, 50.f}); // play moves on
        const Vector3 goal = rig.target->transform().position() + rig.camera->targetOffsetPos;
        Vector3 expected = rig.cam().position();
        for (int frame = 0; frame < 3; ++frame) {
            rig.Hold(s);
            EXPECT_EQ(rig.camera->oldPos, expected);
            expected += (goal - expected) * Share(rig.f.frameSeconds());
            ExpectNear(rig.cam().position(), expected);
        }
        rig.f.Step(180); // three seconds later it is on the ball
        ExpectNear(rig.cam().position(), goal, 0.01f);
        ExpectLooksAt(rig.cam(), rig.target->transform().position());
    }
}

// A throw-in or free kick that waits on its taker shows the taker, eased there from play.
TEST(MatchCamera, FramesTheTakerOfAThrowInOrAFreeKick) {
    for (InGameState s : {InGameState::THROW_BAND_AIMING, InGameState::THROW_BAND_REMOVING,
                          InGameState::FAULT_AIMING, InGameState::FAULT_REMOVING}) {
        SCOPED_TRACE(soccer::InGameStateName(s));
        CameraRig rig;
        rig.Hold(InGameState::PLAYING);
        rig.f.Step(300);
        const Vector3 from = rig.cam().position();
        rig.flow->candidateTothrowBand = eng::Ref<eng::GameObject>(rig.taker);
        const Vector3 goal = rig.taker->transform().position() + rig.camera->targetOffsetPos;
        rig.Hold(s);
        ExpectNear(rig.cam().position(), from + (goal - from) * Share(rig.f.frameSeconds()));
        rig.f.Step(180);
        ExpectNear(rig.cam().position(), goal, 0.01f);
        ExpectLooksAt(rig.cam(), rig.taker->transform().position());
    }
}

TEST(MatchCamera, HoldsStillInTheSetUpsOfOneFrameAndAtTheEnd) {
    for (InGameState s : {InGameState::THROW_BAND, InGameState::THROW_BAND_REMOVED, InGameState::FAULT,
                          InGameState::MetaEnded, InGameState::THROW_GATE, InGameState::CORNER,
                          InGameState::CORNER_REMOVING_2}) {
        SCOPED_TRACE(soccer::InGameStateName(s));
        CameraRig rig;
        const Vector3 at = rig.cam().position();
        const eng::Quaternion facing = rig.cam().rotation();
        rig.target->transform().SetPosition({-20.f, 1.f, 50.f}); // play moves on
        rig.flow->candidateTothrowBand = eng::Ref<eng::GameObject>(rig.taker);
        for (int frame = 0; frame < 30; ++frame)
            rig.Hold(s);
        EXPECT_EQ(rig.cam().position(), at);
        EXPECT_EQ(rig.cam().rotation(), facing);
    }
}

TEST(MatchCamera, EasesBehindTheCornerTaker) {
    for (InGameState s : {InGameState::CORNER_AIMING, InGameState::CORNER_REMOVING}) {
        SCOPED_TRACE(soccer::InGameStateName(s));
        CameraRig rig;
        rig.Hold(InGameState::PLAYING);
        rig.f.Step(300);
        // No taker yet: the camera stays.
        const Vector3 at = rig.cam().position();
        rig.Hold(s);
        EXPECT_EQ(rig.cam().position(), at);

        rig.flow->candidateTothrowBand = eng::Ref<eng::GameObject>(rig.taker);
        const Vector3 k = rig.taker->transform().position();
        rig.target->transform().SetPosition(k + Vector3(0.5f, -1.f, 0.5f)); // the ball at the flag
        const Vector3 in = eng::Normalized(Vector3(-k.x, 0.f, -k.z));
        const Vector3 behind =
            k - in * Camera_Script::kCornerBehind + Vector3(0.f, Camera_Script::kCornerAbove, 0.f);
        rig.Hold(s);
        EXPECT_LT(eng::Distance(rig.cam().position(), at), eng::Distance(behind, at) * 0.1f) << "no jump";
        rig.f.Step(180);
        ExpectNear(rig.cam().position(), behind, 0.01f);
        // The view centre (where the view's axis meets the ground) lies well on the pitch, into it
        // from the taker, even with the ball at the flag; the taker stays in front of the camera.
        const Vector3 p = rig.cam().position(), fwd = rig.cam().forward();
        ASSERT_LT(fwd.y, 0.f);
        const Vector3 centre = p + fwd * (-p.y / fwd.y);
        EXPECT_LT(std::fabs(centre.x), 40.f - 8.f) << "well inside the touch line";
        EXPECT_LT(std::fabs(centre.z), 70.f - 8.f) << "well inside the goal line";
        EXPECT_GT(eng::Dot(k - p, fwd), 0.f);
    }
}

TEST(MatchCamera, WatchesTheWalkOutFromItsMark) {
    CameraRig rig;
    rig.Hold(InGameState::KICK_OFF0);
    EXPECT_EQ(rig.cam().position(), rig.walkOut->transform().position());
    ExpectLooksAt(rig.cam(), rig.target->transform().position());
}

TEST(MatchCamera, OnTheTrainingPitchFollowsTheHolderOrTheLooseBall) {
    CameraRig rig;
    eng::GameObject* holder = nullptr;
    soccer::SoccerBallController* ball = nullptr;
    rig.f.Build([&](eng::Scene& s) {
        holder = &s.Spawn("playerTeam_9").Tag("PlayerTeam1").At({10.f, 1.45f, 0.f});
        ball = &s.Spawn("Ball").Tag("Ball").At({-5.f, 1.56f, 3.f}).Add<soccer::SoccerBallController>();
    });
    rig.camera->trainingMode = true;
    rig.camera->sphere = eng::Ref<soccer::SoccerBallController>(ball);

    rig.f.log().Clear();
    rig.Hold(InGameState::PLAYING);
    EXPECT_EQ(rig.camera->target.Get(), &ball->gameObject()); // a loose ball is targeted at once
    EXPECT_TRUE(rig.f.log().Contains("targetAll=>"));
    EXPECT_TRUE(rig.camera->IsInvoking(&Camera_Script::callForReplacement));

    ball->owner = eng::Ref<eng::GameObject>(holder);
    rig.f.log().Clear();
    rig.Hold(InGameState::PLAYING);
    EXPECT_EQ(rig.camera->target.Get(), holder);
    EXPECT_TRUE(rig.f.log().Contains("target=>playerTeam_9"));
}

TEST(BlobShadow, PointsStraightDownWhateverItsParentDoes) {
    testing_support::SceneFixture f(1.f / 60.f);
    eng::GameObject* player = nullptr;
    eng::GameObject* shadow = nullptr;
    f.Build([&](eng::Scene& s) {
        player = &s.Spawn("Player").At({3.f, 1.45f, 2.f});
        shadow = &player->Child("BlobShadow", {0.f, 0.05f, 0.f});
        shadow->Add<soccer::Shadow_Script>();
    });
    const eng::Quaternion down = eng::Euler(-90.f, 0.f, 0.f);
    for (const Vector3& turn :
         {Vector3{0.f, 73.f, 0.f}, Vector3{25.f, -140.f, 10.f}, Vector3{-80.f, 12.f, 170.f}}) {
        player->transform().SetEulerAngles(turn);
        f.Step();
        EXPECT_LT(eng::Angle(shadow->transform().rotation(), down), 0.01f);
        ExpectNear(shadow->transform().position(), player->transform().TransformPoint({0.f, 0.05f, 0.f}));
    }
}
