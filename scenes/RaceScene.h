#pragma once
// "Race": a closed circuit, the player's car with its dashboard, skid marks, rewind and
// obstacles, the computer cars. The pieces are built in parts (track, player car, computer cars,
// interface, summary) that share a layout.
#include "scenes/RaceAi.h"
#include "scenes/RaceLayout.h"

namespace scenes {
namespace race {

void BuildPlayer(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);
void BuildInterface(eng::Scene& s, RaceLayout& layout);
// The race's start lights, set-up, order, wrong-way sign, mini-map and results (RaceDirector).
void BuildRaceFlow(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);
void BuildReport(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);

} // namespace race

void BuildRaceWith(eng::Scene& s, const RaceSettings& settings);

} // namespace scenes
