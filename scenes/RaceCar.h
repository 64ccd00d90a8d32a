#pragma once
// The race car shared by the driving scenes, the tests and the benchmarks: a body on four
// physics wheels with carController and InputManager tuned as an arcade car (about 120 mph,
// six gears, torque peaking mid-range, drifts that can be caught), and the kit's arcade car
// (ArcadeCarController, for the "Course").
#include <string>

#include "driving/InputManager.h"
#include "driving/carController.h"
#include "engine_interface/core/Scene.h"
#include "kits/ArcadeCarController.h"

namespace scenes {

struct RaceCarParts {
    eng::GameObject* root = nullptr;
    driving::carController* car = nullptr;
    driving::InputManager* input = nullptr;
    eng::Rigidbody* body = nullptr;
};

// The tunables of the race car (carController's scene values), shared so tests check the car
// the scenes drive.
void TuneRaceCar(driving::carController& c);
// On top of it, the circuit's handling for racing: grip and brakes a beginner can hold.
void TuneRaceHandling(driving::carController& c);

// A car with carController at `at`, heading `yawDegrees`, painted `color`.
RaceCarParts BuildRaceCar(eng::Scene& s, const std::string& name, const eng::Vector3& at, float yawDegrees,
                          eng::Color color, driving::playerType type);

struct ArcadeCarParts {
    eng::GameObject* root = nullptr;
    kits::ArcadeCarController* car = nullptr;
    eng::Rigidbody* body = nullptr;
};
// A car on the kit's arcade controller (no carController).
ArcadeCarParts BuildArcadeCar(eng::Scene& s, const std::string& name, const eng::Vector3& at,
                              float yawDegrees, eng::Color color);

} // namespace scenes
