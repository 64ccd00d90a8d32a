// "PhysicsDemo": the physics layer by itself. A car on four physics wheels drives over a ramp
// and on into a finish volume, where it brakes; a ball is shot at a goal post and bounces off.
// Headless, the summary line reports the finish volume's entries, the car's final position,
// the ball's hits on the frame and where it ended up.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using namespace eng;

std::string Json(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.3f,%.3f,%.3f]", v.x, v.y, v.z);
    return buf;
}

// Drives the car forward until it has entered the finish volume, then holds it with the brakes.
class PhysicsDemoDriver : public Component {
public:
    std::vector<Ref<WheelCollider>> wheels; // front left, front right, rear left, rear right
    float motorTorque = 450.f;              // N*m on each rear wheel
    float brakeTorque = 3000.f;             // N*m on every wheel once finished
    bool finished = false;

    void Start() override {
        if (!wheels.empty() && wheels[0]) wheels[0]->ConfigureVehicleSubsteps(5.f, 4, 2);
    }

    void FixedUpdate() override {
        for (size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i]) continue;
            wheels[i]->motorTorque = !finished && i >= 2 ? motorTorque : 0.f;
            wheels[i]->brakeTorque = finished ? brakeTorque : 0.f;
        }
    }
};

// Counts the car entering the finish volume and tells the driver.
class PhysicsDemoFinish : public Component {
public:
    Ref<PhysicsDemoDriver> driver;
    int entries = 0;
    long firstEntryFrame = -1;

    void OnTriggerEnter(Collider& other) override {
        Rigidbody* rb = other.attachedRigidbody();
        if (!rb || rb->gameObject().name != "Car") return;
        if (entries++ == 0) firstEntryFrame = Time::frameCount();
        if (driver) driver->finished = true;
    }
};

// Counts the ball's hits on the goal frame.
class PhysicsDemoBall : public Component {
public:
    int frameHits = 0;
    float firstHitSpeed = 0.f; // m/s towards the frame

    void OnCollisionEnter(const Collision& c) override {
        if (!c.gameObject->CompareTag("GoalFrame")) return;
        if (frameHits++ == 0) firstHitSpeed = Magnitude(c.relativeVelocity);
    }
};

// Keeps a wheel's model where its physics wheel is.
class PhysicsDemoWheelModel : public Component {
public:
    Ref<WheelCollider> wheel;
    void LateUpdate() override {
        if (!wheel) return;
        Vector3 p;
        Quaternion q;
        wheel->GetWorldPose(p, q);
        transform().SetPositionAndRotation(p, q * Euler(0.f, 0.f, 90.f)); // the cylinder lies along the axle
    }
};

class PhysicsDemoReporter : public Component {
public:
    Ref<PhysicsDemoFinish> finish;
    Ref<PhysicsDemoBall> ball;
    Ref<Rigidbody> car;

    void LateUpdate() override {
        auto& r = Engine::Current().report();
        if (finish) {
            r["trigger_entries"] = std::to_string(finish->entries);
            r["finish_frame"] = std::to_string(finish->firstEntryFrame);
        }
        if (car) r["car_position"] = Json(car->transform().position());
        if (ball) {
            r["ball_frame_hits"] = std::to_string(ball->frameHits);
            r["ball_position"] = Json(ball->transform().position());
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", ball->firstHitSpeed);
            r["ball_hit_speed"] = buf;
        }
    }
};

// A solid box seen as a box: the collider takes the object's scale.
GameObject& Block(Scene& s, const std::string& name, const Vector3& at, const Vector3& size, Color color) {
    auto& o = s.Spawn(name).At(at).Scale(size);
    o.Add<BoxCollider>();
    o.Add<MeshRenderer>(PrimitiveType::Box, color);
    return o;
}

