#pragma once
// "Race": a closed circuit, the player's car with its dashboard, skid marks, rewind and
// obstacles. The pieces are built in parts (track, player car, interface) that share a layout.
#include <vector>

#include "driving/Driving.h"
#include "engine_interface/core/Scene.h"
#include "scenes/RaceCar.h"

namespace scenes {

struct RaceSettings {
    bool obstacles = true; // obstacles spawn ahead of the player's car
    bool autoplay = false; // the scripted driver drives the player's car
};

namespace race {

// The circuit's geometry, named once.
inline constexpr float kRoadHalfWidth = 7.f;  // metres
inline constexpr float kKerbWidth = 0.9f;     // metres, on each edge
inline constexpr float kBarrierOffset = 17.f; // metres from the centre line
inline constexpr int kSplineDivisions = 8;    // spline points per segment of the track builder

struct RaceLayout {
    driving::TrackBuilder* track = nullptr;
    RaceCarParts player;
    driving::TimeController* rewind = nullptr;
    driving::SkidmarkMesh* skids = nullptr;
    driving::RaceStats* stats = nullptr;
    driving::RaceAutoplayer* autoplayer = nullptr;
    eng::GameObject* resetPoint = nullptr;
};

// The control points of the circuit (x, z), in driving order.
const std::vector<eng::Vector3>& ControlPoints();

void BuildTrack(eng::Scene& s, RaceLayout& layout);
void BuildPlayer(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);
void BuildInterface(eng::Scene& s, RaceLayout& layout);
void AddWheelSkids(const RaceCarParts& car, driving::SkidmarkMesh* skids);

} // namespace race

void BuildRaceWith(eng::Scene& s, const RaceSettings& settings);

} // namespace scenes
