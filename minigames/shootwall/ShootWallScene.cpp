// "ShootWall": kick footballs at the targets on a wall. A pitch with the kick spot in front of a
// grey wall twelve metres away, the camera behind the spot, round targets on the wall's face.
#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "minigames/common/MiniGame.h"
#include "minigames/shootwall/ShootWallAutoplayer.h"
#include "minigames/shootwall/ShootWallGame.h"

namespace minigames::shootwall {

using namespace eng;
using namespace minigames;
using namespace minigames::shootwall;

void BuildShootWall(Scene& scene) {
    MiniGame& game = BuildFrame(scene, {.mode = "ShootWall",
                                        .goal = "Drag up to aim and power the kick; ten balls a round",
                                        .uprightWidth = 640.f,
                                        .background = Color(0.45f, 0.65f, 0.9f, 1.f)});
    // The frame's camera looks at the wall from behind the spot.
    GameObject* camera = scene.Find("Main Camera");
    if (camera) {
        camera->transform().SetPosition({0.f, 1.3f, -4.f});
        camera->transform().LookAt(Vector3(0.f, 0.8f, kKickDistance)); // the spot shows at the bottom
        camera->GetComponent<Camera>()->fieldOfView = 50.f;
    }
    scene.Spawn("Sun").Rot({50.f, -30.f, 0.f}).Add<Light>().intensity = 1.1f;
    RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.5f, 1.f);

    auto& ground = scene.Spawn("Ground").At({0.f, -0.5f, 6.f}).Scale({30.f, 1.f, 40.f});
    ground.Add<BoxCollider>();
    ground.Add<MeshRenderer>(PrimitiveType::Box, Color(0.3f, 0.6f, 0.25f, 1.f)).Texture("Grass");
    auto& wall = scene.Spawn("Wall").At({0.f, kWallHeight * 0.5f, kKickDistance + 0.25f});
    wall.transform().SetLocalScale({2.f * kWallHalfWidth, kWallHeight, 0.5f});
    wall.Add<BoxCollider>().SetMaterial({.friction = 0.5f, .bounciness = 0.4f});
    wall.Add<MeshRenderer>(PrimitiveType::Box, Color(0.7f, 0.7f, 0.72f, 1.f));
    auto& spotMark = scene.Spawn("Spot").At({0.f, 0.005f, 0.f}).Scale({0.5f, 0.005f, 0.5f});
    spotMark.Add<MeshRenderer>(PrimitiveType::Cylinder, Color::White());

    auto& wallGame = scene.Spawn("ShootWallGame").Add<ShootWallGame>();
    wallGame.game = &game;
    auto& ball = scene.Spawn("Ball").At(wallGame.spot).Scale(Vector3(2.f * kBallRadius));
    ball.Add<SphereCollider>(0.5f).SetMaterial({.friction = 0.6f, .bounciness = 0.5f});
    wallGame.ball =
        &ball.Add<Rigidbody>(RigidbodyDef{.mass = 0.43f,
                                          .drag = 0.f,
                                          .angularDrag = 0.5f,
                                          .collisionDetectionMode = CollisionDetectionMode::Continuous});
    ball.Add<MeshRenderer>(PrimitiveType::Sphere, Color::White()).Texture("Checker");
    ball.Add<ShootWallBall>().owner = &wallGame;

    const Color colours[] = {{0.95f, 0.3f, 0.2f, 1.f},
                             {0.95f, 0.3f, 0.2f, 1.f},
                             {0.2f, 0.5f, 0.95f, 1.f},
                             {0.2f, 0.5f, 0.95f, 1.f},
                             {1.f, 0.85f, 0.2f, 1.f}};
    const auto targets = LevelTargets(1);
    for (size_t i = 0; i < targets.size(); ++i) {
        float d = 2.f * targets[i].radius;
        auto& t = scene.Spawn("Target" + std::to_string(i)).Rot({90.f, 0.f, 0.f}).Scale({d, 0.01f, d});
        t.Add<MeshRenderer>(PrimitiveType::Cylinder, colours[i % 5]).material().unlit = true;
        wallGame.targetObjects.emplace_back(&t);
    }

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<ShootWallAutoplayer>();
        autoplayer.wall = &wallGame;
        autoplayer.game = &game;
    }
}

} // namespace minigames::shootwall