Rigidbody& BuildCar(Scene& s, PhysicsDemoDriver*& driverOut) {
    auto& car = s.Spawn("Car").At({0.f, 0.25f, 0.f});
    auto& rb = car.Add<Rigidbody>(RigidbodyDef{.mass = 1200.f, .drag = 0.02f, .angularDrag = 0.1f});
    rb.SetCenterOfMass({0.f, 0.3f, 0.f});
    auto& chassis = car.Child("Chassis", {0.f, 0.6f, 0.f}).Scale({1.8f, 0.5f, 4.f});
    chassis.Add<BoxCollider>();
    chassis.Add<MeshRenderer>(PrimitiveType::Box, Color(0.85f, 0.2f, 0.15f));
    auto& driver = car.Add<PhysicsDemoDriver>();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vector3 spots[] = {
        {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        auto& w = car.Child(names[i], spots[i]).Add<WheelCollider>();
        w.radius = 0.35f;
        w.suspensionDistance = 0.3f;
        driver.wheels.push_back(Ref<WheelCollider>(w));
        auto& model = s.Spawn(std::string(names[i]) + "Model").Scale({0.7f, 0.12f, 0.7f});
        model.Add<MeshRenderer>(PrimitiveType::Cylinder, Color(0.15f, 0.15f, 0.15f));
        model.Add<PhysicsDemoWheelModel>().wheel = Ref<WheelCollider>(w);
    }
    driverOut = &driver;
    return rb;
}

} // namespace

void BuildPhysicsDemo(Scene& s) {
    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({-22.f, 12.f, -8.f});
    cam.transform().LookAt({-6.f, 0.f, 24.f});
    cam.Add<Camera>();
    s.Spawn("Directional Light").Rot({50.f, -30.f, 0.f}).Add<Light>();

    Block(s, "Ground", {0.f, -0.5f, 30.f}, {80.f, 1.f, 120.f}, Color(0.35f, 0.6f, 0.3f));
    // The ramp rises towards +z from the ground to 1.7 m.
    Block(s, "Ramp", {0.f, 0.65f, 20.f}, {6.f, 0.4f, 8.f}, Color(0.6f, 0.6f, 0.65f)).Rot({-12.f, 0.f, 0.f});

    PhysicsDemoDriver* driver = nullptr;
    Rigidbody& car = BuildCar(s, driver);

    auto& finish = s.Spawn("Finish").At({0.f, 2.f, 48.f});
    finish.Add<BoxCollider>(Vector3(12.f, 4.f, 2.f)).SetIsTrigger(true);
    auto& finishCounter = finish.Add<PhysicsDemoFinish>();
    finishCounter.driver = Ref<PhysicsDemoDriver>(driver);

    // A goal frame standing across the x axis at x = -20, and a ball shot at its near post.
    const float postZ = 13.66f, height = 2.44f, thick = 0.12f;
    for (float z : {postZ, postZ + 7.32f}) {
        auto& post = Block(s, z == postZ ? "PostNear" : "PostFar", {-20.f, height / 2.f, z},
                           {thick, height, thick}, Color::White());
        post.Tag("GoalFrame");
        post.GetComponent<Collider>()->SetMaterial(PhysicMaterial{.friction = 0.3f, .bounciness = 0.8f});
    }
    auto& bar =
        Block(s, "Crossbar", {-20.f, height, postZ + 3.66f}, {thick, thick, 7.32f + thick}, Color::White());
    bar.Tag("GoalFrame");
    auto& ball = s.Spawn("Ball").At({-8.f, 1.2f, postZ}).Scale(Vector3(0.22f));
    ball.Add<SphereCollider>(0.5f).SetMaterial(PhysicMaterial{.friction = 0.4f, .bounciness = 0.7f});
    auto& ballBody =
        ball.Add<Rigidbody>(RigidbodyDef{.mass = 0.45f,
                                         .drag = 0.05f,
                                         .angularDrag = 0.5f,
                                         .collisionDetectionMode = CollisionDetectionMode::Continuous});
    ball.Add<MeshRenderer>(PrimitiveType::Sphere, Color::White());
    auto& ballCounter = ball.Add<PhysicsDemoBall>();
    ballBody.SetVelocity({-26.f, 2.8f, 0.f});

    auto& reporter = s.Spawn("PhysicsReport").Add<PhysicsDemoReporter>();
    reporter.finish = Ref<PhysicsDemoFinish>(finishCounter);
    reporter.ball = Ref<PhysicsDemoBall>(ballCounter);
    reporter.car = Ref<Rigidbody>(car);
}

} // namespace scenes
