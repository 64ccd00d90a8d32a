#include "scenes/RaceCar.h"

#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/RaceLayout.h"

namespace scenes {

using namespace eng;

namespace {

// Half the 0.68 width of the tyre model in BuildBody; change the two together or the drawn wheel
// floats or sinks.
constexpr float kWheelRadius = 0.34f;
// Front left, front right, rear left, rear right. The same index picks name, spot, collider and
// model, so the order must match in each array.
const char* kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
// Positions relative to the car. The axles lie at z = 1.3 and -1.25, so their middle is (1.3 -
// 1.25) / 2 = 0.025, the z of the centre of mass set below; moving an axle means moving that too.
const Vector3 kWheelSpots[] = {
    {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.25f}, {0.8f, 0.35f, -1.25f}};

struct Body {
    GameObject* root;
    Rigidbody* rb;
    WheelCollider* wheels[4];
    GameObject* models[4];
};

Body BuildBody(Scene& s, const std::string& name, const Vector3& at, float yaw, Color color) {
    Body b{};
    auto& car = s.Spawn(name).At(at).Rot({0.f, yaw, 0.f});
    b.root = &car;
    b.rb = &car.Add<Rigidbody>(RigidbodyDef{.mass = 1200.f, .drag = 0.01f, .angularDrag = 0.05f});
    b.rb->SetCenterOfMass({0.f, 0.25f, 0.025f}); // midway between the axles: the car stands level
    auto& chassis = car.Child("Chassis", {0.f, 0.7f, 0.f}).Scale({1.8f, 0.55f, 4.1f});
    chassis.Add<BoxCollider>();
    chassis.Add<MeshRenderer>(PrimitiveType::Box, color);
    // Only for show: the cabin has no collider, so contacts use the chassis box and the wheels.
    auto& cabin = car.Child("Cabin", {0.f, 1.2f, -0.3f}).Scale({1.5f, 0.45f, 2.f});
    cabin.Add<MeshRenderer>(PrimitiveType::Box, Color(0.12f, 0.14f, 0.2f));
    for (int i = 0; i < 4; ++i) {
        auto& w = car.Child(kWheelNames[i], kWheelSpots[i]).Add<WheelCollider>();
        w.radius = kWheelRadius;
        w.mass = 20.f;
        w.suspensionDistance = 0.25f;
        w.suspensionSpring = JointSpring{40000.f, 4500.f, 0.5f};
        w.forceAppPointDistance = 0.1f;
        w.forwardFriction = WheelFrictionCurve{0.08f, 1.f, 0.4f, 0.5f, 1.f};
        w.sidewaysFriction = WheelFrictionCurve{0.14f, 1.f, 0.45f, 0.75f, 1.f};
        b.wheels[i] = &w;
        // The model is a sibling of its collider at the same spot, not its child, so a controller
        // can pose it separately.
        auto& model = car.Child(std::string(kWheelNames[i]) + "Model", kWheelSpots[i]);
        // The cylinder stands on end by default, so it is turned 90 degrees to lie across the car.
        // Turn and scale sit on this inner child, which leaves the model object itself unrotated
        // and unscaled.
        model.Child("Tyre")
            .LocalRot({0.f, 0.f, 90.f})
            .Scale({0.68f, 0.13f, 0.68f})
            .Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.1f, 0.1f, 0.1f));
        b.models[i] = &model;
    }
    return b;
}

} // namespace

