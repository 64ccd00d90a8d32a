#pragma once
// The computer driver: every frame it measures the target that runs ahead along the track and
// the next corner, asks the brain for an obstacle-avoidance steer from a fresh sensor scan, and
// writes steer, throttle and brake into the car's InputManager.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"

namespace driving {
class carController;
class InputManager;
class TrackBuilder;
} // namespace driving

namespace neural {

class DataRecorder;
class NeuralBrain;

class CarAiController : public eng::Component {
public:
    enum controlFrom { cnn = 0, followTarget = 1 };

    controlFrom control = followTarget;
    eng::Ref<eng::GameObject> target; // runs ahead along the track
    eng::Ref<eng::GameObject> track;  // control points as children, with the TrackBuilder
    float steerSensitivity = 0.03f;
    float brakeSensitivty = 1.f;
    float throttleOffset = 1.f;
    float obstacleAvoidanceSteerWeight = 0.02f;
    float obstacleAvoidanceBrakeWeight = 0.001f;
    // The other cars of the race: one closer ahead than this (metres), within a car's width or
    // so of the line, is steered round (up to carAvoidSteer at bumper distance), and one being
    // closed on within half of it takes the throttle off.
    float carAvoidRange = 0.f; // 0: the other cars are not looked at
    float carAvoidSteer = 0.5f;

    float angleToTarget = 0.f;
    float distanceToTarget = 0.f;
    float distanceToCorner = 0.f;
    float velocityToCorner = 0.f;
    float cornerAngle = 0.f;
    float factor = 0.f;
    float throttle = 0.f;
    float brake = 0.f;
    float steer = 0.f;
    float steerOverride = 0.f;
    float brakeOverride = 0.f;

    driving::TrackBuilder* trackBuilder() const { return m_trackBuilder.Get(); }

    void SetParameters();
    void SetSteerInput();
    void SetThrottleBrakeInput();
    void AvoidOtherCars();
    // The throttle/brake split of a drive command c.
    static void SplitCommand(float c, float& throttle, float& brake);

    void Awake() override;
    void FixedUpdate() override; // at the physics step: the same driving at any frame rate

private:
    eng::Ref<driving::InputManager> m_input;
    eng::Ref<driving::carController> m_car;
    eng::Ref<eng::Rigidbody> m_rb;
    eng::Ref<DataRecorder> m_recorder;
    eng::Ref<NeuralBrain> m_brain;
    eng::Ref<driving::TrackBuilder> m_trackBuilder;
};

} // namespace neural
