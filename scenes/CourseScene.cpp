// "Course": a point-to-point course for the kit's arcade car, driven by CarUserControl with the
// "AccelBtn", "BrakeBtn" and nitro buttons. Numbered way-points lead over a ramp across a water
// channel ("WaterPlane"); "Rescue" walls line the sides; checkpoints count the way. Headless, the
// summary reports the last way-point passed, whether the car finished, the time and the rescues.
#include <string>
#include <vector>

#include "driving/CarUserControl.h"
#include "driving/CourseAutoplayer.h"
#include "driving/CourseHud.h"
#include "driving/CourseReport.h"
#include "driving/InputManager.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "kits/Joystick.h"
#include "kits/TouchControl.h"
#include "scenes/PortraitLayout.h"
#include "scenes/RaceCar.h"
#include "scenes/RacePause.h"
#include "scenes/Scenes.h"
#include "scenes/WidgetBuild.h"
#include "shell/PauseMenu.h"

namespace scenes {

using namespace eng;
using widgets::Place;

namespace {

// The way-points after "startPosition", in order; the last one is the finish.
const std::vector<Vector3> kCourse = {{0, 0, 60},   {0, 0, 120},  {0, 0, 168},  {0, 0, 262},
                                      {30, 0, 318}, {90, 0, 342}, {150, 0, 338}};
// The way-points on the far land move this far (metres, either way) with the run's seed, so every
// run is its own course; the straight, the ramp and the jump stay.
constexpr float kCourseVariation = 12.f;
constexpr size_t kFirstVaried = 4;

std::vector<Vector3> SeededCourse() {
    std::vector<Vector3> c = kCourse;
    for (size_t i = kFirstVaried; i < c.size(); ++i)
        c[i] += Vector3(Random::Range(-kCourseVariation, kCourseVariation), 0.f,
                        Random::Range(-kCourseVariation, kCourseVariation));
    return c;
}
constexpr float kWaterFrom = 200.f, kWaterTo = 232.f; // z of the channel

GameObject& Block(Scene& s, const std::string& name, const Vector3& at, const Vector3& size, Color color) {
    auto& o = s.Spawn(name).At(at).Scale(size);
    o.Add<BoxCollider>();
    o.Add<MeshRenderer>(PrimitiveType::Box, color);
    return o;
}

GameObject& PadButton(GameObject& canvas, const std::string& name, const std::string& label, Vector2 pos,
                      Color color) {
    GameObject& o = canvas.Child(name);
    Place(o, {1.f, 0.f}, {0.5f, 0.5f}, pos, {130.f, 130.f});
    o.Add<Image>().color = color;
    o.Add<kits::TouchControl>();
    widgets::PlainText(o, name + "Text", label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {130.f, 40.f}, 24,
                       Color::White(), TextAnchor::MiddleCenter);
    return o;
}

} // namespace

void BuildCourse(Scene& s) {
    const std::vector<Vector3> points = SeededCourse();
    s.Spawn("Directional Light").Rot({50.f, -30.f, 0.f}).Add<Light>();
    const Color grass(0.34f, 0.56f, 0.27f);
    // Land before and after the channel, the channel's water, and the ramp over it.
    // The land is named "Land": "Terrain" is what a car is rescued from.
    Block(s, "Land", {0.f, -0.5f, 90.f}, {60.f, 1.f, 220.f}, grass)
        .GetComponent<MeshRenderer>()
        ->Texture("Grass");
    Block(s, "Land", {85.f, -0.5f, 311.f}, {230.f, 1.f, 158.f}, grass)
        .GetComponent<MeshRenderer>()
        ->Texture("Grass");
    Block(s, "WaterPlane", {60.f, -2.5f, (kWaterFrom + kWaterTo) / 2.f}, {400.f, 1.f, kWaterTo - kWaterFrom},
          Color(0.15f, 0.35f, 0.7f));
    Block(s, "Ramp", {0.f, 1.05f, 192.f}, {9.f, 0.4f, 14.f}, Color(0.55f, 0.55f, 0.6f))
        .Rot({-10.f, 0.f, 0.f});
    // Rescue walls along the sides of the first straight and beyond the far edge.
    Block(s, "Rescue", {-27.f, 0.5f, 90.f}, {1.f, 1.f, 220.f}, Color(0.9f, 0.5f, 0.1f));
    Block(s, "Rescue", {27.f, 0.5f, 90.f}, {1.f, 1.f, 220.f}, Color(0.9f, 0.5f, 0.1f));
    Block(s, "Rescue", {85.f, 0.5f, 388.f}, {230.f, 1.f, 1.f}, Color(0.9f, 0.5f, 0.1f));
    // A road strip to follow.
    for (size_t i = 0; i + 1 < points.size() + 1; ++i) {
        Vector3 a = i == 0 ? Vector3(0.f) : points[i - 1], b = points[i];
        if (a.z < kWaterTo && b.z > kWaterFrom) continue; // no road over the water
        Vector3 mid = (a + b) * 0.5f + Vector3(0.f, 0.01f, 0.f);
        auto& road = s.Spawn("CourseRoad").At(mid).Scale({10.f, 0.02f, Distance(a, b) + 10.f});
        road.transform().SetRotation(LookRotation(Normalized(b - a)));
        road.Add<MeshRenderer>(PrimitiveType::Box, Color(0.25f, 0.25f, 0.27f));
    }

    // Way-points: triggers tagged "wayPoint", named by their order; checkpoints on each.
    auto& start = s.Spawn("startPosition").Tag("wayPoint").At({0.f, 0.5f, 0.f});
    start.Add<BoxCollider>(Vector3(30.f, 6.f, 2.f)).SetIsTrigger(true);
    std::vector<Ref<GameObject>> course;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 from = i == 0 ? Vector3(0.f) : points[i - 1];
        auto& wp = s.Spawn(std::to_string(i + 1)).Tag("wayPoint").At(points[i] + Vector3(0.f, 0.5f, 0.f));
        wp.transform().SetRotation(LookRotation(Normalized(points[i] - from)));
        // Tall, so a car flying off the ramp still passes through.
        wp.Add<BoxCollider>(Vector3(40.f, 30.f, 3.f), Vector3(0.f, 14.f, 0.f)).SetIsTrigger(true);
        wp.Add<driving::Checkpoint>();
        auto& post = wp.Child("Flag", {0.f, 2.5f, 0.f}).Scale({12.f, 0.4f, 0.4f});
        post.Add<MeshRenderer>(PrimitiveType::Box,
                               i + 1 == points.size() ? Color::White() : Color(1.f, 0.85f, 0.1f));
        course.emplace_back(&wp);
    }