void TuneRaceCar(driving::carController& c) {
    c.topSpeed = 120.f;
    c.accleration = 0.85f;
    c.boostForce = 1000.f;
    c.brakingPower = 2600.f;
    c.driftPower = 70.f;
    c.carDriveType = driving::carController::RearWheelDrive;
    // Reverse, neutral and gears 1 to 5; the sixth gear is the curve's held end with the second
    // final drive (a longer overdrive). The reverse ratio is positive: the controller's reverse
    // throttle is already negative, so a negative ratio pushed the car forwards, and a car driven
    // nose-first into a barrier, a wall or a kerb could never back out.
    c.gearRatios = AnimationCurve::Linear(
        {{-1, 3.3f}, {0, 0.f}, {1, 2.9f}, {2, 2.1f}, {3, 1.62f}, {4, 1.22f}, {5, 0.96f}});
    c.torqueCurve = AnimationCurve::Smooth({{0, 150}, {1500, 200}, {4200, 265}, {6000, 235}, {7200, 170}});
    c.checkSpeeds = true;
    c.gearSpeeds = {15.f, 30.f, 45.f, 60.f, 75.f};
    c.idleRPM = 900.f;
    c.maxGearChangeRPM = 6500.f;
    c.minGearChangeRPM = 2800.f;
    c.finalDriveRatio1 = 4.1f;
    c.finalDriveRatio2 = 3.7f;
    c.forwardFrictionSpeedFactor = 0.5f;
    c.baseFwdExtremum = 1.15f;
    c.baseFwdAsymptote = 0.95f;
    c.baseSideAsymptote = 0.85f;
    c.baseSideExtremum = 1.15f;
    c.driftVelocityFactor = 0.06f;
    c.maxSidewaysStiffness = 1.25f;
    c.maxSidewaysFrictionValue = 1.6f;
    c.turnPower = 22.f;
    c.revTorquePower = 3.f;
    c.differentialTorqueDrop = 0.02f;
    c.maxSteerAngle = 32.f;
    c.steerSensitivity = 0.35f;
    c.speedDependencyFactor = 0.3f;
    c.steerAngleLimitingFactor = 20.f;
    c._steerHelper = 0.55f;
    c.criticalDonutSpeed = 5.f;
}

void TuneRaceHandling(driving::carController& c) {
    // Forward grip enough for the front brakes to stop the car from 50 mph in about 2.5 s (and
    // for the nitro to show), with a little more brake torque to use it.
    c.brakingPower = 3500.f;
    c.baseFwdExtremum = 2.2f;
    c.baseFwdAsymptote = 1.9f;
    c.wallLevelling = 6.f; // no riding along a barrier on two wheels
    c.barrierOffset = race::kBarrierOffset;
}

RaceCarParts BuildRaceCar(Scene& s, const std::string& name, const Vector3& at, float yaw, Color color,
                          driving::playerType type) {
    Body b = BuildBody(s, name, at, yaw, color);
    RaceCarParts p;
    p.root = b.root;
    p.body = b.rb;
    p.input = &b.root->Add<driving::InputManager>();
    p.input->_playerType = type;
    p.car = &b.root->Add<driving::carController>();
    TuneRaceCar(*p.car);
    for (int i = 0; i < 4; ++i) {
        p.car->wheelColliders[i] = Ref<WheelCollider>(b.wheels[i]);
        p.car->wheelMesh[i] = Ref<GameObject>(b.models[i]);
    }
    return p;
}

ArcadeCarParts BuildArcadeCar(Scene& s, const std::string& name, const Vector3& at, float yaw, Color color) {
    Body b = BuildBody(s, name, at, yaw, color);
    ArcadeCarParts p;
    p.root = b.root;
    p.body = b.rb;
    p.car = &b.root->Add<kits::ArcadeCarController>();
    p.car->fullTorque = 1900.f;
    // Replaces the forward curve from BuildBody: the peak value rises from 1 to 1.25 and the value
    // at high slip from 0.5 to 0.95, so spinning wheels keep more pull. Sideways grip stays as
    // built.
    for (WheelCollider* w : b.wheels)
        w->forwardFriction = WheelFrictionCurve{0.08f, 1.25f, 0.4f, 0.95f, 1.f};
    for (int i = 0; i < 4; ++i) {
        p.car->wheels[i] = Ref<WheelCollider>(b.wheels[i]);
        p.car->wheelModels[i] = Ref<GameObject>(b.models[i]);
    }
    return p;
}

} // namespace scenes
