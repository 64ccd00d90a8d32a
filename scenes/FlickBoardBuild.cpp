// The flick board: felt, lines, walls, goals, units, ball and drag helpers.
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Physics2D.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/FlickCamera.h"
#include "flick_soccer/FlickSoccer.h"
#include "kits/FlickBoard.h"
#include "kits/FlickFelt.h"
#include "kits/FlickGoal.h"
#include "scenes/FlickMenus.h"
#include "scenes/FlickScene.h"

namespace scenes::flick {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
namespace board = kits::board;

namespace {

// Only draws: it adds no collider. The object's scale holds the size, so a collider or child added
// later works in that scaled space.
GameObject& Block(eng::Scene& scene, const std::string& name, const Vector3& centre, const Vector3& size,
                  Color c, bool unlit = false) {
    GameObject& o = scene.Spawn(name).At(centre).Scale(size);
    auto& r = o.Add<eng::MeshRenderer>(eng::PrimitiveType::Box, c);
    r.material().unlit = unlit;
    return o;
}

// A wall: a box on the board with a flat-world collider.
void Wall(eng::Scene& scene, const std::string& name, Vector2 centre, Vector2 size) {
    // Centred at z = -0.5 and 1 deep, the wall stands from the board's surface at 0 towards the
    // camera.
    GameObject& o =
        Block(scene, name, {centre.x, centre.y, -0.5f}, {size.x, size.y, 1.f}, Color(0.35f, 0.22f, 0.12f));
    eng::PhysicMaterial m;
    m.bounciness = board::kWallBounce;
    m.friction = 0.1f;
    // The collider's size is in the object's (scaled) space: a unit box scaled to the wall.
    o.Add<eng::BoxCollider2D>(Vector2(1.f, 1.f)).SetMaterial(m);
}

// A wall across a corner, so the ball cannot wedge itself where two walls meet: its inner face
// runs from `c` metres along one wall to `c` metres along the other.
void Chamfer(eng::Scene& scene, const std::string& name, int sx, int sy, float c) {
    // The signs sx and sy, each -1 or 1, choose the corner.
    const float L = board::kHalfLength, W = board::kHalfWidth, th = board::kWallThickness;
    // The two ends of the inner face: `a` on the long wall, `b` on the end wall, each `c` short of
    // the corner. For sx = sy = 1 they are (L - c, W) and (L, W - c), measured from the board's
    // centre.
    const Vector3 a(sx * (L - c), board::kCentreY + sy * W, -0.5f);
    const Vector3 b(sx * L, board::kCentreY + sy * (W - c), -0.5f);
    // Points diagonally out of the board. Moving the box half its thickness this way puts its
    // inner face, not its middle, on the line from `a` to `b`.
    const Vector3 outward = eng::Normalized(Vector3(static_cast<float>(sx), static_cast<float>(sy), 0.f));
    GameObject& o = Block(scene, name, (a + b) * 0.5f + outward * (th * 0.5f), {c * 1.4142f + th, th, 1.f},
                          Color(0.35f, 0.22f, 0.12f));
    // Turns the box's long axis onto the line from `a` to `b`, whose length is c * 1.4142: about
    // 2.26 for c = 1.6. The extra thickness in the box's length buries its ends in the walls and
    // leaves no gap.
    o.transform().SetRotation(eng::FromToRotation(eng::vec::right, eng::Normalized(b - a)));
    eng::PhysicMaterial m;
    m.bounciness = board::kWallBounce;
    m.friction = 0.1f;
    o.Add<eng::BoxCollider2D>(Vector2(1.f, 1.f)).SetMaterial(m);
}

void Line(eng::Scene& scene, const std::string& name, Vector2 centre, Vector2 size) {
    // Just in front of the felt, whose face is at z = 0; at the same depth the two would flicker.
    GameObject& o = scene.Spawn(name).At({centre.x, centre.y, -0.01f}).Scale({size.x, size.y, 1.f});
    auto& r = o.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad, Color(0.95f, 0.97f, 0.95f));
    r.material().unlit = true;
}

// A flat ring in the board's plane.
std::shared_ptr<eng::Mesh> Ring(float inner, float outer, int segments) {
    // Builds a strip of inner and outer points round the circle. `segments` must be at least 3 to
    // enclose an area, and 0 would divide by zero.
    auto m = std::make_shared<eng::Mesh>();
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tris;
    // One pair more than there are segments: the last repeats the first position and closes the
    // ring. 48 segments give 49 pairs, 98 points.
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 d(std::cos(a), std::sin(a));
        v.push_back({d.x * inner, d.y * inner, 0.f});
        v.push_back({d.x * outer, d.y * outer, 0.f});
        // Both normals point back, towards the camera, as the ring lies flat on the board.
        n.push_back(eng::vec::back);
        n.push_back(eng::vec::back);
        uv.push_back({0.f, 0.f});
        uv.push_back({1.f, 1.f});
    }
    for (int i = 0; i < segments; ++i) {
        // Pair i starts at index 2i, inner point first, so k to k + 3 are the corners of one
        // segment. The last of 48 segments uses 94 to 97, the end of the list.
        const auto k = static_cast<std::uint32_t>(2 * i);
        tris.insert(tris.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        tris.insert(tris.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3}); // both faces
    }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

// A disc lying on the board, its top cap facing the camera.
std::shared_ptr<const eng::Mesh> Disc(float radius, float thickness) {
    // Reshapes the ready-made cylinder in place, which keeps its triangles and texture coordinates
    // valid.
    auto m = eng::Mesh::Build(eng::PrimitiveType::Cylinder);
    const eng::Quaternion face = eng::FromToRotation(eng::vec::up, eng::vec::back);
    std::vector<Vector3> v = m->vertices(), n = m->normals();
    // Scaling must come before turning, while y is still the cylinder's axis. The cylinder has
    // radius 0.5 and reaches from -1 to 1, hence the factors: a thickness of 0.4 takes y = 1 to
    // 0.2.
    for (auto& p : v)
        p = face * Vector3(p.x * 2.f * radius, p.y * thickness * 0.5f, p.z * 2.f * radius);
    // Normals are only turned. The scaling is even across the disc and straight along its axis, so
    // the directions of cap and side normals do not change.
    for (auto& q : n)
        q = face * q;
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->RecalculateBounds();
    return m;
}

// The look shared by nets, rings and aiming helpers: unaffected by light and drawn from both
// sides, so a helper that is mirrored by a negative scale stays visible.
eng::Material Overlay(Color c, const std::string& texture = "") {
    eng::Material m;
    m.color = c;
    m.mainTexture = texture;
    m.unlit = true;
    m.doubleSided = true;
    m.blend = eng::BlendMode::Transparent;
    return m;
}

} // namespace

