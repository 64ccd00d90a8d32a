#pragma once
// The drivetrain and handling of an arcade car on four physics wheels. The inputs of the car's
// InputManager (forward, backward, steer) become wheel motor torque, brake torque and steer
// angle through an engine-rpm model (torque curve, gears, final drive); the wheels' friction
// curves are reshaped at every physics step for speed-dependent grip and drifting; yaw torques
// give steering response, drift and stability. A nitrous boost drains and refills a meter, both
// pedals together make a burnout, a reset puts the car on its reset point, and a periodic check
// brings back a car that is stuck or has fallen off the world.
//
// The player's race car and the computer cars share it; only the InputManager's source differs:
// handbrake, boost and reset come through it too, so every kind of driver can use them.
// Speeds are in speed units (miles per hour with the default multiplier), angles in degrees,
// torques in N*m, rpm in revolutions per minute.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine_interface/animation/AnimationCurve.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/physics/WheelCollider.h"

namespace driving {

class InputManager;
class TrackBuilder;

// A place and heading a car can be put back to.
struct CarPose {
    eng::Vector3 position{0.f};
    eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

class carController : public eng::Component {
public:
    enum driveType { FrontWheelDrive = 0, RearWheelDrive = 1, AllWheelDrive = 2 };

    // Front left, front right, rear left, rear right (0 and 1 steer; 0 and 2 are the left side).
    std::array<eng::Ref<eng::WheelCollider>, 4> wheelColliders;
    std::array<eng::Ref<eng::GameObject>, 4> wheelMesh; // the visible wheels, same order

    // Tunables (scene).
    float topSpeed = 120.f;      // speed units; also the divisor of every speed ratio
    float accleration = 1.f;     // torque factor in every gear but first
    float boostForce = 1000.f;   // N*m added while boosting
    float boostAmt = 100.f;      // boost meter 0..100 (also state)
    float brakingPower = 3000.f; // N*m
    float driftPower = 5000.f;   // drift yaw torque factor
    driveType carDriveType = RearWheelDrive;
    eng::AnimationCurve gearRatios;   // ratio at the gear number (-1, 0, 1, ...); keys = gear slots
    eng::AnimationCurve torqueCurve;  // engine torque (N*m) at the engine rpm
    bool checkSpeeds = true;          // up-shifts need the gear's minimum speed
    std::vector<float> gearSpeeds;    // [g - 1]: minimum speed to shift up out of gear g
    float idleRPM = 900.f;            // rpm in reverse, neutral and first
    float maxGearChangeRPM = 6500.f;  // up-shift rpm and rev limit
    float minGearChangeRPM = 3000.f;  // down-shift rpm
    float finalDriveRatio1 = 3.4f;    // final drive in gears 1, 4 and 5
    float finalDriveRatio2 = 3.2f;    // final drive in every other gear
    float speedMultiplier = 2.23694f; // metres per second to speed units
    float topSpeedDrag = 0.032f;
    float idleDrag = 0.05f;
    float runningDrag = 0.01f;
    float forwardFrictionSpeedFactor = 1.f;
    float baseFwdExtremum = 1.f;
    float baseFwdAsymptote = 0.5f;
    float baseSideAsymptote = 0.75f;
    float baseSideExtremum = 1.f;
    float driftVelocityFactor = 0.1f;
    float maxSidewaysStiffness = 1.f;
    float maxSidewaysFrictionValue = 1.5f;
    float turnPower = 10.f;
    float revTorquePower = 1.f;
    float differentialTorqueDrop = 0.02f; // per degree of steer (all-wheel drive)
    float maxSteerAngle = 30.f;
    float steerSensitivity = 0.5f;
    float speedDependencyFactor = 0.3f;
    float steerAngleLimitingFactor = 15.f;
    float _steerHelper = 0.5f; // 0..1
    float criticalDonutSpeed = 5.f;
    eng::Ref<eng::GameObject> resetPoint;
    std::optional<CarPose> lastWayPointPosition; // recovery pose of the stuck check
    // On a circuit: a stuck car and a reset go back onto the road just ahead of where the car is,
    // on the centre line and facing along it (clear of obstacles and other cars), instead of to
    // a remembered pose or the reset point.
    eng::Ref<TrackBuilder> recoveryTrack;
    // Whether the stuck check puts back a car that stands still (off: only one fallen off the world).
    bool stuckRecovery = true;
    // Against a barrier the tyres' side force (steering into it) and the barrier's push at the
    // body make a couple that rolls the car up onto its barrier-side wheels and has it ride along
    // the barrier tilted. On `recoveryTrack`, within reach of the barriers (`barrierOffset`
    // metres from the centre line), a rolled car is brought back towards level at this rate (per
    // second of roll error; 0 leaves the roll alone). Found from the car's place at the step, so
    // it is the same at any frame rate.
    float wallLevelling = 0.f;
    float barrierOffset = 0.f;

