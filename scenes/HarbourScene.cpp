// "Harbour": a harbour basin between quay walls, a motor boat driven with W, A, S, D (or the
// on-screen keys), crates and buoys of several sizes and masses floating on the waves, a chase
// camera on the boat and a calm/rough sea switch. Headless, the summary line reports the boat's
// distance and how deep and how high the floating bodies got from the water line.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/ParticleSystem.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/ui/Ui.h"
#include "kits/CanvasFit.h"
#include "kits/TouchKey.h"
#include "kits/WaveSurface.h"
#include "scenes/HarbourScene.h"
#include "scenes/Scenes.h"
#include "scenes/WidgetBuild.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "water/Water.h"

namespace scenes {
namespace harbour {

using namespace eng;

namespace {

const Color kQuay{0.55f, 0.53f, 0.5f};
const Color kQuayTop{0.42f, 0.4f, 0.38f};
const Color kButton{0.16f, 0.42f, 0.78f, 0.85f};
const char* const kWood = "HarbourWood";

// The position is the box's centre, so a block standing on a surface is raised by half its height:
// ShedWest, 5 high, sits at the quay top + 2.5.
GameObject& Block(Scene& s, const std::string& name, const Vector3& at, const Vector3& size, Color color,
                  bool solid = true) {
    auto& o = s.Spawn(name).At(at).Scale(size);
    if (solid) o.Add<BoxCollider>();
    o.Add<MeshRenderer>(PrimitiveType::Box, color);
    return o;
}

// Float points at the corners (and edge middles) of a w x l rectangle at height y, in the
// object's local frame, as children named "FloatPoint<i>".
void AddFloatPoints(GameObject& body, water::WaterFloat& f, float halfW, float halfL, float y, bool edges) {
    // The corners come first, so FloatPoint0 to FloatPoint3 are corners with or without edges; the
    // edge middles, when asked for, follow as FloatPoint4 to FloatPoint7.
    std::vector<Vector3> spots{
        {-halfW, y, -halfL}, {halfW, y, -halfL}, {halfW, y, halfL}, {-halfW, y, halfL}};
    if (edges) {
        spots.push_back({0.f, y, -halfL});
        spots.push_back({halfW, y, 0.f});
        spots.push_back({0.f, y, halfL});
        spots.push_back({-halfW, y, 0.f});
    }
    for (size_t i = 0; i < spots.size(); ++i)
        f.FloatPoints.emplace_back(body.Child("FloatPoint" + std::to_string(i), spots[i]));
}

} // namespace

void BuildBasin(Scene& s, const HarbourLayout& l) {
    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 6.f, -30.f});
    cam.Add<Camera>().backgroundColor = Color(0.55f, 0.72f, 0.9f, 1.f);
    cam.Add<water::HarbourCamera>();
    s.Spawn("Sun").Rot({45.f, -35.f, 0.f}).Add<Light>().intensity = 1.1f;
    RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.5f, 1.f);

    // The quays: a wide wall on every side of the basin, their tops well above the highest crest,
    // and a floor far below that nothing floating should ever reach.
    const float hw = l.halfWidth, hl = l.halfLength, w = l.quayWidth;
    const float depth = l.wallDepth, top = l.quayTop;
    // Each wall runs from the floor to the quay top: with top 1.4 and depth 8, h is 9.4 and cy is
    // -3.3, a span from -8 to 1.4.
    const float h = top + depth, cy = (top - depth) * 0.5f;
    // The west and east quays are 2 * (42 + 14) = 112 long and fill the corners; the south and
    // north ones are 60 wide and fit between them. Shifting each centre by w / 2 keeps the inner
    // face on the basin's edge: -37 + 7 = -30.
    Block(s, "QuayWest", {-hw - w * 0.5f, cy, 0.f}, {w, h, 2.f * (hl + w)}, kQuay);
    Block(s, "QuayEast", {hw + w * 0.5f, cy, 0.f}, {w, h, 2.f * (hl + w)}, kQuay);
    Block(s, "QuaySouth", {0.f, cy, -hl - w * 0.5f}, {2.f * hw, h, w}, kQuay);
    Block(s, "QuayNorth", {0.f, cy, hl + w * 0.5f}, {2.f * hw, h, w}, kQuay);
    Block(s, "SeaFloor", {0.f, -depth - 0.5f, 0.f}, {2.f * (hw + w), 1.f, 2.f * (hl + w)},
          Color(0.3f, 0.28f, 0.2f));
    // Kerbs along the quay edges, and a few sheds and bollards for scale.
    Block(s, "KerbWest", {-hw - 0.2f, top + 0.1f, 0.f}, {0.4f, 0.2f, 2.f * hl}, kQuayTop);
    Block(s, "KerbEast", {hw + 0.2f, top + 0.1f, 0.f}, {0.4f, 0.2f, 2.f * hl}, kQuayTop);
    Block(s, "ShedWest", {-hw - 7.f, top + 2.5f, 12.f}, {6.f, 5.f, 14.f}, Color(0.7f, 0.3f, 0.2f));
    Block(s, "ShedEast", {hw + 6.f, top + 2.f, -18.f}, {5.f, 4.f, 10.f}, Color(0.25f, 0.45f, 0.6f));
    Block(s, "Warehouse", {0.f, top + 4.f, hl + 8.f}, {30.f, 8.f, 8.f}, Color(0.78f, 0.72f, 0.6f));
    for (int i = 0; i < 6; ++i) {
        // The end bollards stand 8 metres in from the walls: z starts at -34 and rises by 68 / 5 =
        // 13.6 to 34. The 5 is the number of gaps, one less than the loop's count.
        const float z = -hl + 8.f + static_cast<float>(i) * (2.f * hl - 16.f) / 5.f;
        for (float side : {-1.f, 1.f}) {
            auto& b = s.Spawn("Bollard").At({side * (hw + 1.2f), top + 0.35f, z}).Scale({0.4f, 0.35f, 0.4f});
            b.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.15f, 0.15f, 0.17f));
        }
    }

    auto& waterObj = s.Spawn("Water").At({0.f, 0.f, 0.f});
    auto& surface = waterObj.Add<kits::WaveSurface>();
    // The longer half sets the size, so the water fills the basin both ways: 2 * 42 + 8 = 92. The
    // spare 4 metres at each end run into the quay blocks, leaving no open seam.
    surface.size = 2.f * std::max(hw, hl) + 8.f;
    surface.resolution = 88;
    surface.trains = l.calm;
    auto& sea = waterObj.Add<water::HarbourSea>();
    sea.calm = l.calm;
    sea.rough = l.rough;
    sea.surface = Ref<kits::WaveSurface>(surface);
}

