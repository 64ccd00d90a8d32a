// The match camera: where it goes in each match state, and the blob shadow's facing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// Compares axis by axis, so a failure names the axis that is off. The default tolerance of 1e-3 is
// absolute, in world units.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera looks along `direction` (unit) at `at`.
void ExpectLooksAt(const eng::Transform& cam, const Vector3& at) {
    // Checks direction, not distance: the unit vector from the camera to `at` must match its
    // forward axis within 1e-3 per axis, roughly 0.06 degrees. The camera must not stand exactly
    // at `at`, where there is no direction to normalise.
    ExpectNear(cam.forward(), eng::Normalized(at - cam.position()), 1e-3f);
}

// The main camera with the match flow (held in whatever state a test writes) and the camera
// script, a target that moves with play, the walk-out mark and a corner taker.
struct CameraRig {
    // The pointers below are borrowed from the scene this fixture builds, so they are good just
    // while the rig lives. Each Step() is one frame of 1/60 s.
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
            // Pushes the flow's timed state change far beyond any test, so the state a test writes
            // is the one the camera sees.
            flow->timeToChangeState = 1e9f;
            camera = &cam.Add<Camera_Script>();
            target = &s.Spawn("Target").At({4.f, 1.f, 10.f});
            camera->target = eng::Ref<eng::GameObject>(target);
            // With the target at (4, 1, 10), this offset puts the chase goal at (4, 13, -6).
            camera->targetOffsetPos = {0.f, 12.f, -16.f};
            walkOut = &s.Spawn("WalkOutView").At({-30.f, 8.f, 0.f});
            camera->targetKICK_OFF = eng::Ref<eng::GameObject>(walkOut);
            // A yaw of -135 degrees faces the taker along (-0.71, 0, -0.71), from the corner back
            // into the pitch. Because the yaw is oblique, a camera placed along a world axis
            // instead of the taker's own would be caught.
            taker = &s.Spawn("Taker").At({40.f, 1.45f, 70.f}).Rot({0.f, -135.f, 0.f});
        });
        f.Step(); // before the first frame: the camera finds the match flow
    }
    eng::Transform& cam() { return camera->transform(); }
    // One call is one frame. The state is written before the step, so the camera script runs with
    // it in that same frame, and repeated calls write it again each time.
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
    for (InGameState s :
         {InGameState::KICK_OFF, InGameState::PLAYING, InGameState::GOAL, InGameState::CELEBRATING}) {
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

// A ball in the air lifts the chase by a quarter of its height only: a long goal kick or clearance
// does not turn the view into a wide shot of half the pitch, and the view still looks at the ball.
TEST(MatchCamera, AHighBallLiftsTheChaseALittle) {
    CameraRig rig;
    rig.camera->GetComponent<eng::Camera>()->fieldOfView = 55.f; // the match scene's chase
    rig.camera->targetOffsetPos = {12.f, 26.f, -12.f};
    rig.Hold(InGameState::PLAYING);
    rig.target->transform().SetPosition({4.f, 1.45f + 16.f, 10.f});
    rig.f.Step(300);
    EXPECT_NEAR(rig.cam().position().y, 1.45f + 16.f * Camera_Script::kHeightShare + 26.f, 0.01f);
    const Vector3 seen =
        rig.camera->GetComponent<eng::Camera>()->WorldToViewportPoint(rig.target->transform().position());
    EXPECT_GT(seen.z, 0.f);
    EXPECT_GT(seen.y, 0.f);
    EXPECT_LT(seen.y, 1.f) << "the ball stays in view";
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
                          InGameState::MetaEnded, InGameState::CORNER, InGameState::CORNER_REMOVING_2}) {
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

// Where on a 1280x720 screen `world` is drawn, and whether well inside it (60 px from each edge).
bool WellOnScreen(const eng::Camera& lens, const Vector3& world) {
    const Vector3 p = lens.WorldToScreenPoint(world);
    return p.z > 0.f && p.x > 60.f && p.x < 1280.f - 60.f && p.y > 60.f && p.y < 720.f - 60.f;
}

// A corner shows its taker and the box (the penalty spot) at each of the four flags, and a goal kick
// its keeper at the spot and the pitch ahead of it at either end, from in front of the stands.
TEST(MatchCamera, ShowsTheCornerTakerAndTheBoxAndTheGoalKickerAndThePitchAhead) {
    struct Case {
        InGameState state;
        Vector3 at; // the corner taker or the goal-kick spot
    };
    const Case cases[] = {
        {InGameState::CORNER_AIMING, {40.5f, 1.45f, 70.5f}},
        {InGameState::CORNER_AIMING, {-40.5f, 1.45f, 70.5f}},
        {InGameState::CORNER_REMOVING, {40.5f, 1.45f, -70.5f}},
        {InGameState::CORNER_AIMING, {-40.5f, 1.45f, -70.5f}},
        {InGameState::THROW_GATE, {0.f, 1.6f, 64.f}},
        {InGameState::THROW_GATE_RUN, {0.f, 1.6f, -64.f}},
        {InGameState::THROW_GATE_REMOVING, {0.f, 1.6f, 64.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(soccer::InGameStateName(c.state)) + " z " + std::to_string(c.at.z));
        CameraRig rig;
        auto* lens = rig.camera->GetComponent<eng::Camera>();
        lens->fieldOfView = 55.f; // the match scene's chase
        rig.camera->targetOffsetPos = {12.f, 26.f, -12.f};
        rig.Hold(InGameState::PLAYING);
        rig.f.Step(300);
        const bool corner = c.state != InGameState::THROW_GATE && c.state != InGameState::THROW_GATE_RUN &&
                            c.state != InGameState::THROW_GATE_REMOVING;
        eng::GameObject& spot = rig.f.scene().Spawn("Spot").At(c.at);
        rig.taker->transform().SetPosition(c.at);
        rig.flow->candidateTothrowBand = eng::Ref<eng::GameObject>(rig.taker);
        rig.flow->throw_goal = eng::Ref<eng::GameObject>(&spot);
        rig.target->transform().SetPosition(c.at + Vector3(0.f, 0.f, corner ? 0.5f : 0.f)); // the ball there
        const Vector3 from = rig.cam().position();
        rig.Hold(c.state);
        const float firstStep = eng::Distance(rig.cam().position(), from);
        rig.f.Step(180);
        EXPECT_LT(firstStep, eng::Distance(rig.cam().position(), from) * 0.1f) << "no jump";
        // In front of the stands (a view that would stand in one turns a little instead).
        const Vector3 p0 = rig.cam().position();
        EXPECT_LE(std::fabs(p0.x), Camera_Script::kStandsInnerX + 1e-3f);
        EXPECT_GE(p0.z, Camera_Script::kStandsInnerSouthZ - 1e-3f);
        EXPECT_LE(p0.z, Camera_Script::kStandsInnerNorthZ + 1e-3f);
        const float end = c.at.z > 0.f ? 1.f : -1.f;
        EXPECT_TRUE(WellOnScreen(*lens, c.at)) << (corner ? "the taker" : "the keeper's spot");
        if (corner) {
            EXPECT_TRUE(WellOnScreen(*lens, {0.f, 1.45f, end * 59.f})) << "the penalty spot";
        } else {
            EXPECT_TRUE(WellOnScreen(*lens, c.at - Vector3(0.f, 0.f, end * 25.f))) << "the pitch ahead";
            // The view's centre (where its axis meets the grass) lies on the pitch ahead of the spot.
            const Vector3 p = rig.cam().position(), fwd = rig.cam().forward();
            const Vector3 centre = p + fwd * ((1.45f - p.y) / fwd.y);
            EXPECT_LT(end * centre.z, end * c.at.z - 8.f);
        }
    }
}

// Chasing a ball by a touch line or a goal line, the camera stays in front of the stands: the view
// slides in without turning, and the ball stays on the screen.
TEST(MatchCamera, ByTheLinesTheChaseSlidesInFrontOfTheStands) {
    for (const Vector3 ball :
         {Vector3(39.f, 1.45f, 0.f), Vector3(10.f, 1.45f, -69.f), Vector3(38.f, 1.45f, -68.f)}) {
        SCOPED_TRACE(::testing::Message() << ball.x << "," << ball.z);
        CameraRig rig;
        auto* lens = rig.camera->GetComponent<eng::Camera>();
        lens->fieldOfView = 55.f; // the match scene's chase
        rig.camera->targetOffsetPos = {12.f, 26.f, -12.f};
        rig.Hold(InGameState::PLAYING);
        rig.f.Step(300);
        const Vector3 heading = rig.cam().forward();
        rig.target->transform().SetPosition(ball);
        rig.f.Step(300);
        const Vector3 p = rig.cam().position();
        EXPECT_LE(std::fabs(p.x), Camera_Script::kStandsInnerX + 1e-3f);
        EXPECT_GE(p.z, Camera_Script::kStandsInnerSouthZ - 1e-3f);
        ExpectNear(rig.cam().forward(), heading, 1e-3f);
        EXPECT_TRUE(WellOnScreen(*lens, ball));
    }
}

// Up and right on the keys run the controlled player up and right on the screen, and stay the same
// directions on the ground while the camera eases from the walk-out or a restart's view into play.
TEST(MatchCamera, KeyDirectionsFollowTheScreenAndHoldWhileTheCameraEases) {
    CameraRig rig;
    auto* lens = rig.camera->GetComponent<eng::Camera>();
    rig.camera->targetOffsetPos = {12.f, 26.f, -12.f};
    rig.Hold(InGameState::PLAYING);
    rig.f.Step(300);
    const soccer::KeyAxes steady = soccer::MatchKeyAxes();
    const Vector3 ball = rig.target->transform().position();
    const Vector3 s0 = lens->WorldToScreenPoint(ball);
    const Vector3 up = lens->WorldToScreenPoint(ball + steady.up * 2.f);
    const Vector3 right = lens->WorldToScreenPoint(ball + steady.right * 2.f);
    EXPECT_GT(up.y - s0.y, 10.f * std::fabs(up.x - s0.x)) << "up is up on the screen";
    EXPECT_GT(right.x - s0.x, 10.f * std::fabs(right.y - s0.y)) << "right is right on the screen";
    EXPECT_NEAR(eng::Dot(steady.up, steady.right), 0.f, 1e-4f);

    rig.flow->candidateTothrowBand = eng::Ref<eng::GameObject>(rig.taker);
    for (InGameState from :
         {InGameState::KICK_OFF0, InGameState::CORNER_AIMING, InGameState::THROW_GATE_RUN}) {
        SCOPED_TRACE(soccer::InGameStateName(from));
        rig.Hold(from);
        rig.f.Step(120);
        rig.target->transform().SetPosition({-10.f, 1.f, 30.f});
        for (int frame = 0; frame < 60; ++frame) {
            rig.Hold(InGameState::PLAYING);
            const soccer::KeyAxes now = soccer::MatchKeyAxes();
            ExpectNear(now.up, steady.up, 1e-4f);
            ExpectNear(now.right, steady.right, 1e-4f);
        }
    }
}

TEST(MatchCamera, WatchesTheWalkOutFromItsMark) {
    CameraRig rig;
    // KICK_OFF0 is a separate state from KICK_OFF, which chases the target instead.
    rig.Hold(InGameState::KICK_OFF0);
    EXPECT_EQ(rig.cam().position(), rig.walkOut->transform().position());
    ExpectLooksAt(rig.cam(), rig.target->transform().position());
}

TEST(MatchCamera, OnTheTrainingPitchFollowsTheHolderOrTheLooseBall) {
    CameraRig rig;
    eng::GameObject* holder = nullptr;
    soccer::SoccerBallController* ball = nullptr;
    // This second Build adds to the scene the rig has already made and started, so the training
    // fields can be set just after it.
    rig.f.Build([&](eng::Scene& s) {
        holder = &s.Spawn("playerTeam_9").Tag("PlayerTeam1").At({10.f, 1.45f, 0.f});
        ball = &s.Spawn("Ball").Tag("Ball").At({-5.f, 1.56f, 3.f}).Add<soccer::SoccerBallController>();
    });
    rig.camera->trainingMode = true;
    rig.camera->sphere = eng::Ref<soccer::SoccerBallController>(ball);

    // Cleared before each Hold(), so the log checks below can be met just by lines written in that
    // frame.
    rig.f.log().Clear();
    rig.Hold(InGameState::PLAYING);
    EXPECT_EQ(rig.camera->target.Get(), &ball->gameObject()); // a loose ball is targeted at once
    EXPECT_TRUE(rig.f.log().Contains("targetAll=>"));
    // Besides switching the target, the loose ball leaves a call to callForReplacement pending.
    EXPECT_TRUE(rig.camera->IsInvoking(&Camera_Script::callForReplacement));

    // Giving the ball an owner is enough to move the camera's target to the holder on the next
    // frame, even though the ball was targeted a moment ago.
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
    // A plain turn, a tilted one and one that leaves the player almost upside down, so cancelling
    // the yaw alone would not pass.
    for (const Vector3& turn :
         {Vector3{0.f, 73.f, 0.f}, Vector3{25.f, -140.f, 10.f}, Vector3{-80.f, 12.f, 170.f}}) {
        player->transform().SetEulerAngles(turn);
        f.Step();
        EXPECT_LT(eng::Angle(shadow->transform().rotation(), down), 0.01f);
        // Just the rotation is held. The position still follows the parent, so the 0.05 m offset
        // swings round with the player's tilt.
        ExpectNear(shadow->transform().position(), player->transform().TransformPoint({0.f, 0.05f, 0.f}));
    }
}