// The one place that forms the name; RegisterFlags uses it both to store the textures and to test
// for them.
std::string FlagTexture(int team) {
    return "FlickFlag" + std::to_string(team);
}

void RegisterFlags() {
    // Flags are added in team order, so if the last one is there the whole set is, and a later
    // scene need not paint it again.
    if (eng::TextureLibrary::Has(FlagTexture(kTeamCount - 1))) return;
    static const Color kPalette[] = {
        {0.85f, 0.1f, 0.12f},  {0.98f, 0.98f, 0.98f}, {0.1f, 0.25f, 0.75f},  {0.98f, 0.8f, 0.1f},
        {0.05f, 0.55f, 0.25f}, {0.08f, 0.08f, 0.1f},  {0.95f, 0.45f, 0.05f}, {0.45f, 0.7f, 0.95f},
        {0.55f, 0.1f, 0.45f},  {0.6f, 0.05f, 0.1f},
    };
    constexpr int n = sizeof kPalette / sizeof kPalette[0];
    for (int team = 0; team < kTeamCount; ++team) {
        // Picks up to three different palette entries from the team number alone, so a team has
        // the same flag in every run. Team 4 of a palette of ten: a = 4, b = 13 % 10 = 3, c = 33 %
        // 10 = 3, which is taken and moves on to 5.
        const int a = team % n, b = (team * 3 + 1) % n == a ? (a + 1) % n : (team * 3 + 1) % n;
        int c = (team * 7 + 5) % n;
        if (c == a || c == b) c = (c + 2) % n;
        // Every third team (2, 5, 8 and so on) gets two stripes; the others get three.
        std::vector<Color> stripes = team % 3 == 2
                                         ? std::vector<Color>{kPalette[a], kPalette[b]}
                                         : std::vector<Color>{kPalette[a], kPalette[b], kPalette[c]};
        // Even teams have upright stripes and odd teams level ones, so neighbours in the list
        // differ in more than colour.
        const auto dir = team % 2 == 0 ? eng::StripeDirection::Vertical : eng::StripeDirection::Horizontal;
        eng::TextureLibrary::Add(eng::TexturePainter::Flag(FlagTexture(team), stripes, dir, 64, 64));
    }
}

