/*
 * Builds a small match scene in code and hands back raw pointers to its parts, which belong to the
 * fixture's scene and must not be used after it. Players are spawned first, then the markers, then
 * the camera with the flow, then the ball. References between them are filled in once both ends
 * exist, and one frame is stepped at the end.
 */
#include "tests/soccer/MatchFixture.h"

#include "engine_interface/animation/Animator.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "soccer/MatchStats.h"

namespace soccer_test {

using namespace eng;
using namespace soccer;

namespace {

// The looping states hold until another is played, while the one-shot ones name Idle as their
// successor. Lengths matter to tests that seek by normalised time: 0.9 of the 1 s "pass" is 0.9 s
// in.
void OutfieldAnimator(GameObject& obj) {
    auto& a = obj.Add<Animator>();
    a.AddState("Idle", 1.f, true);
    a.AddState("change_sense", 0.5f, false, "Idle");
    a.AddState("CELEBRATING", 1.f, true);
    a.AddState("SlideTackle", 0.8f, false, "Idle");
    a.AddState("pass", 1.f, false, "Idle");
    a.AddState("shoot", 1.f, false, "Idle");
    a.AddState("Running_Backward", 0.6f, false, "Idle");
    a.AddState("enter", 0.3f, false, "Idle");
    a.DefaultState("Idle");
}

} // namespace

// Players keep the order of their specs within each side, so humans[0] is the first human spec
// even when the sides are mixed.
MiniMatch BuildMiniMatch(testing_support::SceneFixture& f, const std::vector<PlayerSpec>& players,
                         bool physics) {
    MiniMatch m;
    f.Build([&](Scene& s) {
        std::vector<GameObject*> objs;
        for (const PlayerSpec& player : players) {
            GameObject& o =
                s.Spawn(player.name).Tag(player.human ? "PlayerTeam1" : "OponentTeam").At(player.position);
            if (physics) {
                o.Add<Rigidbody>(RigidbodyDef{.mass = 75.f, .useGravity = false, .isKinematic = true});
                o.Add<CapsuleCollider>(0.35f, 1.8f, 1, Vector3(0.f, 0.95f, 0.f));
            }
            OutfieldAnimator(o);
            auto& p = o.Add<SoccerPlayerController>();
            p.playerType = player.role;
            (player.human ? m.humans : m.cpus).push_back(&p);
        }
        // The height equals the ball collider's radius, so a ball placed here just touches y = 0.
        GameObject& center = s.Spawn("CenterSpot").At({0.f, 0.11f, 0.f});
        GameObject& k1 =
            s.Spawn("KICK_OFFInitialPositionRotation1").At({1.f, 0.f, 0.f}).Rot({0.f, -90.f, 0.f});
        GameObject& k2 =
            s.Spawn("KICK_OFFInitialPositionRotation2").At({-3.f, 0.f, 0.f}).Rot({0.f, 90.f, 0.f});
        GameObject& p1 = s.Spawn("KICK_OFF0_P1").At({-30.f, 0.f, -1.f}).Rot({0.f, 90.f, 0.f});
        // The yaw differs from the first marker's, which lets a test tell whose facing the
        // walk-out lines take.
        GameObject& p2 = s.Spawn("KICK_OFF0_P2").At({-30.f, 0.f, 1.f}).Rot({0.f, 45.f, 0.f});
        // Without a collider the scaled unit box counts: x from -20 to 20, z from 50 to 70.
        GameObject& area = s.Spawn("Area").At({0.f, 1.f, 60.f}).Scale({40.f, 2.f, 20.f});

        GameObject& cam = s.Spawn("Main Camera").Tag("MainCamera").At({60.f, 30.f, 0.f});
        cam.transform().LookAt(Vector3(0.f));
        cam.Add<Camera>();
        auto& flow = cam.Add<InGameState_Script>();
        cam.Add<MatchStats>();
        flow.center = &center;
        flow.KICK_OFFInitialPositionRotation1 = &k1;
        flow.KICK_OFFInitialPositionRotation2 = &k2;
        flow.KICK_OFF0_P1 = &p1;
        flow.KICK_OFF0_P2 = &p2;
        flow.areaCorner = &area;

        GameObject& ballObj = s.Spawn("Ball").Tag("Ball").At(center.transform().position());
        if (physics) {
            ballObj.Add<SphereCollider>(0.11f);
            ballObj.Add<Rigidbody>(RigidbodyDef{.mass = 10.f, .drag = 0.f, .useGravity = false});
        }
        auto& ball = ballObj.Add<SoccerBallController>();
        ball.inGame = &flow;
        flow.sphere = &ball;
        m.marker = &s.Spawn("Marker").Tag("PlayerSelected");
        for (auto* p : m.humans) {
            p->sphere = &ball;
            p->inGame = &flow;
        }
        for (auto* p : m.cpus) {
            p->sphere = &ball;
            p->inGame = &flow;
        }
        m.camera = &cam;
        m.flow = &flow;
        m.ball = &ball;
    });
    // This frame already counts against the flow's start-up wait: with 0.125 s steps, 0.375 s of
    // the 0.5 s remain.
    f.Step(); // Start hooks
    return m;
}

void Enter(MiniMatch& m, InGameState s) {
    m.flow->state = s;
    // The gate opens only below zero, so 0 would not do.
    m.flow->timeToChangeState = -1.f;
}

} // namespace soccer_test