GameObject& BuildBoat(Scene& s, const HarbourLayout& l) {
    auto& boat = s.Spawn("Boat").Tag("Player").At(l.boatStart).Rot({0.f, l.boatHeading, 0.f});
    // The Rigidbody sits on the unscaled root and the collider on the scaled Hull child, so the
    // offsets of the other parts stay in metres and are not stretched by the hull's size.
    boat.Add<Rigidbody>(RigidbodyDef{.mass = 150.f, .drag = 0.5f, .angularDrag = 1.5f});
    auto& hull = boat.Child("Hull").Scale({1.8f, 0.8f, 4.4f});
    hull.Add<BoxCollider>();
    hull.Add<MeshRenderer>(PrimitiveType::Box, Color(0.92f, 0.92f, 0.9f));
    // A square box turned by 45 degrees makes the pointed bow: its diagonal, 1.27 * 1.414, matches
    // the hull's width of 1.8. Centred on the hull's front face at 2.2, it sticks out about 0.9
    // metres. It has no collider.
    boat.Child("Bow", {0.f, 0.f, 2.2f})
        .LocalRot({0.f, 45.f, 0.f})
        .Scale({1.27f, 0.8f, 1.27f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.92f, 0.92f, 0.9f));
    boat.Child("Stripe", {0.f, 0.25f, 0.f})
        .Scale({1.84f, 0.12f, 4.44f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.1f, 0.3f, 0.7f));
    boat.Child("Deck", {0.f, 0.41f, -0.2f})
        .Scale({1.6f, 0.04f, 3.8f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.6f, 0.42f, 0.25f));
    boat.Child("Console", {0.f, 0.75f, 0.4f})
        .Scale({0.8f, 0.7f, 0.6f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.2f, 0.22f, 0.26f));
    boat.Child("Windscreen", {0.f, 1.2f, 0.65f})
        .LocalRot({-25.f, 0.f, 0.f})
        .Scale({0.8f, 0.35f, 0.05f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.6f, 0.8f, 0.95f, 0.6f));

    // Head, leg and hum hang on this one node just behind the stern (the hull ends at -2.2), so
    // turning the node turns the whole motor.
    auto& motor = boat.Child("Motor", {0.f, 0.45f, -2.35f});
    motor.Child("MotorHead", {0.f, 0.2f, -0.1f})
        .Scale({0.4f, 0.5f, 0.5f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.12f, 0.12f, 0.14f));
    motor.Child("MotorLeg", {0.f, -0.45f, -0.15f})
        .Scale({0.12f, 0.8f, 0.18f})
        .Add<MeshRenderer>(PrimitiveType::Box, Color(0.2f, 0.2f, 0.22f));
    auto& hum = motor.Add<AudioSource>();
    hum.clip = AudioLibrary::Get("engine_hum"); // absent in a bare test engine: the boat runs silent
    hum.loop = true;
    auto& sound = boat.Add<water::HarbourMotorSound>();
    sound.hum = Ref<AudioSource>(hum);

    // The wake streams back from the stern while the throttle is held.
    auto& wake = boat.Child("Wake", {0.f, -0.2f, -2.6f}).LocalRot({0.f, 180.f, 0.f});
    auto& ps = wake.Add<ParticleSystem>();
    ps.playOnAwake = false;
    ps.startSpeed = 2.5f;
    ps.startLifetime = 1.6f;
    ps.startSize = 0.5f;
    ps.endSizeScale = 2.5f;
    ps.rateOverTime = 30.f;
    ps.angle = 20.f;
    ps.radius = 0.4f;
    ps.startColor = Color(1.f, 1.f, 1.f, 0.8f);
    ps.endColor = Color(1.f, 1.f, 1.f, 0.f);

    auto& f = boat.Add<water::WaterFloat>();
    f.AirDrag = 0.5f;
    f.WaterDrag = 1.5f;
    // Eight points just inside the hull's outline (0.85 of 0.9, 2.1 of 2.2); the edge middles add
    // support between the corners of the long hull.
    AddFloatPoints(boat, f, 0.85f, 2.1f, -0.1f, true);
    sound.body = Ref<Rigidbody>(*boat.GetComponent<Rigidbody>());
    auto& b = boat.Add<water::WaterBoat>();
    b.Motor = Ref<GameObject>(motor);
    b.SteerPower = 30000.f;
    b.Power = 450.f;
    b.MaxSpeed = 8.f;
    b.Drag = 0.1f;
    return boat;
}

