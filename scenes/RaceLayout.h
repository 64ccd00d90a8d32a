#pragma once
// The pieces of "Race" that its parts share: the run's settings, the circuit's geometry, the
// layout the builders fill in turn, and the fittings the player's car and the computer cars
// both get (skid marks under the wheels, the sensor fan and its recorder).
#include <string>
#include <vector>

#include "driving/Driving.h"
#include "engine_interface/core/Scene.h"
#include "neural/CarAiController.h"
#include "neural/DataRecorder.h"
#include "neural/NeuralBrain.h"
#include "scenes/RaceCar.h"

namespace scenes {

struct RaceSettings {
    bool obstacles = true;  // obstacles spawn ahead of the player's car
    bool autoplay = false;  // the scripted driver drives the player's car
    int aiCars = 5;         // computer cars with neural brains
    bool record = false;    // the player's car records training data
    std::string recordPath; // where; empty: the recorder's default in the user's data folder
    // Block the first frame until every brain has trained, so a headless run is repeatable
    // (in a window the race starts at once and the cars steer by their targets meanwhile).
    bool waitForTraining = false;
    std::string trainingPath; // the brains' file; empty: the shipped one
    int laps = 0;             // laps of the race; 0: the player's choice (kept in the store)
};

namespace race {

// The circuit's geometry, named once.
inline constexpr float kRoadHalfWidth = 7.f;  // metres
inline constexpr float kKerbWidth = 0.9f;     // metres, on each edge
inline constexpr float kBarrierOffset = 17.f; // metres from the centre line
inline constexpr int kSplineDivisions = 8;    // spline points per segment of the track builder
inline constexpr float kBarrierHeight = 2.4f; // metres: no car is carried over at racing speed
// The lap counts the set-up offers, and the computer cars' torque factor at each strength.
inline constexpr int kLapChoices[] = {1, 3, 5};
inline constexpr float kStrengthAcceleration[] = {0.7f, 0.85f, 0.95f};
inline constexpr const char* kStrengthNames[] = {"EASY", "NORMAL", "HARD"};
// The player's place on the grid (0 is pole; two cars a row): at the back, where a player who
// waits at the start is in nobody's way.
inline constexpr int kPlayerGridSlot = 5;
// The scripted driver's best lap on this circuit in the reference run (the scripted driver alone
// on the circuit with its obstacles for 120 s, seed 1), what a run whose player's car is not
// autoplayed reports as "scripted_best_lap". A test keeps it in step with the driver and the track.
inline constexpr float kReferenceScriptedBestLap = 27.9f;

struct AiCar {
    RaceCarParts car;
    neural::NeuralBrain* brain = nullptr;
    neural::CarAiController* driver = nullptr;
    driving::RaceStats* stats = nullptr;
    driving::CircuitFollowScript* follow = nullptr; // runs the driver's target ahead
};

// Filled by the builders while the scene is built (the scene owns every object; components keep
// Refs, never these).
struct RaceLayout {
    driving::TrackBuilder* track = nullptr;
    RaceCarParts player;
    driving::TimeController* rewind = nullptr;
    driving::SkidmarkMesh* skids = nullptr;
    driving::RaceStats* stats = nullptr;
    driving::RaceAutoplayer* autoplayer = nullptr;
    eng::GameObject* resetPoint = nullptr;
    neural::DataRecorder* recorder = nullptr; // the player's
    std::vector<AiCar> ai;
};

// The control points of the circuit (x, z), in driving order.
const std::vector<eng::Vector3>& ControlPoints();
// Grid slot `i` behind the start line (two a row), facing along the straight.
eng::Vector3 GridSlot(int i);

void BuildTrack(eng::Scene& s, RaceLayout& layout);
void AddWheelSkids(const RaceCarParts& car, driving::SkidmarkMesh* skids);
// The sensor fan of a car: a "Sensor" child with origin, emitter and left marker; the recorder.
neural::DataRecorder& AddSensor(const RaceCarParts& car);

} // namespace race
} // namespace scenes
