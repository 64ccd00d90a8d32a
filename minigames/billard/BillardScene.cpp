// "Billard": eight-ball against the computer, seen from above. The cloth with its cushions and
// six pockets, the racked balls and the cue ball on its spot; the aim line shows while pulling.
#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "minigames/billard/BillardAutoplayer.h"
#include "minigames/billard/BillardGame.h"
#include "minigames/common/MiniGame.h"

namespace minigames::billard {

using namespace eng;
using namespace minigames;
using namespace minigames::billard;

namespace {
Color BallColour(int n) {
    static const Color c[8] = {{1.f, 1.f, 0.95f, 1.f},    {0.95f, 0.8f, 0.1f, 1.f},
                               {0.1f, 0.25f, 0.8f, 1.f},  {0.85f, 0.12f, 0.1f, 1.f},
                               {0.4f, 0.15f, 0.55f, 1.f}, {0.95f, 0.45f, 0.1f, 1.f},
                               {0.1f, 0.55f, 0.25f, 1.f}, {0.5f, 0.15f, 0.1f, 1.f}};
    if (n == kBlack) return {0.05f, 0.05f, 0.05f, 1.f};
    return c[n > 8 ? n - 8 : n];
}
} // namespace

void BuildBillard(Scene& scene) {
    MiniGame& game =
        BuildFrame(scene, {.mode = "Billard",
                           .goal = "Pot your group, then the black. Pull back from the cue ball and let go",
                           .withStrength = true,
                           .uprightWidth = 640.f,
                           .background = Color(0.08f, 0.05f, 0.04f, 1.f)});
    if (game.strengthButton) {
        // Wide: in the bottom-right corner, clear of the rails; upright: under the turned table.
        game.strengthButton->GetComponent<RectTransform>()
            ->Anchor({1.f, 0.f})
            .Pivot({1.f, 0.f})
            .Pos({-14.f, 12.f});
        game.PlaceUpright(*game.strengthButton->GetComponent<RectTransform>(), {0.5f, 0.f}, {0.f, 40.f});
    }
    if (GameObject* camera = scene.Find("Main Camera")) {
        camera->transform().SetPosition({0.f, 2.15f, -0.05f});
        camera->transform().SetEulerAngles({90.f, 0.f, 0.f});
        camera->GetComponent<Camera>()->fieldOfView = 50.f;
    }
    scene.Spawn("Lamp").Rot({90.f, 0.f, 0.f}).Add<Light>().intensity = 1.f;
    RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.4f, 1.f);

    const float cushion = 0.05f, rail = 0.12f;
    auto& cloth =
        scene.Spawn("Cloth").At({0.f, -0.01f, 0.f}).Scale({2.f * kHalfLength, 0.02f, 2.f * kHalfWidth});
    cloth.Add<MeshRenderer>(PrimitiveType::Box, Color(0.1f, 0.45f, 0.22f, 1.f));
    auto& frame = scene.Spawn("Rails")
                      .At({0.f, -0.03f, 0.f})
                      .Scale({2.f * (kHalfLength + rail), 0.02f, 2.f * (kHalfWidth + rail)});
    frame.Add<MeshRenderer>(PrimitiveType::Box, Color(0.35f, 0.2f, 0.1f, 1.f));
    // Cushions: static boxes along the four sides, springy.
    struct Side {
        Vector3 at, size;
    } sides[] = {
        {{0.f, kBallRadius, -kHalfWidth - cushion * 0.5f}, {2.f * kHalfLength, 0.1f, cushion}},
        {{0.f, kBallRadius, kHalfWidth + cushion * 0.5f}, {2.f * kHalfLength, 0.1f, cushion}},
        {{-kHalfLength - cushion * 0.5f, kBallRadius, 0.f}, {cushion, 0.1f, 2.f * kHalfWidth}},
        {{kHalfLength + cushion * 0.5f, kBallRadius, 0.f}, {cushion, 0.1f, 2.f * kHalfWidth}},
    };
    for (const Side& s : sides) {
        auto& c = scene.Spawn("Cushion").At(s.at).Scale(s.size);
        c.Add<BoxCollider>().SetMaterial({.friction = 0.1f, .bounciness = 0.8f});
        c.Add<MeshRenderer>(PrimitiveType::Box, Color(0.07f, 0.35f, 0.16f, 1.f));
    }
    for (const Vector2& p : Pockets()) {
        auto& pocket = scene.Spawn("Pocket").At({p.x, 0.001f, p.y}).Scale({0.11f, 0.002f, 0.11f});
        pocket.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.02f, 0.02f, 0.02f, 1.f)).material().unlit =
            true;
    }

    auto& table = scene.Spawn("BillardGame").Add<BillardGame>();
    table.game = &game;
    const auto rack = Rack();
    for (int n = 0; n < kBalls; ++n) {
        auto& ball = scene.Spawn("Ball" + std::to_string(n)).Tag("PoolBall").At(table.ToWorld(rack[n]));
        ball.transform().SetLocalScale(Vector3(2.f * kBallRadius));
        ball.Add<SphereCollider>(0.5f).SetMaterial({.friction = 0.05f, .bounciness = 0.92f});
        table.balls[n] = &ball.Add<Rigidbody>(RigidbodyDef{
            .mass = 0.17f,
            .drag = 0.1f,
            .angularDrag = 1.f,
            .useGravity = false,
            .collisionDetectionMode = CollisionDetectionMode::Continuous,
            .constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation});
        ball.Add<MeshRenderer>(PrimitiveType::Sphere, BallColour(n));
        auto& pb = ball.Add<PoolBall>();
        pb.number = n;
        pb.owner = &table;
        if (n > kBlack) {
            // Stripes: a white band seen from above.
            auto& band = ball.Child("Band", {0.f, 0.35f, 0.f});
            band.transform().SetLocalScale({1.02f, 0.3f, 0.45f});
            band.Add<MeshRenderer>(PrimitiveType::Sphere, Color::White());
        }
    }
    auto& aim = scene.Spawn("AimLine").Active(false);
    aim.Add<MeshRenderer>(PrimitiveType::Box, Color(1.f, 1.f, 1.f, 0.8f)).material().unlit = true;
    table.aimLine = &aim;
    auto& stick = scene.Spawn("CueStick").Active(false);
    stick.Add<MeshRenderer>(PrimitiveType::Box, Color(0.85f, 0.68f, 0.4f, 1.f));
    table.cueStick = &stick;
    auto& ghost = scene.Spawn("GhostBall").Active(false);
    ghost.transform().SetLocalScale(Vector3(2.f * kBallRadius));
    ghost.Add<MeshRenderer>(PrimitiveType::Sphere, Color(1.f, 1.f, 1.f, 0.35f)).material().unlit = true;
    table.ghostBall = &ghost;

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<BillardAutoplayer>();
        autoplayer.table = &table;
        autoplayer.game = &game;
    }
}

} // namespace minigames::billard
