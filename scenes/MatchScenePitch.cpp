// The match scene's pitch: grass and lines, goals with solid frames and nets, corner flags,
// penalty areas, goal-kick points, stands and the light.
#include <cmath>

#include "engine_interface/physics/ColliderShapes.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/MatchScene.h"

namespace scenes::match {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

const Color kLine{0.95f, 0.95f, 0.95f, 1.f};
const Color kFrame{0.97f, 0.97f, 0.97f, 1.f};
const Color kNet{0.9f, 0.9f, 0.9f, 0.55f};
const Color kStand{0.26f, 0.29f, 0.36f, 1.f};
const Color kBoard{0.1f, 0.2f, 0.45f, 1.f};
const Color kBank{0.16f, 0.36f, 0.16f, 1.f};

constexpr float kLineWidth = 0.15f;

// A white line on the grass from a to b (both on the ground plane).
void Line(GameObject& pitch, const std::string& name, Vector3 a, Vector3 b) {
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 d = b - a;
    const float length = eng::Magnitude(d) + kLineWidth;
    GameObject& o = Shape(pitch, name, PrimitiveType::Box, Vector3(mid.x, kGround + 0.01f, mid.z),
                          Vector3(kLineWidth, 0.01f, length), kLine, true);
    o.transform().SetForward(eng::Normalized(Vector3(d.x, 0.f, d.z)));
}

// A circle of line segments about the centre (the centre circle).
void Circle(GameObject& pitch, float radius, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / segments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / segments;
        Line(pitch, "CentreCircle_" + std::to_string(i),
             Vector3(radius * std::cos(a0), 0.f, radius * std::sin(a0)),
             Vector3(radius * std::cos(a1), 0.f, radius * std::sin(a1)));
    }
}

// The penalty box and goal area lines of one end (sign -1: the -z end).
void BoxLines(GameObject& pitch, float sign, const std::string& end) {
    const float line = sign * kHalfLength;
    auto box = [&](const std::string& name, float halfWidth, float depth) {
        const float front = line - sign * depth;
        Line(pitch, name + "_Front" + end, Vector3(-halfWidth, 0.f, front), Vector3(halfWidth, 0.f, front));
        Line(pitch, name + "_SideL" + end, Vector3(-halfWidth, 0.f, line), Vector3(-halfWidth, 0.f, front));
        Line(pitch, name + "_SideR" + end, Vector3(halfWidth, 0.f, line), Vector3(halfWidth, 0.f, front));
    };
    box("PenaltyBox", 23.f, 22.f);
    box("GoalArea", 11.f, 7.f);
}

// A solid goal frame (posts, crossbar) with a net (back, sides, roof) that holds the ball. The
// net is drawn thin; its bodies reach outward 0.4 to 0.8 m, so a ball pushed into it from inside
// (a player fetching it runs on a step or two) is pressed back into the goal, not out behind it.
GameObject& Goal(eng::Scene& scene, const std::string& name, float sign) {
    GameObject& goal = scene.Spawn(name).At({0.f, kGround, sign * kHalfLength});
    const float back = sign * kGoalDepth;
    const float post = 0.12f;
    auto frame = [&](const std::string& part, Vector3 pos, Vector3 size) {
        GameObject& o = Shape(goal, part, PrimitiveType::Box, pos, size, kFrame, false);
        o.Add<eng::BoxCollider>().SetMaterial(eng::PhysicMaterial{.friction = 0.4f, .bounciness = 0.6f});
    };
    auto net = [&](const std::string& part, Vector3 pos, Vector3 size, Vector3 bodyPos, Vector3 bodySize) {
        GameObject& o = Shape(goal, part, PrimitiveType::Box, pos, size, kNet, false);
        auto& m = o.GetComponent<eng::MeshRenderer>()->material();
        m.mainTexture = "Net";
        m.blend = eng::BlendMode::Cutout;
        m.doubleSided = true;
        goal.Child(part + "_Body", bodyPos)
            .Add<eng::BoxCollider>(bodySize)
            .SetMaterial(eng::PhysicMaterial{.friction = 0.4f, .bounciness = 0.1f});
    };
    frame("Post_L", Vector3(-kGoalHalfWidth - post / 2, kGoalHeight / 2, 0.f),
          Vector3(post, kGoalHeight, post));
    frame("Post_R", Vector3(kGoalHalfWidth + post / 2, kGoalHeight / 2, 0.f),
          Vector3(post, kGoalHeight, post));
    frame("Crossbar", Vector3(0.f, kGoalHeight + post / 2, 0.f),
          Vector3(2 * kGoalHalfWidth + 2 * post, post, post));
    const float side = kGoalHalfWidth + post / 2;
    net("Net_Back", Vector3(0.f, kGoalHeight / 2, back), Vector3(2 * kGoalHalfWidth, kGoalHeight, 0.05f),
        Vector3(0.f, kGoalHeight / 2, back + sign * 0.4f), Vector3(2 * side + 0.8f, kGoalHeight, 0.8f));
    for (float lr : {-1.f, 1.f})
        net(lr < 0.f ? "Net_Side_L" : "Net_Side_R", Vector3(lr * side, kGoalHeight / 2, back / 2),
            Vector3(0.05f, kGoalHeight, kGoalDepth), Vector3(lr * (side + 0.2f), kGoalHeight / 2, back / 2),
            Vector3(0.4f, kGoalHeight, kGoalDepth));
    net("Net_Top", Vector3(0.f, kGoalHeight, back / 2), Vector3(2 * kGoalHalfWidth, 0.05f, kGoalDepth),
        Vector3(0.f, kGoalHeight + 0.2f, back / 2), Vector3(2 * side, 0.4f, kGoalDepth));
    return goal;
}

