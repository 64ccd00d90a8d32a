// The match scene's pitch volumes: a goal volume inside each goal with the net it bulges, the goal
// frames' hit sound, the goal-line volumes (the computer side's tagged "Corner_Oponent") with their
// corner flags, penalty areas and goal-kick points, the touch-line volumes and the penalty areas'
// own rules.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/MatchScene.h"
#include "soccer/Area_Script.h"
#include "soccer/Band_Script.h"
#include "soccer/Corner_Script.h"
#include "soccer/GoalCollis.h"
#include "soccer/Goal_Script.h"
#include "soccer/InGameState_Script.h"

namespace scenes::match {

using eng::GameObject;
using eng::Vector3;

namespace {

constexpr float kOut = 0.12f;         // metres past a line at which a volume starts: the whole ball is over
constexpr float kVolumeHeight = 14.f; // metres above the grass a line volume reaches (lobs go out too)

// The net of one goal as one mesh in goal-local metres: back, two sides and the roof, each a grid,
// normals pointing into the goal (the ball in the goal lies in front of every vertex).
std::shared_ptr<eng::Mesh> NetMesh(float sign) {
    std::vector<Vector3> verts, normals;
    std::vector<std::uint32_t> tris;
    const float w = kGoalHalfWidth, h = kGoalHeight, d = sign * kGoalDepth;
    // A grid over the quad origin + u*s + v*t (s, t in 0..1) with n x m cells.
    auto grid = [&](Vector3 origin, Vector3 u, Vector3 v, int n, int m, Vector3 normal) {
        const auto base = static_cast<std::uint32_t>(verts.size());
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= n; ++i) {
                verts.push_back(origin + u * (static_cast<float>(i) / n) + v * (static_cast<float>(j) / m));
                normals.push_back(normal);
            }
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < n; ++i) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(j * (n + 1) + i);
                const std::uint32_t b = a + 1, c = a + static_cast<std::uint32_t>(n + 1), e = c + 1;
                tris.insert(tris.end(), {a, c, b, b, c, e});
            }
    };
    grid(Vector3(-w, 0.f, d), Vector3(2 * w, 0.f, 0.f), Vector3(0.f, h, 0.f), 16, 6,
         Vector3(0.f, 0.f, -sign));
    grid(Vector3(-w, 0.f, 0.f), Vector3(0.f, 0.f, d), Vector3(0.f, h, 0.f), 4, 6, Vector3(1.f, 0.f, 0.f));
    grid(Vector3(w, 0.f, 0.f), Vector3(0.f, 0.f, d), Vector3(0.f, h, 0.f), 4, 6, Vector3(-1.f, 0.f, 0.f));
    grid(Vector3(-w, h, 0.f), Vector3(2 * w, 0.f, 0.f), Vector3(0.f, 0.f, d), 16, 4, Vector3(0.f, -1.f, 0.f));
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(verts));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    mesh->MarkDynamic();
    return mesh;
}

GameObject* Keeper(eng::Scene& scene, bool human) {
    return scene.FindWithTag(human ? "GoalKeeper" : "GoalKeeper_Oponent");
}