    // Fixed values.
    static constexpr float smoothTime = 0.3f;
    static constexpr float thrAgg = 0.8f;
    static constexpr float boostRefillWait = 5.f;
    static constexpr float maxReverseSpeed = 30.f;
    static constexpr float reverseDrag = 0.1f;

    // Public state.
    float currSpeed = 0.f; // signed, whole numbers
    float engineRPM = 0.f;
    int gearNum = 0;
    bool isBoosting = false;
    float fwdInput = 0.f;
    float backInput = 0.f;
    float horizontalInput = 0.f;
    float acc = 0.f;
    float throttle = 0.f;
    float steerAngle = 0.f;
    float driftX = 0.f; // sideways speed of the body, m/s

    // Read-only views for the dashboard, tests and summaries.
    float wheelRPM() const { return m_wheelRPM; }
    float outputTorque() const { return m_outputTorque; }
    float totalTorque() const { return m_totalTorque; }
    bool isRefilling() const { return m_isRefilling; }
    bool burnOut() const { return m_burnOut; }
    bool flying() const;
    int recoveries() const { return m_recoveries; } // times the stuck check put the car back
    int resets() const { return m_resets; }         // resets asked for and applied
    // The place on `recoveryTrack` a car at its present spot goes back to.
    std::optional<CarPose> TrackPose() const;
    eng::Rigidbody* body() const { return m_rb.Get(); }
    InputManager* input() const { return m_input.Get(); }

    void resetCarPosTolastWp();
    void check();

    // The pieces of the physics step, public so they can be checked one rule at a time.
    void ShiftGears();
    void UpdateEngineRPM(float dt);
    void SplitTorque(float total);      // sets the drive torque and shares it out
    static float RoundSpeed(float raw); // halves to the even neighbour
    void ChooseDrag();
    void ReshapeFriction();
    bool GearSpeedCheck() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void LevelAgainstWall();
    void Boost();
    void Steer();
    void Brakes();
    void Stabilise(float dt);
    bool SteerHelper(); // false when a wheel is off the ground (the step ends there)
    void Drift();
    void ApplyReset();
    void PutAt(const CarPose& pose);
    void CountDown(float dt);

    eng::Ref<eng::Rigidbody> m_rb;
    eng::Ref<InputManager> m_input;
    float m_totalTorque = 0.f;
    float m_outputTorque = 0.f;
    float m_wheelRPM = 0.f;
    float m_localFinalDrive = 0.f;
    float m_iRPM = 0.f;
    float m_oldRotation = 0.f;
    bool m_isRefilling = false;
    bool m_burnOut = false;
    float m_prevAngularVelocity = 0.f;
    float m_angularAcclY = 0.f;
    eng::Vector3 m_posBlocked{0.f};
    bool m_stuckReported = false;     // the stuck line was written and the car has not moved since
    bool m_boostWasHeld = false;      // the input's boost at the last step (a release starts the refill wait)
    std::vector<float> m_refillWaits; // seconds left of each release's wait before the refill
    static constexpr float kCheckInterval = 5.f;
    float m_checkIn = 10.f;      // seconds to the next stuck check
    bool m_resetPending = false; // a reset was asked for in a frame; the next physics step applies it
    int m_recoveries = 0;
    int m_resets = 0;
};

} // namespace driving
