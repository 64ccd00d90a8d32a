#pragma once
// The player's drive of an arcade car (the kit's ArcadeCarController on the same object): the
// "Horizontal" axis steers, the accelerate button switches to full throttle, the brake button to
// full braking, and nitro pushes the car forward. It also brings the car back to the last
// way-point when it is stuck, when it drives backwards through the way-points, and when it
// touches "Rescue", "WaterPlane" or "Terrain".
//
// Only the signs of the drive values matter to the kit (it clamps them); the values grow to
// infinity within a few steps by design, and the kit turns anything that is not a number into 0.
#include <functional>
#include <string>
#include <vector>

#include "driving/TimeController.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/physics/WheelCollider.h"
#include "engine_interface/ui/Ui.h"

namespace kits {
class ArcadeCarController;
}

namespace driving {

class carController;

class CarUserControl : public eng::Component {
public:
    float v = 0.f;                          // drive direction: positive drives, negative after deaccelerate
    float acceleration = 130.5f;            // its product with v is the accelerator value
    static constexpr float speed = 250.f;   // start push and nitro push scale
    static constexpr float handbrake = 0.f; // handbrake value while braking
    float h = 0.f;                          // steer input of this physics step
    bool acclerateBtnClicked = true;        // accelerating (true) or braking (false)
    bool notAccel_Nor_deaccel = false;      // coasting: the car controller is not driven
    bool activateNitroVfx = false;
    eng::Ref<eng::GameObject> lastWayPointPosition; // scene (e.g. the start position)
    // The way-points in order after the start (scene): a car brought back to one faces the next,
    // along the road beyond it.
    std::vector<eng::Ref<eng::GameObject>> course;
    eng::Ref<eng::Text> posTxt;
    eng::Vector3 posBlocked{0.f};
    // Metres: a car below this height has gone over the edge of the land (no stuck check would
    // see it, it keeps moving) and is brought back, still, at its last way-point.
    float fallHeight = -5.f;
    // A car brought back stands there, coasting, until its driver accelerates again (a car left
    // alone is not thrown back at the same wall over and over).
    bool stopAfterRescue = false;

    void accelerate();
    void deaccelerate();
    void brake();
    void activateNitro();
    void deactivateNitro();
    void setPositionTxt(int pos);
    void check(); // the stuck check
    void BringBack();
    int rescues() const { return m_rescues; }              // times the car was brought back
    bool waitingForGas() const { return m_waitingForGas; } // brought back, standing until GAS
    eng::Rigidbody* body() const { return m_rb.Get(); }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;

private:
    void Drive(float steering, float accel, float footBrake, float hand);
    void StopAfterRescue();
    void PutBack(); // onto the last way-point, facing the next one

    eng::Ref<eng::Rigidbody> m_rb;
    eng::Ref<kits::ArcadeCarController> m_car;
    eng::Ref<eng::GameObject> m_accelBtn;
    eng::Ref<eng::Button> m_brakeBtn;
    int m_rescues = 0;
    bool m_waitingForGas = false;
    // The throttle has just come on: the next stuck check only starts its count (a car that set
    // off a moment before it has not had the time to go anywhere).
    bool m_setOff = false;
    eng::LogOnChange m_hLog; // " h<steer>" is said on every step while accelerating
};

// A smoothed chase camera on the camera's own object.
class cameraController : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float dist = 7.f;      // metres behind
    float height = 3.f;    // metres above
    float shift = 0.f;     // metres to the right
    float lookUp = -0.15f; // added to the view direction's height
    float bias = 0.96f;    // 0..1: share of the old position kept per physics step
    // A nitro kick: while this car boosts the camera drops back by kickDistance metres more.
    eng::Ref<carController> kickCar;
    float kickDistance = 0.f;
    // While this rewind plays the car back, the camera keeps its settled place behind it: the
    // lag would let the car, moved backwards, run into the camera.
    eng::Ref<TimeController> rewind;
    // Never inside the car nor under it: at least this share of `dist` from the target and this
    // many metres above its position.
    float minDistanceShare = 0.6f;
    float minHeight = 1.f;
    // On a screen taller than wide the car would fill the lower half and hide the road: the
    // camera sits this many times farther back and higher.
    float uprightFactor = 1.f;
    // The same upright: looking further down, so the road ahead fills the tall screen instead
    // of the sky.
    float uprightLookUp = -0.15f;

    void FixedUpdate() override;

private:
    float m_kick = 0.f; // metres of the kick now, eased in and out
};

// Sets the physics wheels' sub-stepping of the vehicle below this object.
class configureVehicleSubsteps : public eng::Component {
public:
    float criticalSpeed = 5.f; // m/s
    int stepsBelow = 5;
    int stepsAbove = 2;

    void Start() override;
    void FixedUpdate() override;

private:
    eng::Ref<eng::WheelCollider> m_wheel;
};

// A trigger volume that raises an event when a body enters it.
class Checkpoint : public eng::Component {
public:
    std::function<void()> CheckpointActivated;
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace driving