void BuildBoard(eng::Scene& scene, bool penalty) {
    auto& cam = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, board::kCentreY, board::kCameraDepth});
    cam.Add<eng::Camera>().backgroundColor = Color(0.06f, 0.08f, 0.1f, 1.f);
    cam.Add<::flick::FlickCamera>();
    scene.Spawn("Sun").Rot({20.f, 15.f, 0.f}).Add<eng::Light>().intensity = 1.f;
    eng::RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.45f, 1.f);

    const float cy = board::kCentreY;
    const float L = board::kHalfLength, W = board::kHalfWidth;
    // Felt: striped grass, the playing area and the goal pockets.
    auto& felt = Block(scene, "Felt", {0.f, cy, 0.25f}, {2.f * (L + board::kGoalDepth), 2.f * W, 0.5f},
                       Color(0.2f, 0.62f, 0.25f));
    felt.GetComponent<eng::MeshRenderer>()->material().mainTexture = "Grass";
    felt.Add<::flick::SoccerFieldBgController>().availableFields = FieldLooks();
    // Lines.
    const float t = 0.12f;
    Line(scene, "HalfwayLine", {0.f, cy}, {t, 2.f * W});
    Line(scene, "TouchLineTop", {0.f, cy + W - t * 0.5f}, {2.f * L, t});
    Line(scene, "TouchLineBottom", {0.f, cy - W + t * 0.5f}, {2.f * L, t});
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        const std::string s = side < 0 ? "Left" : "Right";
        Line(scene, "GoalLine" + s, {sx * L, cy}, {t, 2.f * W});
        const float boxDepth = 4.5f, boxHalf = 5.5f;
        Line(scene, "BoxFront" + s, {sx * (L - boxDepth), cy}, {t, 2.f * boxHalf});
        Line(scene, "BoxTop" + s, {sx * (L - boxDepth * 0.5f), cy + boxHalf}, {boxDepth, t});
        Line(scene, "BoxBottom" + s, {sx * (L - boxDepth * 0.5f), cy - boxHalf}, {boxDepth, t});
    }
    auto& circle = scene.Spawn("CentreCircle").At({0.f, cy, -0.012f});
    auto& cr = circle.Add<eng::MeshRenderer>();
    cr.mesh = Ring(3.f - t, 3.f, 48);
    cr.material().color = Color(0.95f, 0.97f, 0.95f);
    cr.material().unlit = true;

    // Walls along the sides, and the ends either side of each goal mouth.
    const float th = board::kWallThickness;
    const float outerL = L + board::kGoalDepth;
    Wall(scene, "WallTop", {0.f, cy + W + th * 0.5f}, {2.f * outerL + 2.f * th, th});
    Wall(scene, "WallBottom", {0.f, cy - W - th * 0.5f}, {2.f * outerL + 2.f * th, th});
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            Chamfer(scene, std::string("Corner") + (sx < 0 ? "Left" : "Right") + (sy < 0 ? "Bottom" : "Top"),
                    sx, sy, 1.6f);
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        const std::string s = side < 0 ? "Left" : "Right";
        const float endLen = W - board::kGoalHalfMouth;
        Wall(scene, "WallEndTop" + s, {sx * (L + th * 0.5f), cy + board::kGoalHalfMouth + endLen * 0.5f},
             {th, endLen});
        Wall(scene, "WallEndBottom" + s, {sx * (L + th * 0.5f), cy - board::kGoalHalfMouth - endLen * 0.5f},
             {th, endLen});
        // The net: a pocket behind the mouth.
        Wall(scene, "NetBack" + s, {sx * (outerL + th * 0.5f), cy},
             {th, 2.f * board::kGoalHalfMouth + 2.f * th});
        auto& net = scene.Spawn("Net" + s).At({sx * (L + board::kGoalDepth * 0.5f), cy, -0.3f});
        net.transform().SetLocalScale({board::kGoalDepth, 2.f * board::kGoalHalfMouth, 1.f});
        auto& nr = net.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad);
        nr.material() = Overlay(Color(1.f, 1.f, 1.f, 0.9f), "Net");
        nr.material().blend = eng::BlendMode::Cutout;
        for (int post : {-1, 1}) {
            auto& p = scene.Spawn("Post" + s + (post < 0 ? "Bottom" : "Top"))
                          .At({sx * L, cy + static_cast<float>(post) * board::kGoalHalfMouth, -0.6f});
            p.transform().SetLocalScale({0.35f, 0.35f, 0.35f});
            p.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere, Color(0.95f, 0.95f, 0.95f));
        }
        if (!penalty) BuildGoalTrigger(scene, "Goal" + s, side, side < 0);
    }
}

