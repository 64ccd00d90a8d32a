#pragma once
// The race's figures for the headless summary, written when asked: the player's car (laps, lap
// times, best lap, top speed and gear, boost, contacts, skid sections, rewinds, recoveries) and
// the computer cars' laps, best lap, recoveries and contacts.
#include <vector>

#include "driving/Summary.h"
#include "engine_interface/core/Ref.h"

namespace driving {

class RaceStats;
class carController;
class SkidmarkMesh;
class TimeController;

class RaceReport : public SummaryWriter {
public:
    eng::Ref<RaceStats> stats;
    eng::Ref<carController> car;
    eng::Ref<SkidmarkMesh> skids;
    eng::Ref<TimeController> rewind;
    bool autoplayed = false;
    // The scripted driver's best lap in the reference run, what a run whose player's car is not
    // autoplayed reports as "scripted_best_lap".
    float referenceScriptedBestLap = 0.f;
    struct AiCar {
        eng::Ref<carController> car;
        eng::Ref<RaceStats> stats;
    };
    std::vector<AiCar> ai;

    void FillSummary(std::map<std::string, std::string>& r) override;
};

} // namespace driving