// A stand: a solid block of seats with the crowd on its face towards the pitch.
void Stand(eng::Scene& scene, const std::string& name, Vector3 center, Vector3 size, std::uint32_t seed) {
    GameObject& stand = scene.Spawn(name).At(center);
    GameObject& body = Shape(stand, "Seats", PrimitiveType::Box, Vector3(0.f), size, kStand);
    body.Add<eng::BoxCollider>().SetMaterial(eng::PhysicMaterial{.friction = 0.5f, .bounciness = 0.4f});
    // The face nearer the pitch's centre, a few centimetres in front of it.
    const bool alongZ = size.z > size.x;
    const float toPitch = alongZ ? (center.x > 0.f ? -1.f : 1.f) : (center.z > 0.f ? -1.f : 1.f);
    const float half = (alongZ ? size.x : size.z) / 2.f + 0.05f;
    const Vector3 face =
        alongZ ? Vector3(toPitch * half, -size.y / 2.f, 0.f) : Vector3(0.f, -size.y / 2.f, toPitch * half);
    const float yaw = alongZ ? toPitch * 90.f : (toPitch > 0.f ? 0.f : 180.f);
    AddCrowd(stand, face, yaw, alongZ ? size.z : size.x, size.y, seed);
}

// A 45-degree bank at the foot of a stand: a ball that rolls to the stand runs up it and back
// onto the grass instead of coming to rest against the wall. `slopeMid` is the middle of the
// slope's face, `normal` its outward (upward, pitch-facing) normal, `eulerDegrees` the turn
// that gives a box that normal on its top face.
void Bank(eng::Scene& scene, const std::string& name, Vector3 slopeMid, Vector3 normal, Vector3 eulerDegrees,
          float length, bool alongZ) {
    constexpr float kSide = 6.f;
    const Vector3 center = slopeMid - eng::Normalized(normal) * (kSide / 2.f);
    GameObject& bank = scene.Spawn(name).At(center).Rot(eulerDegrees);
    const Vector3 size = alongZ ? Vector3(kSide, kSide, length) : Vector3(length, kSide, kSide);
    Shape(bank, "Turf", PrimitiveType::Box, Vector3(0.f), size, kBank);
    bank.Add<eng::BoxCollider>(size).SetMaterial(eng::PhysicMaterial{.friction = 0.3f, .bounciness = 0.3f});
}

} // namespace

