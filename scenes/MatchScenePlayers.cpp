// The match scene's teams: ten outfield players a side with their roles, shirt numbers, bodies,
// volumes and animation states, and the two keepers in their goals.
#include <memory>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/MatchScene.h"
#include "soccer/Player_State.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer_frontend/ReadablePlay.h"

namespace scenes::match {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;
using soccer::TypePlayer;

namespace {

struct Kit {
    Color shirt, shorts, number;
};
const Kit kHumanKit{{0.12f, 0.33f, 0.86f, 1.f}, {0.93f, 0.93f, 0.96f, 1.f}, {1.f, 0.92f, 0.2f, 1.f}};
const Kit kOponentKit{{0.86f, 0.14f, 0.12f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
const Kit kKeeperKit{{0.1f, 0.68f, 0.32f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
const Kit kKeeperOponentKit{{0.95f, 0.78f, 0.1f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}};
const Color kSkin{0.86f, 0.68f, 0.52f, 1.f};
constexpr float kOponentStrength = 1.5f;
constexpr float kHumanStrength = 0.8f;

// One outfield place of the human side: shirt number, role, formation spot (x, z) and speed.
// The computer side mirrors it through the centre spot. Array order: the first two take the
// kick-off, the first leads the walk-out.
struct Place {
    int number;
    TypePlayer role;
    float x, z;
    float humanSpeed, oponentSpeed;
};
constexpr Place kPlaces[] = {
    {9, TypePlayer::ATTACKER, -5.f, -3.f, 4.f, 7.f},    {10, TypePlayer::ATTACKER, 5.f, -3.f, 4.f, 7.f},
    {7, TypePlayer::ATTACKER, -22.f, -6.f, 4.f, 7.f},   {8, TypePlayer::ATTACKER, 22.f, -6.f, 4.f, 7.f},
    {6, TypePlayer::MIDDLER, 9.f, -24.f, 3.8f, 6.5f},   {11, TypePlayer::MIDDLER, -9.f, -24.f, 3.8f, 6.5f},
    {4, TypePlayer::DEFENDER, 8.f, -50.f, 3.6f, 6.5f},  {5, TypePlayer::DEFENDER, -8.f, -50.f, 3.6f, 6.5f},
    {2, TypePlayer::DEFENDER, 24.f, -44.f, 3.6f, 6.5f}, {3, TypePlayer::DEFENDER, -24.f, -44.f, 3.6f, 6.5f},
};

// The body model: legs in sub-mesh 0 (shorts), torso and arms in sub-mesh 1 (the shirt slot the
// outfits are put into). Feet at the origin, facing +z.
std::shared_ptr<const eng::Mesh> BodyMesh() {
    static std::shared_ptr<const eng::Mesh> mesh = [] {
        auto box = eng::Mesh::Primitive(PrimitiveType::Box);
        std::vector<Vector3> verts, normals;
        std::vector<std::uint32_t> tris[2];
        auto add = [&](Vector3 center, Vector3 size, int sub) {
            const auto base = static_cast<std::uint32_t>(verts.size());
            for (size_t i = 0; i < box->vertices().size(); ++i) {
                verts.push_back(center + box->vertices()[i] * size);
                normals.push_back(box->normals()[i]);
            }
            for (std::uint32_t t : box->GetTriangles(0))
                tris[sub].push_back(base + t);
        };
        add({0.f, 0.44f, 0.f}, {0.36f, 0.88f, 0.22f}, 0);
        add({0.f, 1.2f, 0.f}, {0.5f, 0.66f, 0.27f}, 1);
        add({-0.32f, 1.17f, 0.f}, {0.12f, 0.6f, 0.14f}, 1);
        add({0.32f, 1.17f, 0.f}, {0.12f, 0.6f, 0.14f}, 1);
        auto m = std::make_shared<eng::Mesh>();
        m->SetVertices(std::move(verts));
        m->SetNormals(std::move(normals));
        m->SetSubMeshCount(2);
        m->SetTriangles(std::move(tris[0]), 0);
        m->SetTriangles(std::move(tris[1]), 1);
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

// Body, head, hand and shirt number of a player or keeper.
void Dress(GameObject& obj, const Kit& kit, int number) {
    GameObject& model = obj.Child("SM_T-pose 1");
    auto& r = model.Add<eng::MeshRenderer>();
    r.mesh = BodyMesh();
    r.materials = {eng::Material{.name = "Shorts", .color = kit.shorts},
                   eng::Material{.name = "Shirt", .color = kit.shirt}};
    Shape(obj, "Head", PrimitiveType::Sphere, Vector3(0.f, 1.72f, 0.f), Vector3(0.3f), kSkin);
    Shape(obj, "RightHand", PrimitiveType::Sphere, Vector3(0.32f, 0.84f, 0.05f), Vector3(0.12f), kSkin);
    GameObject& label = obj.Child("Number", Vector3(0.f, 2.25f, 0.f));
    auto& t = label.Add<eng::TextMesh>();
    t.text = std::to_string(number);
    t.color = kit.number;
    t.fontSize = 28;
    t.characterSize = 0.45f;
    obj.Add<soccer_frontend::OnTheBanks>(); // drawn whole on the banks beyond the lines
}

// The animation states the outfield code starts and tests, with lengths that time the kicks.
void OutfieldAnimator(GameObject& obj) {
    auto& a = obj.Add<eng::Animator>();
    a.AddState("Idle", 1.f, true);
    a.AddState("change_sense", 0.45f, false, "Idle");
    a.AddState("CELEBRATING", 1.6f, true);
    a.AddState("SlideTackle", 0.8f, false, "Idle");
    a.AddState("pass", 0.8f, false, "Idle");  // released at 0.3 (0.9 for the kick-off pass)
    a.AddState("shoot", 0.7f, false, "Idle"); // struck at 0.2
    a.AddState("Running_Backward", 0.6f, false, "Idle");
    a.AddState("enter", 0.3f, false, "Idle");
    a.AddState("steps_behind", 1.f, false, "Idle");
    a.AddState("corner_kick", 1.f, false, "Idle");
    a.AddState("serve_the_band", 1.2f, false, "Idle");
    a.DefaultState("Idle");
    a.SetFloat("Velocity", 0.f);
}

void KeeperAnimator(GameObject& obj) {
    auto& a = obj.Add<eng::Animator>();
    a.AddState("Idle", 1.f, true);
    a.AddState("goalkeeper_front_guard", 0.6f, false, "Idle");
    a.AddState("goalkeeper_lifts_ball", 0.8f, false, "Idle");
    a.AddState("goalkeeper_serve_high_hand", 1.f, false, "Idle");
    for (const char* dive :
         {"goalkeeper_high_left", "goalkeeper_high_right", "goalkeeper_low_left", "goalkeeper_low_right"})
        a.AddState(dive, 1.1f, false, "Idle");
    a.AddState("corner_kick", 1.f, false, "Idle");
    a.AddState("steps_behind", 1.f, false, "Idle");
    a.DefaultState("Idle");
    a.SetFloat("Velocity", 0.f);
}

// A moving body the ball can hit: kinematic (the code moves it), with a capsule from the ankles up.
void Body(GameObject& obj) {
    obj.Add<eng::Rigidbody>(eng::RigidbodyDef{.mass = 75.f, .useGravity = false, .isKinematic = true});
    obj.Add<eng::CapsuleCollider>(0.35f, 1.8f, 1, Vector3(0.f, 0.95f, 0.f));
}

GameObject& Outfield(eng::Scene& scene, const Place& place, bool human) {
    const std::string name = (human ? "playerTeam_" : "OponentPlayer_") + std::to_string(place.number);
    // Home is 13 m ahead of the starting spot (towards the side's attack).
    const float sign = human ? 1.f : -1.f;
    const Vector3 home(sign * place.x, kGround, sign * place.z);
    GameObject& obj = scene.Spawn(name)
                          .Tag(human ? "PlayerTeam1" : "OponentTeam")
                          .At(home - Vector3(0.f, 0.f, sign * 13.f));
    obj.transform().SetForward(Vector3(0.f, 0.f, sign));
    Body(obj);
    // The player's own volume, a little wider than its body: the ball entering it is claimed or
    // challenged for. 0.45 m about the body axis, so the walk-out lines (1 m apart) stay clear of each other.
    obj.Child("Volume").Add<eng::CapsuleCollider>(0.45f, 2.f, 1, Vector3(0.f, 1.f, 0.f)).SetIsTrigger(true);
    Dress(obj, human ? kHumanKit : kOponentKit, place.number);
    OutfieldAnimator(obj);
    auto& p = obj.Add<soccer::SoccerPlayerController>();
    p.playerType = place.role;
    p.Speed = human ? place.humanSpeed : place.oponentSpeed;
    // The computer side is stronger in the duel, the human side quicker under control.
    p.Strong = human ? kHumanStrength : kOponentStrength;
    p.hand_bone = eng::Ref<GameObject>(&obj.transform().Find("RightHand")->gameObject());
    p.headTransform = eng::Ref<GameObject>(&obj.transform().Find("Head")->gameObject());
    return obj;
}

} // namespace

void BuildTeams(eng::Scene& scene, MatchLayout& layout) {
    for (bool human : {true, false})
        for (const Place& place : kPlaces) {
            GameObject& obj = Outfield(scene, place, human);
            layout.outfield.push_back(obj.GetComponent<soccer::SoccerPlayerController>());
        }
    for (bool human : {true, false}) {
        const float z = human ? -kHalfLength + 1.5f : kHalfLength - 1.5f;
        GameObject& keeper = scene.Spawn(human ? "Keeper_1" : "Keeper_Oponent_1")
                                 .Tag(human ? "GoalKeeper" : "GoalKeeper_Oponent");
        keeper.At({0.f, kGround, z}).transform().SetForward(Vector3(0.f, 0.f, human ? 1.f : -1.f));
        Body(keeper);
        Dress(keeper, human ? kKeeperKit : kKeeperOponentKit, 1);
        KeeperAnimator(keeper);
    }
}

} // namespace scenes::match