void BuildFloaters(Scene& s, const HarbourLayout& l) {
    struct Crate {
        Vector3 at;
        float size, mass, yaw;
        bool attach, affect;
    };
    const Crate crates[] = {
        {{-6.f, 0.4f, 6.f}, 1.2f, 60.f, 10.f, false, true},
        {{5.f, 0.4f, 12.f}, 0.8f, 20.f, 35.f, false, true},
        {{9.f, 0.4f, -4.f}, 1.5f, 120.f, -20.f, false, false},
        {{-10.f, 0.4f, -10.f}, 1.f, 35.f, 60.f, false, true},
        {{2.f, 0.4f, -16.f}, 0.7f, 12.f, 5.f, true, true},
        {{-3.f, 0.4f, 22.f}, 1.3f, 80.f, -45.f, false, false},
        {{12.f, 0.4f, 20.f}, 0.9f, 25.f, 15.f, false, true},
        {{-14.f, 0.4f, 18.f}, 1.1f, 50.f, 80.f, true, true},
    };
    int i = 0;
    for (const Crate& c : crates) {
        auto& o = s.Spawn("Crate" + std::to_string(i++)).Tag("Floating").At(c.at).Rot({0.f, c.yaw, 0.f});
        o.Scale(Vector3(c.size));
        o.Add<BoxCollider>();
        o.Add<Rigidbody>(RigidbodyDef{.mass = c.mass, .angularDrag = 2.f});
        o.Add<MeshRenderer>(PrimitiveType::Box, Color(0.85f, 0.7f, 0.5f)).Texture(kWood);
        auto& f = o.Add<water::WaterFloat>();
        f.AttachToSurface = c.attach;
        f.AffectDirection = c.affect;
        // Float points a little below the middle: a crate rides with most of it out of the water.
        AddFloatPoints(o, f, 0.45f, 0.45f, -0.15f, false);
    }
    struct Buoy {
        Vector3 at;
        float size, mass;
        Color color;
        bool attach, affect;
    };
    const Buoy buoys[] = {
        {{-15.f, 0.3f, -24.f}, 0.9f, 15.f, Color(0.9f, 0.15f, 0.1f), false, true},
        {{15.f, 0.3f, -24.f}, 0.9f, 15.f, Color(0.1f, 0.7f, 0.2f), false, true},
        {{-15.f, 0.3f, 30.f}, 0.7f, 8.f, Color(0.95f, 0.8f, 0.1f), true, true},
        {{15.f, 0.3f, 30.f}, 1.2f, 30.f, Color(0.95f, 0.5f, 0.1f), false, false},
        {{0.f, 0.3f, 4.f}, 0.6f, 5.f, Color(0.9f, 0.15f, 0.1f), false, true},
    };
    for (const Buoy& b : buoys) {
        auto& o = s.Spawn("Buoy" + std::to_string(i++)).Tag("Floating").At(b.at);
        auto& body = o.Child("BuoyBody").Scale({b.size, b.size * 0.6f, b.size});
        body.Add<CapsuleCollider>();
        body.Add<MeshRenderer>(PrimitiveType::Cylinder, b.color);
        o.Child("BuoyMast", {0.f, b.size * 0.9f, 0.f})
            .Scale({0.08f, b.size * 0.4f, 0.08f})
            .Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.2f, 0.2f, 0.2f));
        o.Add<Rigidbody>(RigidbodyDef{.mass = b.mass, .angularDrag = 2.f});
        auto& f = o.Add<water::WaterFloat>();
        f.AttachToSurface = b.attach;
        f.AffectDirection = b.affect;
        AddFloatPoints(o, f, b.size * 0.35f, b.size * 0.35f, 0.f, false);
    }
    (void)l;
}

