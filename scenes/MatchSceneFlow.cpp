// The match scene's main camera with the match flow and its markers, the ball and the selection
// marker.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/ParticleSystem.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/MatchScene.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/MatchViewCamera.h"
#include "soccer/SoccerBallController.h"
#include "soccer_frontend/ReadablePlay.h"

namespace scenes::match {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

// A short burst of sparks where a shot is struck; the copy removes itself.
eng::Prefab ShotSparks() {
    return eng::Prefab{"ShotSparks", [](GameObject& root) {
                           auto& ps = root.Add<eng::ParticleSystem>();
                           ps.duration = 0.15f;
                           ps.loop = false;
                           ps.rateOverTime = 120.f;
                           ps.startLifetime = 0.45f;
                           ps.startSpeed = 4.f;
                           ps.startSize = 0.25f;
                           ps.shape = eng::ParticleShape::Sphere;
                           ps.startColor = Color(1.f, 0.9f, 0.5f, 1.f);
                           ps.endColor = Color(1.f, 0.5f, 0.1f, 0.f);
                           ps.additive = true;
                           root.scene().Destroy(root, 1.f);
                       }};
}

GameObject& Marker(eng::Scene& scene, const std::string& name, Vector3 pos,
                   Vector3 eulerDegrees = Vector3(0.f)) {
    return scene.Spawn(name).At(pos).Rot(eulerDegrees);
}

} // namespace

