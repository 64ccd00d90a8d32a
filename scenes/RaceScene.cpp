// "Race": the circuit, the player's car tagged "PlayerCar" (keyboard, touch pedals and stick),
// its dashboard, skid marks under all four wheels, the rewind, obstacles ahead of it, the chase
// camera and the lap times. Headless, the summary reports laps, lap times, speeds, boost, skid
// sections, rewinds, recoveries and contacts.
#include <algorithm>
#include <cstdio>
#include <string>

#include "driving/RaceReport.h"
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"

namespace scenes {

using namespace eng;

namespace race {

namespace {

GameObject& ConePrefabBuild(GameObject& o) {
    o.Tag("Drel_obstacle");
    o.Add<BoxCollider>(Vector3(1.2f, 1.2f, 1.2f), Vector3(0.f, 0.6f, 0.f));
    // A light body: a car that hits it knocks it aside and drives on.
    o.Add<Rigidbody>(RigidbodyDef{.mass = 12.f, .drag = 0.4f, .angularDrag = 0.8f})
        .SetCenterOfMass({0.f, 0.4f, 0.f});
    auto& body = o.Child("ConeBody", {0.f, 0.6f, 0.f}).Scale({1.1f, 0.6f, 1.1f});
    body.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(1.f, 0.45f, 0.05f));
    o.Add<driving::ObstacleDestroy>();
    return o;
}

} // namespace

void BuildPlayer(Scene& s, RaceLayout& layout, const RaceSettings& settings) {
    const auto& c = ControlPoints();
    // Off the circuit a reset goes to the line; on it, back onto the road where the car is.
    const Vector3 line = c[1] + Vector3(-2.5f, 0.3f, 6.f);
    layout.resetPoint = &s.Spawn("ResetPoint").At(line);
    layout.resetPoint->transform().LookAt(line + Vector3(0, 0, 1));

    const Vector3 start = GridSlot(kPlayerGridSlot);
    layout.player = BuildRaceCar(s, "PlayerCar", start, 0.f, Color(0.85f, 0.12f, 0.1f), driving::human_pc);
    GameObject& car = *layout.player.root;
    car.Tag("PlayerCar");
    layout.player.car->resetPoint = Ref<GameObject>(layout.resetPoint);
    layout.player.car->recoveryTrack = Ref<driving::TrackBuilder>(layout.track);
    TuneRaceHandling(*layout.player.car);

    auto& sound = car.Add<AudioSource>();
    sound.clip = AudioLibrary::Get("engine_hum");
    sound.loop = true;
    sound.volume = 0.5f;
    car.Add<driving::EngineSound>().car = Ref<driving::carController>(layout.player.car);

    layout.stats = &car.Add<driving::RaceStats>();
    layout.stats->track = Ref<driving::TrackBuilder>(layout.track);
    layout.stats->offRoadDistance = kRoadHalfWidth + kKerbWidth + 1.f;

    auto& gen = car.Add<driving::ObstacleGenerator>();
    gen.car = Ref<driving::carController>(layout.player.car);
    gen.obstacle = Prefab{"Cone", [](GameObject& o) { ConePrefabBuild(o); }};
    gen.spawnAmount = 1;
    gen.spawnFrameTrigger = 40.f;
    gen.spawnDistance = 70.f;
    gen.speedBasedSpawnFrequency = 0.004f;
    gen.spawnRandomness = 4.f;
    gen.spawning = settings.obstacles;

    auto& skidObject = s.Spawn("SkidmarksController");
    layout.skids = &skidObject.Add<driving::SkidmarkMesh>();
    layout.skids->skidmarksMaterial.color = Color(0.05f, 0.05f, 0.05f, 0.8f);
    AddWheelSkids(layout.player, layout.skids);

    layout.rewind = &s.Spawn("TimeController").Add<driving::TimeController>();
    layout.stats->rewind = Ref<driving::TimeController>(layout.rewind);
    layout.rewind->gameObject().Add<driving::RewindControl>().rewind =
        Ref<driving::TimeController>(layout.rewind);

    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At(start + Vector3(0.f, 3.f, -8.f));
    cam.Add<Camera>().farClipPlane = 1500.f;
    auto& chase = cam.Add<driving::cameraController>();
    chase.target = Ref<GameObject>(&car);
    chase.dist = 7.5f;
    chase.height = 2.8f;
    chase.lookUp = -0.12f;
    chase.bias = 0.85f;
    chase.kickCar = Ref<driving::carController>(layout.player.car);
    chase.kickDistance = 2.5f;
    chase.rewind = Ref<driving::TimeController>(layout.rewind);
    chase.uprightFactor = 1.7f;
    chase.uprightLookUp = -0.3f;

    // The nitro's flame out of the back of the car.
    auto& flame = car.Child("NitroFlame", {0.f, 0.55f, -2.6f}).LocalRot({90.f, 0.f, 0.f});
    flame.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.35f, 0.75f, 1.f, 0.9f));
    flame.Child("NitroCore")
        .Scale({0.55f, 1.1f, 0.55f})
        .Add<MeshRenderer>(PrimitiveType::Cylinder, Color(1.f, 0.85f, 0.4f, 0.95f));
    flame.SetActive(false);
    auto& nitroFlame = car.Add<driving::NitroFlame>();
    nitroFlame.car = Ref<driving::carController>(layout.player.car);
    nitroFlame.flame = Ref<GameObject>(&flame);
    s.Spawn("Directional Light").Rot({50.f, -30.f, 0.f}).Add<Light>();

    layout.recorder = &AddSensor(layout.player);
    layout.recorder->writeCheck = settings.record;
    if (settings.record) {
        // Recording wants many frames with an obstacle in the fan: they come sooner after the
        // last one is passed, and every frame is captured.
        layout.recorder->dataCaptureFrequency = 1.f;
        gen.spawnFrameTrigger = 20.f;
        // Across the whole road, so every ray of the fan sees obstacles on both sides.
        gen.spawnRandomness = kRoadHalfWidth - 1.f;
        gen.spawnAmount = 3;
    }
    if (!settings.recordPath.empty()) layout.recorder->writeDirectory = settings.recordPath;

    if (settings.autoplay) {
        layout.autoplayer = &s.Spawn("Autoplayer").Add<driving::RaceAutoplayer>();
        // A recording wants a steering key held: the scripted driver steers with A and D then.
        layout.autoplayer->steerByKeys = settings.record;
        layout.autoplayer->car = Ref<driving::carController>(layout.player.car);
        layout.autoplayer->track = Ref<driving::TrackBuilder>(layout.track);
        layout.autoplayer->roadHalfWidth = kRoadHalfWidth - 1.5f;
    }
}