void BuildPitch(eng::Scene& scene, MatchLayout& layout) {
    eng::RenderSettings::ambientLight = Color(0.42f, 0.44f, 0.5f, 1.f);
    scene.Spawn("Sun").Rot({55.f, -35.f, 0.f}).Add<eng::Light>().intensity = 1.05f;

    // Grass: a plane of 10 x 10 scaled to the pitch and its surrounds; the ground collider is an
    // endless plane at the grass height.
    GameObject& pitch = scene.Spawn("Pitch").At({0.f, 0.f, 0.f});
    GameObject& grass = Shape(pitch, "Grass", PrimitiveType::Plane, Vector3(0.f, kGround, 0.f),
                              Vector3(11.f, 1.f, 17.f), Color(1.f, 1.f, 1.f, 1.f));
    grass.GetComponent<eng::MeshRenderer>()->material().mainTexture = "Grass";
    GameObject& ground = pitch.Child("Ground", Vector3(0.f, kGround, 0.f));
    ground.Add<eng::PlaneCollider>().SetMaterial(eng::PhysicMaterial{.friction = 0.7f, .bounciness = 0.45f});

    // Lines.
    const float w = kHalfWidth, l = kHalfLength;
    Line(pitch, "TouchLine_L", Vector3(-w, 0.f, -l), Vector3(-w, 0.f, l));
    Line(pitch, "TouchLine_R", Vector3(w, 0.f, -l), Vector3(w, 0.f, l));
    Line(pitch, "GoalLine_Human", Vector3(-w, 0.f, -l), Vector3(w, 0.f, -l));
    Line(pitch, "GoalLine_Oponent", Vector3(-w, 0.f, l), Vector3(w, 0.f, l));
    Line(pitch, "HalfwayLine", Vector3(-w, 0.f, 0.f), Vector3(w, 0.f, 0.f));
    Circle(pitch, 11.5f, 32);
    BoxLines(pitch, -1.f, "_Human");
    BoxLines(pitch, 1.f, "_Oponent");
    Shape(pitch, "CentreSpot", PrimitiveType::Cylinder, Vector3(0.f, kGround + 0.01f, 0.f),
          Vector3(0.5f, 0.01f, 0.5f), kLine, true);

    layout.goalHuman = &Goal(scene, "Goal_Human", -1.f);
    layout.goalOponent = &Goal(scene, "Goal_Oponent", 1.f);
    // The points the holders run at: the middle of each goal mouth, on the grass.
    layout.aimHuman = &scene.Spawn("GoalTarget_Human").At({0.f, kGround, -kHalfLength});
    layout.aimOponent = &scene.Spawn("GoalTarget_Oponent").At({0.f, kGround, kHalfLength});

    // Corner flags, named as the corner offsets expect: 1 (-x, +z), 2 (+x, +z), 3 (-x, -z), 4 (+x, -z).
    const Vector3 corners[4] = {{-w, kGround, l}, {w, kGround, l}, {-w, kGround, -l}, {w, kGround, -l}};
    for (int i = 0; i < 4; ++i) {
        GameObject& flag = scene.Spawn("Corner_" + std::to_string(i + 1)).At(corners[i]);
        Shape(flag, "Pole", PrimitiveType::Cylinder, Vector3(0.f, 0.8f, 0.f), Vector3(0.05f, 0.8f, 0.05f),
              kFrame);
        Shape(flag, "Flag", PrimitiveType::Box, Vector3(0.f, 1.45f, 0.2f), Vector3(0.02f, 0.3f, 0.4f),
              Color(1.f, 0.85f, 0.1f, 1.f), true);
    }

    // Penalty areas as box volumes (players are scattered into one at set pieces).
    for (float sign : {-1.f, 1.f}) {
        const std::string end = sign < 0.f ? "Human" : "Oponent";
        GameObject& area =
            scene.Spawn("PenaltyArea_" + end)
                .At({0.f, kGround + 1.f, sign * (kHalfLength - soccer::pitch::kPenaltyAreaDepth / 2.f)});
        area.Add<eng::BoxCollider>(
                Vector3(2.f * soccer::pitch::kPenaltyAreaHalfWidth, 2.f, soccer::pitch::kPenaltyAreaDepth))
            .SetIsTrigger(true);
        // Goal-kick point of this end.
        scene.Spawn("ThrowGate_" + end).At({0.f, kGround + kBallRadius, sign * (kHalfLength - 6.f)});
    }

    // Stands on all four sides.
    Stand(scene, "Stand_East", Vector3(50.f, kGround + 20.f, 0.f), Vector3(10.f, 40.f, 170.f), 1);
    Stand(scene, "Stand_West", Vector3(-50.f, kGround + 20.f, 0.f), Vector3(10.f, 40.f, 170.f), 2);
    Stand(scene, "Stand_North", Vector3(0.f, kGround + 20.f, 80.f), Vector3(110.f, 40.f, 10.f), 3);
    Stand(scene, "Stand_South", Vector3(0.f, kGround + 20.f, -81.f), Vector3(110.f, 40.f, 10.f), 4);
    // Banks at the foot of the stands: 3 m wide and as high beside the touch lines (from x = +-42),
    // 3 m behind the south goal line's net and 2.5 m behind the north one (from z = -73 and 72.5).
    const float r = 0.70710678f;
    Bank(scene, "Bank_East", Vector3(43.5f, kGround + 1.5f, 0.f), Vector3(-r, r, 0.f),
         Vector3(0.f, 0.f, 45.f), 170.f, true);
    Bank(scene, "Bank_West", Vector3(-43.5f, kGround + 1.5f, 0.f), Vector3(r, r, 0.f),
         Vector3(0.f, 0.f, -45.f), 170.f, true);
    Bank(scene, "Bank_North", Vector3(0.f, kGround + 1.25f, 73.75f), Vector3(0.f, r, -r),
         Vector3(-45.f, 0.f, 0.f), 110.f, false);
    Bank(scene, "Bank_South", Vector3(0.f, kGround + 1.5f, -74.5f), Vector3(0.f, r, r),
         Vector3(45.f, 0.f, 0.f), 110.f, false);
    // Advertising boards along the top of the side banks, against the stands (drawing only).
    for (float sign : {-1.f, 1.f})
        Shape(pitch, sign < 0.f ? "Boards_West" : "Boards_East", PrimitiveType::Box,
              Vector3(sign * 44.85f, kGround + 3.5f, 0.f), Vector3(0.2f, 1.f, 140.f), kBoard, true);
}

} // namespace scenes::match