    // The car on the kit's arcade controller.
    ArcadeCarParts car = BuildArcadeCar(s, "CourseCar", {0.f, 0.4f, 2.f}, 0.f, Color(0.1f, 0.45f, 0.9f));
    auto& user = car.root->Add<driving::CarUserControl>();
    user.lastWayPointPosition = Ref<GameObject>(&start);
    user.course = course;
    user.stopAfterRescue = true;
    auto& substeps = car.root->Add<driving::configureVehicleSubsteps>();
    substeps.criticalSpeed = 6.f;
    substeps.stepsBelow = 6;
    substeps.stepsAbove = 2;
    car.root->Add<driving::CourseKeys>().user = Ref<driving::CarUserControl>(&user);

    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 4.f, -8.f});
    cam.Add<Camera>().farClipPlane = 1200.f;
    auto& chase = cam.Add<driving::cameraController>();
    chase.target = Ref<GameObject>(car.root);
    chase.dist = 8.f;
    chase.height = 3.2f;
    chase.lookUp = -0.15f;
    chase.bias = 0.88f;
    chase.uprightFactor = 1.7f;
    chase.uprightLookUp = -0.3f;

    // Interface: pedal buttons and nitro, the stick for steering, the status.
    GameObject& canvas = s.Spawn("CourseCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>().sortingOrder = 1;
    auto& gasBtn = PadButton(canvas, "AccelBtn", "GAS", {-90.f, 100.f}, Color(0.15f, 0.6f, 0.2f, 0.85f));
    auto& brakeBtn =
        PadButton(canvas, "BrakeBtn", "BRAKE", {-240.f, 100.f}, Color(0.75f, 0.15f, 0.1f, 0.85f));
    brakeBtn.Add<Button>();
    auto& nitroBtn = PadButton(canvas, "NitroBtn", "NITRO", {-90.f, 250.f}, Color(0.2f, 0.5f, 0.9f, 0.85f));
    auto& nitro = nitroBtn.Add<PointerEvents>();
    Ref<driving::CarUserControl> u(&user);
    nitro.onPointerDown.push_back([u] {
        if (u) u->activateNitro();
    });
    nitro.onPointerUp.push_back([u] {
        if (u) u->deactivateNitro();
    });
    // The only car on the course: no race position is shown (a lone "1" read as nothing).
    auto& status = widgets::PlainText(canvas, "StatusText", "", {0.f, 1.f}, {0.f, 1.f}, {16.f, -12.f},
                                      {700.f, 34.f}, 26, Color::White(), TextAnchor::UpperLeft);
    widgets::PlainText(
        canvas, "Help",
        "Steer A/D or stick   Gas W / GAS   Brake S / BRAKE (switches)   Nitro Shift / NITRO   Pause Esc",
        {0.f, 1.f}, {0.f, 1.f}, {16.f, -48.f}, {900.f, 22.f}, 15, Color(1.f, 1.f, 1.f, 0.7f),
        TextAnchor::UpperLeft);
    // Speed and the pedal in use, bottom centre.
    GameObject& dash = canvas.Child("CourseDash");
    Place(dash, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 20.f}, {260.f, 96.f});
    dash.Add<Image>().color = Color(0.f, 0.f, 0.f, 0.45f);
    auto& speedText = widgets::PlainText(dash, "SpeedText", "0 MPH", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -4.f},
                                         {250.f, 56.f}, 44, Color::White(), TextAnchor::MiddleCenter);
    auto& pedalText =
        widgets::PlainText(dash, "PedalText", "GAS ON", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 6.f}, {250.f, 28.f},
                           20, Color(1.f, 0.85f, 0.3f), TextAnchor::MiddleCenter);
    auto& hud = dash.Add<driving::CourseHud>();
    hud.user = Ref<driving::CarUserControl>(&user);
    hud.car = Ref<kits::ArcadeCarController>(car.car);
    hud.speedText = Ref<Text>(&speedText);
    hud.pedalText = Ref<Text>(&pedalText);
    hud.gas = Ref<Image>(gasBtn.GetComponent<Image>());
    hud.brake = Ref<Image>(brakeBtn.GetComponent<Image>());
    hud.nitro = Ref<Image>(nitroBtn.GetComponent<Image>());
    hud.course = course;
    hud.nextText =
        Ref<Text>(&widgets::PlainText(canvas, "NextText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 160.f},
                                      {500.f, 70.f}, 54, Color(1.f, 0.85f, 0.1f), TextAnchor::MiddleCenter));

    auto& stick = s.Spawn("Joystick").Add<kits::Joystick>();
    stick.verticalAxis = "StickVertical";
    // Upright phone: the three buttons stack on the right.
    auto& portrait = canvas.Add<PortraitLayout>();
    portrait.stick = Ref<kits::Joystick>(&stick);
    // At thumb size on a phone held upright.
    portrait.Add(*s.Find("AccelBtn")->GetComponent<RectTransform>(), {1.f, 0.f}, {-140.f, 170.f}, 2.f);
    portrait.Add(*s.Find("BrakeBtn")->GetComponent<RectTransform>(), {1.f, 0.f}, {-140.f, 460.f}, 2.f);
    portrait.Add(*nitroBtn.GetComponent<RectTransform>(), {1.f, 0.f}, {-140.f, 750.f}, 2.f);
    portrait.stickCenter = {240.f, 300.f};
    portrait.stickRadius = 180.f;
    // The status and the keys in type that reads upright, over the sky.
    portrait.AddText(status, {0.f, 1.f}, {16.f, -12.f}, {1000.f, 140.f}, 58);
    portrait.AddText(*s.Find("Help")->GetComponent<Text>(), {0.f, 1.f}, {16.f, -170.f}, {1200.f, 300.f}, 58);
    portrait.AddText(*hud.nextText.Get(), {0.5f, 0.5f}, {0.f, 300.f}, {900.f, 120.f}, 72);
    BuildRacePause(s, canvas, "Course", {-150.f, -12.f});

    auto& report = s.Spawn("CourseReport").Add<driving::CourseReport>();
    report.user = Ref<driving::CarUserControl>(&user);
    report.status = Ref<Text>(&status);
    report.finishNumber = static_cast<int>(points.size());
    hud.report = Ref<driving::CourseReport>(&report);

    // The finish: the time and the best in the middle of the screen, and the way on.
    auto& finishCanvas = s.Spawn("CourseFinishCanvas");
    finishCanvas.Add<RectTransform>();
    auto& finishScale = finishCanvas.Add<Canvas>();
    finishScale.sortingOrder = 400; // under the pause panel
    finishScale.referenceResolution = {720.f, 720.f};
    GameObject& finish = widgets::MakePanel(finishCanvas, "CourseFinishPanel", {0.5f, 0.5f}, {0.f, 40.f},
                                            {640.f, 250.f}, Color(0.02f, 0.04f, 0.08f, 0.88f));
    widgets::PlainText(finish, "CourseFinishTitle", "FINISHED", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f},
                       {600.f, 56.f}, 44, Color(1.f, 0.82f, 0.25f), TextAnchor::MiddleCenter);
    auto& finishText =
        widgets::PlainText(finish, "CourseFinishText", "", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -84.f},
                           {600.f, 50.f}, 32, Color::White(), TextAnchor::MiddleCenter);
    widgets::MakeButton(finish, "CourseAgainButton", "Again", {0.5f, 0.f}, {0.5f, 0.f}, {-150.f, 16.f},
                        {260.f, 64.f})
        .AddListener([] { SceneManager::LoadScene("Course"); });
    widgets::MakeButton(finish, "CourseBackButton", "Back", {0.5f, 0.f}, {0.5f, 0.f}, {150.f, 16.f},
                        {260.f, 64.f})
        .AddListener([] { SceneManager::LoadScene("Menu"); });
    report.finishPanel = Ref<GameObject>(finish);
    report.finishText = Ref<Text>(&finishText);
    if (auto* pause = s.FindObjectOfType<shell::PauseMenu>()) pause->blockers.emplace_back(&finish);

    if (Engine::Current().settings().autoplay) {
        auto& ap = s.Spawn("Autoplayer").Add<driving::CourseAutoplayer>();
        ap.user = Ref<driving::CarUserControl>(&user);
        ap.course = course;
    }
}

} // namespace scenes
