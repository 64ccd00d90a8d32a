// The free-play town: a plaza where the character starts, two streets crossing it, blocks of
// buildings round it, the gun store with its back room, the helicopter pad, the tank, the eight
// mini-game spots along the south street (each a pedestal with a glowing ring and a sign), the
// practice range to the north and the wanted stars.
#include <array>
#include <utility>

#include "engine_interface/core/Random.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/PracticeTarget.h"
#include "freeplay/WantedStar.h"
#include "freeplay/camerarotate.h"
#include "minigames/Catalogue.h"
#include "scenes/FreePlayScene.h"

namespace scenes::freeplay_world {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;

// Position and scale are local to the parent when there is one, so a child of a scaled block is
// sized in fractions of that block. No collider is added, which leaves a bare shape as decoration.
// The returned reference lets callers chain a rotation or add components.
GameObject& Shape(eng::Scene& scene, GameObject* parent, const std::string& name, PrimitiveType type,
                  const Vector3& pos, const Vector3& scale, Color color, bool unlit) {
    GameObject& o = parent ? parent->Child(name, pos) : scene.Spawn(name).At(pos);
    o.Scale(scale);
    auto& r = o.Add<eng::MeshRenderer>(type, color);
    r.material().unlit = unlit;
    return o;
}

// A solid block of the town: a box shape with a collider of its size, standing on the ground.
GameObject& Block(eng::Scene& scene, const std::string& name, const Vector3& footCentre, const Vector3& size,
                  Color color) {
    // The caller gives the centre of the foot and the box is placed by its own centre, so it is
    // lifted by half its height: a building 9 high is centred at y = 4.5 and its base rests at y =
    // 0.
    GameObject& b = Shape(scene, nullptr, name, PrimitiveType::Box,
                          footCentre + Vector3(0.f, size.y * 0.5f, 0.f), size, color);
    b.Add<eng::BoxCollider>();
    return b;
}

eng::TextMesh& Sign(eng::Scene& scene, GameObject* parent, const std::string& text, const Vector3& pos,
                    Color color, float size) {
    GameObject& o = parent ? parent->Child(text + "Sign", pos) : scene.Spawn(text + "Sign").At(pos);
    auto& t = o.Add<eng::TextMesh>();
    t.text = text;
    t.color = color;
    t.characterSize = size;
    return t;
}

namespace {

void BuildGround(eng::Scene& scene) {
    // The land ends at the harbour's quay in the south (z = kQuayEdge); the sea is beyond.
    const float depth = kTownSize / 2.f - kQuayEdge;
    GameObject& ground =
        Shape(scene, nullptr, "Ground", PrimitiveType::Box, {0.f, -0.5f, kQuayEdge + depth / 2.f},
              {kTownSize, 1.f, depth}, Color(0.36f, 0.55f, 0.3f, 1.f));
    ground.GetComponent<eng::MeshRenderer>()->material().mainTexture = "Grass";
    ground.GetComponent<eng::MeshRenderer>()->material().mainTextureScale = {kTownSize / 5.5f,
                                                                             kTownSize / 5.5f};
    ground.Add<eng::BoxCollider>();
    const Color asphalt(0.22f, 0.22f, 0.25f, 1.f), line(0.95f, 0.9f, 0.55f, 1.f),
        pavement(0.62f, 0.6f, 0.57f, 1.f);
    Shape(scene, nullptr, "Plaza", PrimitiveType::Box, {0.f, 0.005f, 4.f}, {16.f, 0.01f, 16.f}, pavement);
    // Streets: east-west at z = -10 and z = 28, north-south at x = -26 and x = 24.
    for (float z : {-10.f, 28.f}) {
        Shape(scene, nullptr, "StreetEW", PrimitiveType::Box, {0.f, 0.01f, z}, {90.f, 0.01f, 8.f}, asphalt);
        for (int i = -10; i <= 10; ++i)
            Shape(scene, nullptr, "Lane", PrimitiveType::Box, {i * 4.2f, 0.02f, z}, {2.f, 0.01f, 0.18f}, line,
                  true);
    }
    for (float x : {-26.f, 24.f}) {
        Shape(scene, nullptr, "StreetNS", PrimitiveType::Box, {x, 0.01f, 9.f}, {8.f, 0.01f, 46.f}, asphalt);
        for (int i = -5; i <= 5; ++i)
            Shape(scene, nullptr, "Lane", PrimitiveType::Box, {x, 0.02f, 9.f + i * 4.2f}, {0.18f, 0.01f, 2.f},
                  line, true);
    }
}

void BuildBlocks(eng::Scene& scene) {
    struct B {
        Vector3 at, size;
        Color color;
    };
    const std::array<B, 12> blocks{{
        {{-38.f, 0.f, -22.f}, {14.f, 9.f, 12.f}, {0.75f, 0.62f, 0.5f, 1.f}},
        {{-38.f, 0.f, 4.f}, {14.f, 14.f, 16.f}, {0.55f, 0.6f, 0.7f, 1.f}},
        {{-38.f, 0.f, 40.f}, {14.f, 7.f, 14.f}, {0.8f, 0.75f, 0.6f, 1.f}},
        {{-12.f, 0.f, 42.f}, {16.f, 11.f, 12.f}, {0.7f, 0.5f, 0.45f, 1.f}},
        {{10.f, 0.f, 42.f}, {18.f, 8.f, 12.f}, {0.6f, 0.65f, 0.55f, 1.f}},
        {{38.f, 0.f, 40.f}, {14.f, 16.f, 14.f}, {0.5f, 0.55f, 0.65f, 1.f}},
        {{38.f, 0.f, 10.f}, {14.f, 10.f, 18.f}, {0.78f, 0.7f, 0.55f, 1.f}},
        {{38.f, 0.f, -22.f}, {14.f, 12.f, 12.f}, {0.65f, 0.5f, 0.55f, 1.f}},
        {{-12.f, 0.f, -26.f}, {14.f, 6.f, 8.f}, {0.7f, 0.68f, 0.62f, 1.f}},
        {{12.f, 0.f, -26.f}, {14.f, 9.f, 8.f}, {0.6f, 0.58f, 0.7f, 1.f}},
        {{-12.f, 0.f, 20.f}, {9.f, 6.f, 8.f}, {0.82f, 0.66f, 0.52f, 1.f}},
        {{-40.f, 0.f, -40.f}, {10.f, 20.f, 10.f}, {0.45f, 0.5f, 0.58f, 1.f}},
    }};
    int i = 0;
    for (const B& b : blocks) {
        GameObject& o = Block(scene, "Building" + std::to_string(i++), b.at, b.size, b.color);
        // Rows of windows on the side facing the town.
        const float face = b.at.x < -20.f ? 0.5f : (b.at.x > 20.f ? -0.5f : 0.f);
        for (float y = 0.2f; y < 0.9f; y += 0.22f)
            for (float k = -0.35f; k <= 0.36f; k += 0.23f) {
                const Vector3 local =
                    face != 0.f ? Vector3(face * 1.01f, y - 0.5f, k) : Vector3(k, y - 0.5f, -0.505f);
                const Vector3 scale = face != 0.f ? Vector3(0.01f, 0.1f, 0.12f) : Vector3(0.12f, 0.1f, 0.01f);
                Shape(scene, &o, "Window", PrimitiveType::Box, local, scale, Color(0.75f, 0.85f, 0.95f, 1.f),
                      true);
            }
    }
    // Trees round the plaza.
    // (None on the way from the plaza to the helicopter's call point, nor on its pad.)
    for (const Vector3& p : {Vector3(-5.f, 0.f, -6.f), Vector3(9.f, 0.f, -3.f), Vector3(-9.f, 0.f, 12.f),
                             Vector3(-21.f, 0.f, 10.f), Vector3(17.f, 0.f, 26.f - 20.f)}) {
        GameObject& trunk = Shape(scene, nullptr, "Tree", PrimitiveType::Cylinder, p + Vector3(0.f, 1.f, 0.f),
                                  {0.35f, 1.f, 0.35f}, Color(0.4f, 0.28f, 0.16f, 1.f));
        trunk.Add<eng::CapsuleCollider>(0.5f, 2.f);
        Shape(scene, &trunk, "Crown", PrimitiveType::Sphere, {0.f, 1.6f, 0.f}, {7.f, 2.6f, 7.f},
              Color(0.2f, 0.5f, 0.22f, 1.f));
    }
}

void BuildGunStore(eng::Scene& scene, FreePlayLayout& layout) {
    // The shop front, east of the plaza, its door facing west.
    GameObject& shop =
        Block(scene, "GunShopBuilding", {16.f, 0.f, 12.f}, {8.f, 5.f, 8.f}, Color(0.35f, 0.3f, 0.28f, 1.f));
    Shape(scene, &shop, "Awning", PrimitiveType::Box, {-0.56f, 0.1f, 0.f}, {0.12f, 0.04f, 0.6f},
          Color(0.75f, 0.12f, 0.1f, 1.f));
    GameObject& door =
        Block(scene, "GunsStore", {11.85f, 0.f, 12.f}, {0.3f, 2.4f, 1.8f}, Color(0.95f, 0.7f, 0.15f, 1.f));
    door.GetComponent<eng::MeshRenderer>()->material().unlit = true;
    // The mat in front of the door (local units of the door's scale: 0.6 m deep).
    door.Add<eng::BoxCollider>(Vector3(2.f, 1.f, 1.1f), Vector3(-1.f, 0.f, 0.f)).SetIsTrigger(true);
    Sign(scene, nullptr, "GUNS", {11.6f, 3.6f, 12.f}, Color(1.f, 0.85f, 0.2f, 1.f), 0.9f);

    // The back room the store's camera shows: a counter and the weapons on a turning stand.
    const Vector3 room(400.f, 0.f, 400.f); // far outside the town
    Shape(scene, nullptr, "StoreFloor", PrimitiveType::Box, room + Vector3(0.f, 0.01f, 0.f),
          {10.f, 0.02f, 10.f}, Color(0.3f, 0.22f, 0.18f, 1.f));
    Shape(scene, nullptr, "StoreWall", PrimitiveType::Box, room + Vector3(0.f, 2.5f, 4.f), {10.f, 5.f, 0.2f},
          Color(0.55f, 0.45f, 0.35f, 1.f));
    Shape(scene, nullptr, "Counter", PrimitiveType::Box, room + Vector3(0.f, 0.5f, 1.f), {4.f, 1.f, 1.f},
          Color(0.25f, 0.16f, 0.1f, 1.f));
    GameObject& stand = scene.Spawn("WeaponStand").At(room + Vector3(0.f, 1.3f, 1.f));
    stand.Add<freeplay::camerarotate>();
    const std::array<Color, 3> colors{Color(0.2f, 0.2f, 0.22f, 1.f), Color(0.45f, 0.3f, 0.15f, 1.f),
                                      Color(0.3f, 0.32f, 0.3f, 1.f)};
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 1.2f;
        Shape(scene, &stand, "DisplayGun" + std::to_string(i), PrimitiveType::Box, {x, 0.f, 0.f},
              {0.1f, 0.15f, 0.4f + 0.3f * i}, colors[static_cast<size_t>(i)]);
    }
    GameObject& cam =
        scene.Spawn("GunStoreCamera").At(room + Vector3(0.f, 2.2f, -3.5f)).Rot({18.f, 0.f, 0.f});
    cam.Add<eng::Camera>().depth = 2.f;
    cam.Active(false);
    layout.gunStoreCamera = &cam;
}

void BuildSpots(eng::Scene& scene) {
    const auto games = minigames::Catalogue();
    for (size_t i = 0; i < games.size(); ++i) {
        const minigames::MiniGameEntry& game = games[i];
        const Color glow = game.glow;
        const float x = -21.f + 6.f * static_cast<float>(i);
        const Vector3 at(x, 0.f, -16.f);
        GameObject& spot = Block(scene, std::string(game.spot), at, {1.2f, 1.f, 1.2f},
                                 Color(glow.r * 0.6f, glow.g * 0.6f, glow.b * 0.6f, 1.f));
        // Stepping onto the ring opens the game as touching the block does.
        spot.Add<eng::BoxCollider>(Vector3(2.5f, 1.f, 2.5f)).SetIsTrigger(true);
        Shape(scene, nullptr, "SpotRing", PrimitiveType::Cylinder, at + Vector3(0.f, 0.03f, 0.f),
              {3.f, 0.02f, 3.f}, glow, true);
        Shape(scene, &spot, "Glow", PrimitiveType::Box, {0.f, 0.52f, 0.f}, {0.8f, 0.04f, 0.8f}, glow, true);
        // Seen from afar along the row, the far signs give way to the nearer ones.
        Sign(scene, nullptr, std::string(game.sign), at + Vector3(0.f, 2.3f, 0.f), glow, 0.3f).giveWay = true;
    }
}

void BuildRange(eng::Scene& scene, FreePlayLayout& layout) {
    Sign(scene, nullptr, "RANGE", {0.f, 3.2f, 23.f}, Color(1.f, 0.4f, 0.3f, 1.f), 0.7f);
    for (int i = 0; i < 3; ++i) {
        const Vector3 at((i - 1) * 3.f, 0.f, 22.f);
        GameObject& target = scene.Spawn("PracticeTarget" + std::to_string(i)).At(at);
        // The board's origin is at ground level and its pieces are centred 0.9 above, so turning
        // the board swings it about its foot. The target object above it stays put.
        GameObject& board = target.Child("Board", Vector3(0.f));
        Shape(scene, &board, "Face", PrimitiveType::Box, {0.f, 0.9f, 0.f}, {1.1f, 1.3f, 0.08f},
              Color(0.95f, 0.95f, 0.9f, 1.f));
        // The layers face -z, towards the plaza: the face ends at -0.04, the ring at -0.05 and the
        // bull at -0.055, so the smaller square is in front of the larger.
        Shape(scene, &board, "Ring", PrimitiveType::Box, {0.f, 0.9f, -0.045f}, {0.6f, 0.6f, 0.01f},
              Color(0.9f, 0.15f, 0.1f, 1.f), true);
        Shape(scene, &board, "Bull", PrimitiveType::Box, {0.f, 0.9f, -0.05f}, {0.22f, 0.22f, 0.01f},
              Color(1.f, 1.f, 1.f, 1.f), true);
        // The board carries no shape of its own, so the collider's size and centre are spelled out
        // to match the face.
        board.Add<eng::BoxCollider>(Vector3(1.1f, 1.3f, 0.1f), Vector3(0.f, 0.9f, 0.f));
        // Kinematic and without gravity, the board is not pushed over by physics and moves only
        // when code moves it.
        auto& body = board.Add<eng::Rigidbody>(
            eng::RigidbodyDef{.mass = 5.f, .useGravity = false, .isKinematic = true});
        (void)body;
        auto& t = target.Add<freeplay::PracticeTarget>();
        t.board = &board;
        layout.targets.push_back(&target);
    }
}

void BuildStars(eng::Scene& scene, FreePlayLayout& layout) {
    // Three of these places, picked by the seed (all in the open between the plaza and the range).
    std::array<Vector3, 6> places{Vector3(-4.f, 0.9f, 14.f), Vector3(4.f, 0.9f, 14.f),
                                  Vector3(14.f, 0.9f, 24.f), Vector3(8.f, 0.9f, 14.5f),
                                  Vector3(-6.f, 0.9f, 15.f), Vector3(18.f, 0.9f, 22.f)};
    for (size_t i = 0; i < 3; ++i)
        std::swap(
            places[i],
            places[i + static_cast<size_t>(eng::Random::Range(0, static_cast<int>(places.size() - i)))]);
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 p = places[i];
        GameObject& star = Shape(scene, nullptr, "WantedStar", PrimitiveType::Box, p, {0.5f, 0.5f, 0.12f},
                                 Color(1.f, 0.85f, 0.1f, 1.f), true);
        Shape(scene, &star, "Point", PrimitiveType::Box, {0.f, 0.f, 0.f}, {0.7f, 0.7f, 0.9f},
              Color(1.f, 0.95f, 0.4f, 1.f), true)
            .LocalRot({0.f, 0.f, 45.f});
        star.tag = "WantedStar";
        star.Add<eng::SphereCollider>(0.9f).SetIsTrigger(true);
        star.Add<freeplay::WantedStar>();
        layout.stars.push_back(&star);
    }
}

} // namespace

void BuildTown(eng::Scene& scene, FreePlayLayout& layout) {
    eng::RenderSettings::ambientLight = Color(0.45f, 0.47f, 0.52f, 1.f);
    scene.Spawn("Sun").Rot({50.f, -40.f, 0.f}).Add<eng::Light>().intensity = 1.05f;
    BuildGround(scene);
    BuildBlocks(scene);
    BuildGunStore(scene, layout);
    BuildSpots(scene);
    BuildRange(scene, layout);
    BuildStars(scene, layout);
    BuildDistricts(scene, layout);
}

} // namespace scenes::freeplay_world