// Also usable without BuildBoard, which skips it for penalties. The area begins at the goal line
// and reaches back by the pocket's depth, hence the centre half a depth behind the line.
GameObject& BuildGoalTrigger(eng::Scene& scene, const std::string& name, int side, bool againstFirstSide) {
    const float sx = static_cast<float>(side);
    auto& g =
        scene.Spawn(name).At({sx * (board::kGoalLineX + board::kGoalDepth * 0.5f), board::kCentreY, -0.5f});
    // In real metres, because this object is not scaled, unlike the walls. As a trigger it notices
    // the ball without stopping it.
    g.Add<eng::BoxCollider2D>(Vector2(board::kGoalDepth, 2.f * board::kGoalHalfMouth)).SetIsTrigger(true);
    auto& goal = g.Add<kits::FlickGoal>();
    goal.againstFirstSide = againstFirstSide;
    // Repeats the trigger's size as half extents; change the two together, or the goal and its
    // trigger would cover different areas.
    goal.halfSize = {board::kGoalDepth * 0.5f, board::kGoalHalfMouth};
    goal.ballRadius = board::kBallRadius;
    return g;
}

GameObject& BuildUnit(eng::Scene& scene, const std::string& name, const std::string& tag, const Vector3& at,
                      bool human, const std::string& flagTexture) {
    // Both meshes are built on the first call and shared by every unit after that, so a change to
    // one would show on all of them.
    static std::shared_ptr<const eng::Mesh> disc = Disc(board::kUnitRadius, 0.4f);
    static std::shared_ptr<eng::Mesh> ring = Ring(board::kUnitRadius + 0.08f, board::kUnitRadius + 0.3f, 32);
    auto& u = scene.Spawn(name).Tag(tag).At(at);
    u.Add<eng::MeshFilter>(disc);
    auto& r = u.Add<eng::MeshRenderer>();
    // White leaves the flag's own colours as they are.
    r.material().color = Color::White();
    r.material().mainTexture = flagTexture;
    eng::RigidbodyDef def;
    def.mass = board::kUnitMass;
    // The board stands upright in the x-y plane, so gravity would pull the pieces towards the
    // bottom wall.
    def.useGravity = false;
    def.angularDrag = 5.f;
    def.constraints = eng::RigidbodyConstraints::FreezeRotationZ; // the flag stays upright
    u.Add<eng::Rigidbody2D>(def);
    eng::PhysicMaterial m;
    m.bounciness = board::kPieceBounce;
    m.friction = 0.05f;
    u.Add<eng::CircleCollider2D>(board::kUnitRadius).SetMaterial(m);
    // Slows the unit by its own felt value; the ball has a different one.
    u.Add<kits::FlickFelt>().deceleration = board::kUnitFelt;
    // The disc is 0.4 thick, so its face is at -0.2; the ring lies just in front of it.
    auto& sel = u.Child("SelectionCircle", {0.f, 0.f, -0.22f});
    auto& sr = sel.Add<eng::MeshRenderer>();
    sr.mesh = ring;
    sr.material() = Overlay(Color(1.f, 0.9f, 0.2f, 0.95f));
    sel.SetActive(false);
    // Only a human's unit gets a controller and with it the handle to the circle. On other units
    // the circle exists but nothing here can switch it on.
    if (human) u.Add<::flick::playerController>().selectionCircle.Reset(&sel);
    return u;
}

