// The free-play vehicles: the parked cars the character can take (tag "PlayerCar"), the
// helicopter on its pad, the tank, and the police car the chase copies.
#include <array>
#include <utility>

#include "driving/CarUserControl.h"
#include "driving/InputManager.h"
#include "driving/carController.h"
#include "engine_interface/animation/AnimationCurve.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/PoliceCarDamage.h"
#include "freeplay/PoliceDriver.h"
#include "kits/ArcadeCarController.h"
#include "kits/FollowCamera.h"
#include "kits/HelicopterController.h"
#include "kits/PoliceCar.h"
#include "scenes/FreePlayScene.h"
#include "scenes/RaceCar.h"

namespace scenes::freeplay_world {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;
using scenes::BuildRaceCar;
using scenes::RaceCarParts;
using scenes::TuneRaceCar;

namespace {

// A car's look: body, cabin, windows and four wheels, on `car` (origin on the ground).
void CarLook(eng::Scene& scene, GameObject& car, Color paint) {
    // Shapes without colliders, so whoever calls this has to supply the solid body. The front is
    // +z: the windscreen and the lights are on that side.
    Shape(scene, &car, "Body", PrimitiveType::Box, {0.f, 0.6f, 0.f}, {1.8f, 0.6f, 4.2f}, paint);
    // The cabin's underside is at 0.875 and the body's top at 0.9, a slight overlap that leaves no
    // slit between them.
    Shape(scene, &car, "Cabin", PrimitiveType::Box, {0.f, 1.15f, -0.3f}, {1.6f, 0.55f, 2.1f}, paint);
    Shape(scene, &car, "Windscreen", PrimitiveType::Box, {0.f, 1.15f, 0.76f}, {1.5f, 0.45f, 0.04f},
          Color(0.35f, 0.5f, 0.65f, 1.f));
    Shape(scene, &car, "Lights", PrimitiveType::Box, {0.f, 0.65f, 2.11f}, {1.5f, 0.15f, 0.02f},
          Color(1.f, 0.95f, 0.7f, 1.f), true);
    // A cylinder stands upright by default, so a quarter turn about z lays its axis across the
    // car. Its centre is at 0.36, half the diameter of 0.72, so the wheel just touches the ground.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f})
            Shape(scene, &car, "Wheel", PrimitiveType::Cylinder, {x, 0.36f, z}, {0.72f, 0.13f, 0.72f},
                  Color(0.08f, 0.08f, 0.08f, 1.f))
                .LocalRot({0.f, 0.f, 90.f});
}

// A car the character can take: the race car's vehicle physics and input (carController and
// InputManager, keyboard or stick), with the arcade kit's controller and the player's car
// control beside them on the same wheels, switched by getting in and out.
GameObject& ParkedCar(eng::Scene& scene, const std::string& name, const Vector3& at, float yaw, Color paint) {
    RaceCarParts parts =
        BuildRaceCar(scene, name, at + Vector3(0.f, 0.4f, 0.f), yaw, paint, driving::human_pc);
    GameObject& car = *parts.root;
    car.tag = "PlayerCar";
    parts.car->SetEnabled(false);
    // A car is parked, or turned slowly, where the player leaves it.
    parts.car->stuckRecovery = false;
    auto& arcade = car.Add<kits::ArcadeCarController>();
    arcade.wheels = parts.car->wheelColliders;
    arcade.SetEnabled(false);
    auto& user = car.Add<driving::CarUserControl>();
    user.SetEnabled(false);
    auto& controls = car.Add<freeplay::PlayerCarControls>();
    controls.carController = parts.car;
    controls.arcadeController = &arcade;
    controls.userControl = &user;
    for (auto& w : parts.car->wheelColliders)
        controls.wheels.push_back(w);
    return car;
}

void BuildHelicopter(eng::Scene& scene, FreePlayLayout& layout) {
    const Vector3 pad(-16.f, 0.f, 2.f);
    // Painted on the ground (no step to catch a walker's feet on its edge).
    Shape(scene, nullptr, "HeliPad", PrimitiveType::Box, pad + Vector3(0.f, 0.015f, 0.f), {8.f, 0.01f, 8.f},
          Color(0.3f, 0.32f, 0.35f, 1.f));
    // The call point at the pad's corner: walking into its ring takes the helicopter. (Not the
    // pad itself, or stepping out after landing would take off again at once.) The ring is a
    // trigger and the post has no collider, so a person who walks in is never held against it.
    const Vector3 call = pad + Vector3(4.8f, 0.f, -4.8f);
    Shape(scene, nullptr, "CallPost", PrimitiveType::Box, call + Vector3(0.f, 0.6f, 0.f), {0.8f, 1.2f, 0.8f},
          Color(1.f, 0.55f, 0.1f, 1.f), true);
    GameObject& spot =
        Shape(scene, nullptr, "helicopterSpot", PrimitiveType::Cylinder, call + Vector3(0.f, 0.03f, 0.f),
              {2.4f, 0.02f, 2.4f}, Color(1.f, 0.6f, 0.15f, 1.f), true);
    spot.layer = eng::Layers::IgnoreShot;
    spot.Add<eng::BoxCollider>(Vector3(0.8f, 100.f, 0.8f), Vector3(0.f, 50.f, 0.f)).SetIsTrigger(true);
    Shape(scene, nullptr, "PadMark", PrimitiveType::Box, pad + Vector3(0.f, 0.025f, 0.f), {0.6f, 0.01f, 3.f},
          Color(1.f, 1.f, 1.f, 1.f), true);
    Shape(scene, nullptr, "PadMark", PrimitiveType::Box, pad + Vector3(0.f, 0.025f, 0.f), {2.f, 0.01f, 0.6f},
          Color(1.f, 1.f, 1.f, 1.f), true);

    GameObject& heli = scene.Spawn("HelicopterModel").At(pad + Vector3(0.f, 0.1f, 0.f));
    heli.Add<eng::Rigidbody>(eng::RigidbodyDef{
        .mass = 1500.f, .drag = 0.1f, .constraints = eng::RigidbodyConstraints::FreezeRotation});
    heli.Add<eng::BoxCollider>(Vector3(1.8f, 1.6f, 3.2f), Vector3(0.f, 1.3f, 0.2f));
    GameObject& model = heli.Child("Fuselage", Vector3(0.f));
    const Color paint(0.15f, 0.35f, 0.7f, 1.f);
    Shape(scene, &model, "Cabin", PrimitiveType::Sphere, {0.f, 1.3f, 0.3f}, {2.f, 1.7f, 3.2f}, paint);
    Shape(scene, &model, "Glass", PrimitiveType::Sphere, {0.f, 1.45f, 1.3f}, {1.4f, 1.f, 1.3f},
          Color(0.5f, 0.7f, 0.85f, 1.f));
    Shape(scene, &model, "Tail", PrimitiveType::Box, {0.f, 1.5f, -2.8f}, {0.35f, 0.35f, 3.6f}, paint);
    Shape(scene, &model, "Fin", PrimitiveType::Box, {0.f, 2.f, -4.5f}, {0.1f, 1.f, 0.6f}, paint);
    for (float x : {-0.8f, 0.8f}) {
        GameObject& skid = Shape(scene, &heli, "Skid", PrimitiveType::Box, {x, 0.08f, 0.2f},
                                 {0.12f, 0.12f, 3.f}, Color(0.15f, 0.15f, 0.15f, 1.f));
        skid.Add<eng::BoxCollider>();
        Shape(scene, &model, "Strut", PrimitiveType::Box, {x * 0.9f, 0.4f, 0.2f}, {0.08f, 0.6f, 0.08f},
              Color(0.15f, 0.15f, 0.15f, 1.f));
    }
    GameObject& rotor = heli.Child("Rotor", Vector3(0.f, 2.35f, 0.3f));
    Shape(scene, &rotor, "Blade", PrimitiveType::Box, {0.f, 0.f, 0.f}, {9.f, 0.04f, 0.3f},
          Color(0.1f, 0.1f, 0.1f, 1.f));
    Shape(scene, &rotor, "Blade", PrimitiveType::Box, {0.f, 0.f, 0.f}, {0.3f, 0.04f, 9.f},
          Color(0.1f, 0.1f, 0.1f, 1.f));
    auto& flight = heli.Add<kits::HelicopterController>();
    flight.rotor = &rotor;
    flight.body = &model;
    flight.SetEnabled(false);
    layout.helicopter = &heli;
}

// Scenery with a collider and no rigid body, so it blocks the way and can't be pushed. It isn't
// recorded in the layout.
void BuildTank(eng::Scene& scene) {
    GameObject& tank = scene.Spawn("RTCTank").At({-16.f, 0.f, 18.f}).Rot({0.f, 30.f, 0.f});
    tank.Add<eng::BoxCollider>(Vector3(3.2f, 1.6f, 5.5f), Vector3(0.f, 0.8f, 0.f));
    const Color olive(0.33f, 0.38f, 0.2f, 1.f);
    Shape(scene, &tank, "Hull", PrimitiveType::Box, {0.f, 0.8f, 0.f}, {3.2f, 1.f, 5.5f}, olive);
    Shape(scene, &tank, "Turret", PrimitiveType::Box, {0.f, 1.6f, -0.3f}, {2.f, 0.7f, 2.4f}, olive);
    // The quarter turn about x lays the barrel along +z, out of the turret's front.
    Shape(scene, &tank, "Gun", PrimitiveType::Cylinder, {0.f, 1.65f, 2.2f}, {0.22f, 1.6f, 0.22f}, olive)
        .LocalRot({90.f, 0.f, 0.f});
    for (float x : {-1.5f, 1.5f})
        Shape(scene, &tank, "Track", PrimitiveType::Box, {x, 0.4f, 0.f}, {0.5f, 0.8f, 5.8f},
              Color(0.1f, 0.1f, 0.1f, 1.f));
}

// The police car: the race car's vehicle physics on four wheels with a bot's input, the bot
// steering it at the character.
eng::Prefab PoliceCarPrefab() {
    return eng::Prefab{
        "PoliceCar", [](GameObject& car) {
            eng::Scene& scene = car.scene();
            auto& rb = car.Add<eng::Rigidbody>(
                eng::RigidbodyDef{.mass = 1200.f, .drag = 0.01f, .angularDrag = 0.05f});
            rb.SetCenterOfMass({0.f, 0.25f, 0.f});
            car.Child("Chassis", {0.f, 0.7f, 0.f}).Scale({1.8f, 0.55f, 4.1f}).Add<eng::BoxCollider>();
            CarLook(scene, car, Color(0.95f, 0.95f, 0.97f, 1.f));
            Shape(scene, &car, "Stripe", PrimitiveType::Box, {0.f, 0.6f, 0.f}, {1.82f, 0.2f, 3.f},
                  Color(0.1f, 0.15f, 0.5f, 1.f));
            auto& input = car.Add<driving::InputManager>();
            input._playerType = driving::bot;
            auto& drive = car.Add<driving::carController>();
            TuneRaceCar(drive);
            const std::array<Vector3, 4> spots{Vector3(-0.8f, 0.35f, 1.3f), Vector3(0.8f, 0.35f, 1.3f),
                                               Vector3(-0.8f, 0.35f, -1.25f), Vector3(0.8f, 0.35f, -1.25f)};
            for (size_t i = 0; i < spots.size(); ++i) {
                auto& w = car.Child("Wheel" + std::to_string(i), spots[i]).Add<eng::WheelCollider>();
                w.radius = 0.34f;
                w.mass = 20.f;
                w.suspensionDistance = 0.25f;
                w.suspensionSpring = eng::JointSpring{40000.f, 4500.f, 0.5f};
                w.forceAppPointDistance = 0.1f;
                w.forwardFriction = eng::WheelFrictionCurve{0.08f, 1.f, 0.4f, 0.5f, 1.f};
                w.sidewaysFriction = eng::WheelFrictionCurve{0.14f, 1.f, 0.45f, 0.75f, 1.f};
                drive.wheelColliders[i] = &w;
            }
            auto& bot = car.Add<kits::PoliceCar>();
            bot.drivesBody = false;
            bot.sirenRed = &Shape(scene, &car, "SirenRed", PrimitiveType::Box, {-0.3f, 1.5f, -0.3f},
                                  {0.5f, 0.18f, 0.3f}, Color(1.f, 0.1f, 0.1f, 1.f), true);
            bot.sirenBlue = &Shape(scene, &car, "SirenBlue", PrimitiveType::Box, {0.3f, 1.5f, -0.3f},
                                   {0.5f, 0.18f, 0.3f}, Color(0.1f, 0.3f, 1.f, 1.f), true);
            car.Add<freeplay::PoliceCarDamage>().bot = &bot;
            auto& driver = car.Add<freeplay::PoliceDriver>();
            driver.bot = &bot;
            driver.input = &input;
        }};
}

} // namespace

void BuildVehicles(eng::Scene& scene, FreePlayLayout& layout) {
    layout.cars.push_back(&ParkedCar(scene, "CarRed", {5.f, 0.f, 4.f}, 0.f, Color(0.8f, 0.1f, 0.1f, 1.f)));
    // The others stand where the seed puts them, in colours it picks: three of these places.
    struct Place {
        Vector3 at;
        float yaw;
    };
    static constexpr std::array<Place, 7> kPlaces{{{{-24.f, 0.f, 14.f}, 180.f},
                                                   {{10.f, 0.f, -10.f}, 90.f},
                                                   {{-40.f, 0.f, -12.f}, 90.f},
                                                   {{60.f, 0.f, 26.f}, 270.f},
                                                   {{22.f, 0.f, 50.f}, 0.f},
                                                   {{-28.f, 0.f, -40.f}, 180.f},
                                                   {{-28.f, 0.f, 60.f}, 0.f}}};
    static constexpr std::array<std::pair<const char*, Color>, 5> kPaints{
        {{"CarYellow", {0.95f, 0.75f, 0.1f, 1.f}},
         {"CarGreen", {0.1f, 0.55f, 0.3f, 1.f}},
         {"CarBlue", {0.15f, 0.35f, 0.85f, 1.f}},
         {"CarOrange", {0.95f, 0.45f, 0.1f, 1.f}},
         {"CarGrey", {0.55f, 0.57f, 0.6f, 1.f}}}};
    std::array<size_t, kPlaces.size()> places{};
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = i;
    std::array<size_t, kPaints.size()> paints{};
    for (size_t i = 0; i < paints.size(); ++i)
        paints[i] = i;
    for (size_t i = 0; i < 3; ++i) { // a seeded pick of three places and three paints
        std::swap(
            places[i],
            places[i + static_cast<size_t>(eng::Random::Range(0, static_cast<int>(places.size() - i)))]);
        std::swap(
            paints[i],
            paints[i + static_cast<size_t>(eng::Random::Range(0, static_cast<int>(paints.size() - i)))]);
        const Place& p = kPlaces[places[i]];
        layout.cars.push_back(
            &ParkedCar(scene, kPaints[paints[i]].first, p.at, p.yaw, kPaints[paints[i]].second));
    }
    BuildHelicopter(scene, layout);
    BuildTank(scene);
    if (layout.freePlay) layout.freePlay->policeCars.push_back(PoliceCarPrefab());

    // The car view: a chase camera that the get-in button points at the car.
    GameObject& carCam = scene.Spawn("CarCamera").At({0.f, 5.f, -10.f});
    carCam.Add<eng::Camera>().depth = 1.f;
    auto& follow = carCam.Add<kits::FollowCamera>();
    follow.offsetVector = Vector3(0.f, 2.6f, 0.f);
    follow.desiredDistance = 7.5f;
    carCam.Active(false);
    layout.carCamera = &carCam;
}

} // namespace scenes::freeplay_world
