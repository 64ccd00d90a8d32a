// The fittings the player's car and the computer cars of "Race" share: skid marks under the
// wheels and the sensor fan with its recorder.
#include <cmath>

#include "scenes/RaceLayout.h"

namespace scenes::race {

using namespace eng;

namespace {

// Tunables of the computer drivers' sensors, measured on this circuit (see bench/race).
constexpr float kSensorHalfAngle = 47.5f; // degrees: ten rays ten degrees apart, all filled
constexpr float kSensorRange = 40.f;
// Only slides a player sees leave marks: about 4 m/s sideways at racing speed (40 m/s).
constexpr float kSkidThresholdPerSpeed = 0.09f;

} // namespace

void AddWheelSkids(const RaceCarParts& car, driving::SkidmarkMesh* skids) {
    for (auto& w : car.car->wheelColliders) {
        if (!w) continue;
        auto& ws = w->gameObject().Add<driving::WheelSkid>();
        ws.rb = Ref<Rigidbody>(car.body);
        ws.skidmarksController = Ref<driving::SkidmarkMesh>(skids);
        ws.thresholdPerSpeed = kSkidThresholdPerSpeed;
    }
}

neural::DataRecorder& AddSensor(const RaceCarParts& car) {
    GameObject& sensor = car.root->Child("Sensor", {0.f, 0.6f, 2.3f});
    sensor.Child("SensorOrigin");
    sensor.Child("SensorEmitter");
    const float a = kSensorHalfAngle * kDeg2Rad;
    sensor.Child("SensorLeft", {-5.f * std::sin(a), 0.f, 5.f * std::cos(a)});
    auto& rec = car.root->Add<neural::DataRecorder>();
    rec.sensor = Ref<GameObject>(&sensor);
    rec.maxSensorRange = kSensorRange;
    rec.sensorRotationAmount = 10.f;
    rec.dataCaptureFrequency = 2.f;
    return rec;
}

} // namespace scenes::race