// Planks with a little grain and dark seams, for the crates.
void RegisterWood() {
    if (eng::TextureLibrary::Get(kWood)) return;
    auto t = std::make_shared<eng::Texture2D>(kWood, 64, 64, Color(0.55f, 0.38f, 0.2f));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int plank = y / 16;
            const float grain =
                0.06f * std::sin(static_cast<float>(x) * 0.35f + static_cast<float>(plank) * 1.7f +
                                 std::sin(static_cast<float>(y) * 0.9f) * 1.5f);
            const float shade = (plank % 2 ? 0.92f : 1.f) + grain;
            Color c(0.58f * shade, 0.4f * shade, 0.21f * shade, 1.f);
            if (y % 16 == 0 || (x == 20 + 17 * plank % 40)) c = Color(0.25f, 0.16f, 0.08f, 1.f);
            t->SetPixel(x, y, c);
        }
    eng::TextureLibrary::Add(t);
}

void BuildCourse(Scene& s, const HarbourLayout& l, GameObject& boat) {
    auto& course = s.Spawn("HarbourCourse").Add<water::HarbourCourse>();
    course.boat = Ref<GameObject>(boat);
    course.gates = l.round;
    const size_t n = l.round.size();
    for (size_t i = 0; i < n; ++i) {
        // Two posts across the way from the last gate to the next.
        const Vector3 a = l.round[(i + n - 1) % n], b = l.round[(i + 1) % n];
        Vector3 along = b - a;
        along.y = 0.f;
        along = eng::Normalized(along);
        const Vector3 across(-along.z, 0.f, along.x);
        for (float side : {-1.f, 1.f}) {
            // Tall poles, so the lit gate stands out over the crates and the swell.
            const Vector3 at = l.round[i] + across * (side * course.gateRadius) + Vector3(0.f, 2.f, 0.f);
            auto& post = s.Spawn("GatePost" + std::to_string(i) + (side < 0 ? "L" : "R")).At(at);
            post.transform().SetLocalScale({0.6f, 2.8f, 0.6f});
            post.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.55f, 0.55f, 0.6f)).material().unlit =
                true;
            course.posts.emplace_back(&post);
        }
    }
    // The arrow over the boat: a shaft and a diamond head, pointing along its forward axis.
    auto& arrow = s.Spawn("CourseArrow").At(boat.transform().position());
    auto& shaft = arrow.Child("CourseArrowShaft");
    shaft.transform().SetLocalScale({0.35f, 0.35f, 2.4f});
    shaft.Add<MeshRenderer>(PrimitiveType::Box, Color(1.f, 0.85f, 0.1f)).material().unlit = true;
    auto& head = arrow.Child("CourseArrowHead");
    head.transform().SetLocalPosition({0.f, 0.f, 1.5f});
    head.transform().SetLocalRotation(eng::Euler(0.f, 45.f, 0.f));
    head.transform().SetLocalScale({1.2f, 0.35f, 1.2f});
    head.Add<MeshRenderer>(PrimitiveType::Box, Color(1.f, 0.85f, 0.1f)).material().unlit = true;
    course.arrow = Ref<GameObject>(arrow);
    if (auto* canvas = s.Find("HarbourCanvas")) {
        // A dark backing so the yellow text reads over the buildings and the sky.
        widgets::PlainImage(*canvas, "CourseBacking", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -48.f}, {720.f, 42.f},
                            Color(0.f, 0.f, 0.f, 0.6f));
        course.label = Ref<Text>(widgets::PlainText(*canvas, "CourseText", "", {0.5f, 1.f}, {0.5f, 1.f},
                                                    {0.f, -50.f}, {710.f, 36.f}, 23, Color(1.f, 0.85f, 0.3f),
                                                    TextAnchor::MiddleCenter));
    }
}