void BuildReport(Scene& s, RaceLayout& layout, const RaceSettings& settings) {
    auto& report = s.Spawn("RaceReport").Add<driving::RaceReport>();
    report.autoplayed = settings.autoplay;
    report.referenceScriptedBestLap = kReferenceScriptedBestLap;
    for (const AiCar& ai : layout.ai)
        report.ai.push_back({Ref<driving::carController>(ai.car.car), Ref<driving::RaceStats>(ai.stats)});
    report.stats = Ref<driving::RaceStats>(layout.stats);
    report.car = Ref<driving::carController>(layout.player.car);
    report.skids = Ref<driving::SkidmarkMesh>(layout.skids);
    report.rewind = Ref<driving::TimeController>(layout.rewind);
}

} // namespace race

void BuildRaceWith(Scene& s, const RaceSettings& settings) {
    race::RaceLayout layout;
    race::BuildTrack(s, layout);
    race::BuildPlayer(s, layout, settings);
    race::BuildAiCars(s, layout, settings);
    race::BuildInterface(s, layout);
    race::BuildRaceFlow(s, layout, settings);
    race::BuildTrainingPanel(s, layout);
    race::BuildReport(s, layout, settings);
}

// "Race" built by name takes what the run asked for: autoplay, a recording (--record PATH), and
// in a headless run the wait for the brains, so the run repeats itself.
void BuildRace(Scene& s) {
    const eng::RunSettings& run = Engine::Current().settings();
    RaceSettings settings;
    settings.autoplay = run.autoplay;
    settings.record = !run.recordPath.empty();
    settings.recordPath = run.recordPath;
    if (settings.record) settings.aiCars = 0; // a recording has the circuit to itself
    settings.waitForTraining = run.headless;
    BuildRaceWith(s, settings);
}

} // namespace scenes