void GoalVolume(eng::Scene& scene, GameObject& goal, float sign, MatchLayout& layout) {
    const std::string end = sign < 0.f ? "Human" : "Oponent";
    // The drawn net: the thin boxes stay as the net's bodies' looks only where the bulging net is not.
    eng::Material netLook;
    for (const char* part : {"Net_Back", "Net_Side_L", "Net_Side_R", "Net_Top"})
        if (eng::Transform* t = goal.transform().Find(part))
            if (auto* r = t->gameObject().GetComponent<eng::MeshRenderer>()) {
                netLook = r->material();
                r->SetEnabled(false);
            }
    GameObject& net = goal.Child("Net");
    auto& red = net.Add<eng::MeshRenderer>();
    red.mesh = NetMesh(sign);
    red.materials = {netLook};

    GameObject& volume =
        goal.Child("GoalVolume", Vector3(0.f, kGoalHeight / 2.f, sign * (kOut + (kGoalDepth - kOut) / 2.f)));
    volume.Add<eng::BoxCollider>(Vector3(2.f * kGoalHalfWidth, kGoalHeight, kGoalDepth - kOut))
        .SetIsTrigger(true);
    auto& g = volume.Add<soccer::Goal_Script>();
    g.goalKeeper = eng::Ref<GameObject>(Keeper(scene, sign < 0.f));
    g.ingame = layout.flow;
    g.red = &red;
    g.point_throw_gate = eng::Ref<GameObject>(scene.Find("ThrowGate_" + end));

    // The frame rings when the ball hits it.
    auto& ring = goal.Add<eng::AudioSource>();
    ring.volume = 0.9f;
    for (const char* part : {"Post_L", "Post_R", "Crossbar"})
        if (eng::Transform* t = goal.transform().Find(part)) {
            auto& c = t->gameObject().Add<soccer::GoalCollis>();
            c.audioBallGoalCollision = &ring;
            c.BallGoalCollisionAudioClip = eng::AudioLibrary::Get("kick");
        }
}

void GoalLineVolume(eng::Scene& scene, float sign) {
    const bool human = sign < 0.f;
    const std::string end = human ? "Human" : "Oponent";
    constexpr float kDepth = 2.3f;
    GameObject& v = scene.Spawn("GoalLineVolume_" + end)
                        .Tag(human ? "Corner_Human" : "Corner_Oponent")
                        .At({0.f, kGround + kVolumeHeight / 2.f, sign * (kHalfLength + kOut + kDepth / 2.f)});
    v.Add<eng::BoxCollider>(Vector3(2.f * kHalfWidth + 4.f, kVolumeHeight, kDepth)).SetIsTrigger(true);
    auto& c = v.Add<soccer::Corner_Script>();
    // The flag at -x is the "down" one.
    c.downPosition = eng::Ref<GameObject>(scene.Find(human ? "Corner_3" : "Corner_1"));
    c.upPosition = eng::Ref<GameObject>(scene.Find(human ? "Corner_4" : "Corner_2"));
    c.area = eng::Ref<GameObject>(scene.Find("PenaltyArea_" + end));
    c.point_throw_gate = eng::Ref<GameObject>(scene.Find("ThrowGate_" + end));
    c.goalKeeper = eng::Ref<GameObject>(Keeper(scene, human));
}

void TouchLineVolume(eng::Scene& scene, float sign) {
    constexpr float kDepth = 1.8f;
    GameObject& v = scene.Spawn(sign < 0.f ? "TouchLineVolume_L" : "TouchLineVolume_R")
                        .At({sign * (kHalfWidth + kOut + kDepth / 2.f), kGround + kVolumeHeight / 2.f, 0.f});
    v.Add<eng::BoxCollider>(Vector3(kDepth, kVolumeHeight, 2.f * kHalfLength)).SetIsTrigger(true);
    v.Add<soccer::Band_Script>();
}

} // namespace

void BuildVolumes(eng::Scene& scene, MatchLayout& layout) {
    // Goal kicks are taken towards the middle: the far end's point faces -z.
    if (GameObject* far = scene.Find("ThrowGate_Oponent"))
        far->transform().SetForward(Vector3(0.f, 0.f, -1.f));
    if (layout.goalHuman) GoalVolume(scene, *layout.goalHuman, -1.f, layout);
    if (layout.goalOponent) GoalVolume(scene, *layout.goalOponent, 1.f, layout);
    for (float sign : {-1.f, 1.f}) {
        GoalLineVolume(scene, sign);
        TouchLineVolume(scene, sign);
        if (GameObject* area = scene.Find(sign < 0.f ? "PenaltyArea_Human" : "PenaltyArea_Oponent"))
            area->Add<soccer::Area_Script>();
    }
}

} // namespace scenes::match