GameObject& BuildBall(eng::Scene& scene, const Vector3& at) {
    auto& b = scene.Spawn("Ball").Tag("Ball").At(at);
    b.transform().SetLocalScale(Vector3(2.f * board::kBallRadius));
    auto& r = b.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere, Color::White());
    r.material().mainTexture = "Checker";
    eng::RigidbodyDef def;
    def.mass = board::kBallMass;
    def.useGravity = false;
    def.angularDrag = 2.f;
    b.Add<eng::Rigidbody2D>(def);
    eng::PhysicMaterial m;
    m.bounciness = board::kPieceBounce;
    m.friction = 0.05f;
    // The collider follows the object's scale: radius 0.5 of a ball scaled to its diameter.
    b.Add<eng::CircleCollider2D>(0.5f).SetMaterial(m);
    auto& felt = b.Add<kits::FlickFelt>();
    felt.deceleration = board::kBallFelt;
    felt.rim = true;
    return b;
}

// Spawns the tagged objects used for aiming. Those that are drawn have no collider, so they cannot
// get in the way of the pieces.
void BuildHelpers(eng::Scene& scene) {
    auto& begin = scene.Spawn("MouseHelperBegin").Tag("mouseHelperBegin").At({0.f, 0.f, board::kPieceDepth});
    // The start of the drag is a bare point that follows the mouse; only the end below has
    // something to show.
    begin.Add<::flick::mouseFollow>();
    auto& end = scene.Spawn("MouseHelperEnd").Tag("mouseHelperEnd").At({0.f, 0.f, board::kPieceDepth});
    end.transform().SetLocalScale(Vector3(0.35f));
    end.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material() =
        Overlay(Color(1.f, 1.f, 1.f, 0.7f), "Particle");

    auto& arrow = scene.Spawn("ArrowPlane").Tag("helperArrow");
    // Half its length from the parent's origin, so the shaft runs from 0 to 0.5 and a stretched
    // parent makes it grow from its root instead of both ways.
    auto& shaft = arrow.Child("ArrowShaft", {0.25f, 0.f, 0.f}).Scale({0.5f, 0.06f, 1.f});
    shaft.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material() = Overlay(Color(1.f, 1.f, 1.f, 0.45f));
    arrow.Child("AimPivot").Tag("aimPivot");

    auto& circle = scene.Spawn("ShootCircle").Tag("shootCircle");
    auto& glow = circle.Child("ShootCircleGlow").Scale({0.42f, 0.42f, 1.f});
    glow.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material() =
        Overlay(Color(1.f, 0.85f, 0.3f, 0.5f), "Particle");

    // The aim arrow points away from the drag: its scale is negative, so its body lies along +x.
    auto& aim = scene.Spawn("AimArrow").Tag("aimArrow");
    auto& body = aim.Child("AimArrowBody", {0.f, 0.f, -0.02f}).Tag("aimArrowBody");
    // Covers x = 0.15 to 0.95 and so leaves a gap at the piece, while its front end runs under the
    // head.
    body.Child("AimShaft", {0.55f, 0.f, 0.f})
        .Scale({0.8f, 0.16f, 1.f})
        .Add<eng::MeshRenderer>(eng::PrimitiveType::Quad)
        .material() = Overlay(Color(1.f, 0.3f, 0.15f, 0.95f));
    // A square turned by 45 degrees; the corner that sticks out past the shaft, to about 1.21,
    // forms the tip.
    body.Child("AimHead", {1.f, 0.f, 0.f})
        .Rot({0.f, 0.f, 45.f})
        .Scale({0.3f, 0.3f, 1.f})
        .Add<eng::MeshRenderer>(eng::PrimitiveType::Quad)
        .material() = Overlay(Color(1.f, 0.3f, 0.15f, 0.95f));
    // Only the parents are moved to the depth of the pieces; their children follow.
    for (GameObject* o : {&arrow, &circle})
        o->transform().SetPosition({0.f, 0.f, board::kPieceDepth});
    scene.Spawn("BoardPointer").Add<::flick::BoardPointer>();
}

// The scene to return to: "Menu-cx" if the engine has it, otherwise "Menu". It is looked up on
// each call, so the answer follows the scenes known at that moment.
std::string FlickHome() {
    return eng::Engine::Current().HasScene("Menu-cx") ? "Menu-cx" : "Menu";
}

bool Autoplay() {
    return eng::Engine::Current().settings().autoplay;
}

} // namespace scenes::flick
