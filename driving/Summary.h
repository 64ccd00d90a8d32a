#pragma once
// A component that writes its figures into the headless summary when they are asked for: at the
// end of a run (the engine's quit, before the summary line is printed) or by a test or benchmark
// through FillSummaries. Nothing is written frame by frame.
#include <map>
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Scene.h"

namespace driving {

class SummaryWriter : public eng::Component {
public:
    virtual void FillSummary(std::map<std::string, std::string>& report) = 0;
    void OnApplicationQuit() override;
};

// Asks every summary writer of the scene for its figures now; returns the engine's summary.
std::map<std::string, std::string>& FillSummaries(eng::Scene& scene);

// Seconds as the summaries print them: three decimals.
std::string SummarySeconds(float s);

} // namespace driving