void BuildFlow(eng::Scene& scene, MatchLayout& layout) {
    // Markers of the match flow.
    GameObject& center = Marker(scene, "CenterSpot", {0.f, kGround + kBallRadius, 0.f});
    // Kick-off: the kicker beside the ball, the receiver a few metres off, both level with the
    // ball so that the walk-out lines passing either side (1.2 m off) brush neither.
    GameObject& kicker =
        Marker(scene, "KICK_OFFInitialPositionRotation1", {0.9f, kGround, 0.f}, {0.f, -90.f, 0.f});
    GameObject& receiver =
        Marker(scene, "KICK_OFFInitialPositionRotation2", {-2.6f, kGround, 0.f}, {0.f, 90.f, 0.f});
    // The walk-out: two lines side by side heading for the centre spot along +x. The human line's
    // head reaches the ball (3 m) within 1.5 s of walking, before the players' first refresh turns
    // them towards the ball; the computer line (quicker) starts 3 m further back.
    GameObject& lineHuman = Marker(scene, "KICK_OFF0_P1", {-10.f, kGround, -1.2f}, {0.f, 90.f, 0.f});
    GameObject& lineOponent = Marker(scene, "KICK_OFF0_P2", {-13.f, kGround, 1.2f}, {0.f, 90.f, 0.f});
    GameObject& areaFault = Marker(scene, "Area_FAULT", {0.f, kGround + 0.02f, 0.f});
    Shape(areaFault, "Ring", PrimitiveType::Cylinder, Vector3(0.f), Vector3(2.f, 0.01f, 2.f),
          Color(1.f, 1.f, 1.f, 0.3f), true);
    areaFault.SetActive(false);

    // The main camera: a broadcast view from the east stand, carrying the match flow.
    GameObject& camera = scene.Spawn("Main Camera").Tag("MainCamera").At({62.f, kGround + 30.f, 0.f});
    camera.transform().LookAt(Vector3(0.f, kGround, 0.f));
    auto& cam = camera.Add<eng::Camera>();
    cam.fieldOfView = 40.f;
    cam.farClipPlane = 600.f;
    cam.backgroundColor = Color(0.45f, 0.62f, 0.85f, 1.f);
    auto& flow = layout.addFlow ? layout.addFlow(camera) : camera.Add<soccer::InGameState_Script>();
    camera.Add<soccer::MatchStats>();
    auto& kick = camera.Add<eng::AudioSource>();
    kick.clip = eng::AudioLibrary::Get("kick");
    kick.volume = 0.8f;

    flow.shootVFX = ShotSparks();
    flow.audioBallKick = &kick;
    flow.center = &center;
    flow.Area_FAULT = &areaFault;
    flow.KICK_OFFInitialPositionRotation1 = &kicker;
    flow.KICK_OFFInitialPositionRotation2 = &receiver;
    flow.KICK_OFF0_P1 = &lineHuman;
    flow.KICK_OFF0_P2 = &lineOponent;
    flow.areaCorner = eng::Ref<GameObject>(scene.Find("PenaltyArea_Oponent"));
    flow.throw_goal = eng::Ref<GameObject>(scene.Find("ThrowGate_Human"));
    flow.penaltyAreaHuman = eng::Ref<GameObject>(scene.Find("PenaltyArea_Human"));
    flow.penaltyAreaOponent = eng::Ref<GameObject>(scene.Find("PenaltyArea_Oponent"));
    flow.throwGateHuman = eng::Ref<GameObject>(scene.Find("ThrowGate_Human"));
    flow.throwGateOponent = eng::Ref<GameObject>(scene.Find("ThrowGate_Oponent"));
    layout.camera = &camera;
    layout.flow = &flow;

    // The ball: a 0.22 m sphere at the centre spot. Its object keeps scale 1, so its own-frame
    // distances are metres; the visible sphere is a child.
    GameObject& ball = scene.Spawn("Ball").Tag("Ball").At(center.transform().position());
    ball.Add<eng::SphereCollider>(kBallRadius)
        .SetMaterial(eng::PhysicMaterial{.friction = 0.5f, .bounciness = 0.55f});
    ball.Add<eng::Rigidbody>(
        eng::RigidbodyDef{.mass = kBallMass,
                          .drag = 0.5f,
                          .angularDrag = 0.8f,
                          .collisionDetectionMode = eng::CollisionDetectionMode::Continuous});
    GameObject& look = Shape(ball, "BallMesh", PrimitiveType::Sphere, Vector3(0.f),
                             Vector3(2.f * kBallRadius), Color(1.f, 1.f, 1.f, 1.f));
    look.GetComponent<eng::MeshRenderer>()->material().mainTexture = "Checker";
    // Drawn at least 12 pixels across however far the camera is, with its shadow on the grass.
    auto& ballLook = ball.Add<soccer_frontend::BallLook>();
    ballLook.look = eng::Ref<GameObject>(look);
    ballLook.diameter = 2.f * kBallRadius;
    ballLook.groundHeight = kGround;
    GameObject& shadow = scene.Spawn("BallShadow").At({0.f, kGround + 0.02f, 0.f});
    Shape(shadow, "BallShadowDisc", PrimitiveType::Cylinder, Vector3(0.f), Vector3(1.f),
          Color(0.f, 0.f, 0.f, 0.45f), true);
    ballLook.shadow = eng::Ref<GameObject>(shadow);
    auto& controller = ball.Add<soccer::SoccerBallController>();
    controller.inGame = &flow;
    flow.sphere = &controller;
    layout.ball = &controller;

    // The selection marker under the controlled player; its arrow points along the joystick.
    GameObject& marker = scene.Spawn("SelectionMarker").Tag("PlayerSelected").At({0.f, kGround + 0.1f, -5.f});
    Shape(marker, "Ring", PrimitiveType::Cylinder, Vector3(0.f, -0.08f, 0.f), Vector3(1.4f, 0.01f, 1.4f),
          Color(1.f, 0.9f, 0.15f, 0.85f), true);
    Shape(marker, "Arrow", PrimitiveType::Box, Vector3(0.f, -0.07f, 0.95f), Vector3(0.25f, 0.01f, 0.6f),
          Color(1.f, 0.9f, 0.15f, 1.f), true);

    camera.Add<soccer::MatchViewCamera>().target = &ball;
}

} // namespace scenes::match