void BuildHud(Scene& s, water::HarbourSea& sea) {
    auto& canvas = s.Spawn("HarbourCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>();
    canvas.Add<kits::CanvasFit>(); // an upright phone keeps the corner keys apart
    widgets::PlainText(canvas, "HelpLine", "W/S throttle   A/D steer   R sea   Esc pause", {0.5f, 1.f},
                       {0.5f, 1.f}, {0.f, -14.f}, {900.f, 34.f}, 22, Color::White(),
                       TextAnchor::MiddleCenter);

    // On-screen keys for touch: steering at the bottom left, throttle at the bottom right.
    struct Key {
        const char* name;
        const char* label;
        KeyCode key;
        Vector2 anchor, pos;
    };
    const Key keys[] = {
        {"LeftKey", "<", KeyCode::A, {0.f, 0.f}, {110.f, 110.f}},
        {"RightKey", ">", KeyCode::D, {0.f, 0.f}, {270.f, 110.f}},
        {"AheadKey", "W", KeyCode::W, {1.f, 0.f}, {-110.f, 230.f}},
        {"AsternKey", "S", KeyCode::S, {1.f, 0.f}, {-110.f, 90.f}},
    };
    for (const Key& k : keys) {
        auto& o = canvas.Child(k.name);
        widgets::Place(o, k.anchor, {0.5f, 0.5f}, k.pos, {130.f, 110.f});
        o.Add<Image>().color = Color(1.f, 1.f, 1.f, 0.22f);
        o.Add<kits::TouchKey>().key = k.key;
        widgets::PlainText(o, std::string(k.name) + "Text", k.label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                           {130.f, 110.f}, 44, Color::White(), TextAnchor::MiddleCenter);
    }

    Ref<water::HarbourSea> seaRef(sea);
    eng::Button& seaButton = widgets::MakeButton(canvas, "SeaButton", "", {1.f, 1.f}, {1.f, 1.f},
                                                 {-20.f, -60.f}, {260.f, 56.f}, kButton, 24);
    seaButton.AddListener([seaRef] {
        if (seaRef) seaRef->Toggle();
    });
    sea.label = Ref<Text>(widgets::ButtonText(seaButton));

    // The pause: the one pause panel (resume, settings, how to play, back to the hub), opened by
    // Escape or the II button in the top left corner.
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = "Harbour";
    pauseSetup.backLabel = "Back to menu";
    pauseSetup.backScene = "Menu";
    shell::PauseMenu& pause = shell::BuildPauseMenu(s, pauseSetup);
    shell::AddPauseButton(canvas, pause, {0.f, 1.f}, {60.f, -88.f}, {80.f, 56.f});
}

} // namespace harbour

void BuildHarbour(eng::Scene& s) {
    harbour::RegisterWood();
    harbour::HarbourLayout layout;
    harbour::BuildBasin(s, layout);
    auto* sea = s.FindObjectOfType<water::HarbourSea>(true);
    eng::GameObject& boat = harbour::BuildBoat(s, layout);
    harbour::BuildFloaters(s, layout);
    if (auto* cam = s.FindObjectOfType<water::HarbourCamera>(true))
        cam->target = eng::Ref<eng::GameObject>(boat);
    if (sea) harbour::BuildHud(s, *sea);
    boat.Add<water::HarbourFenders>();
    harbour::BuildCourse(s, layout, boat);

    auto& stats = s.Spawn("HarbourStats").Add<water::HarbourStats>();
    stats.gameObject().Add<water::FloatGizmos>();
    stats.boat = eng::Ref<eng::GameObject>(boat);

    if (eng::Engine::Current().settings().autoplay) {
        auto& pilot = s.Spawn("Autoplayer").Add<water::HarbourAutoplayer>();
        pilot.boat = eng::Ref<eng::GameObject>(boat);
        pilot.waypoints = layout.round;
    }
}

} // namespace scenes
