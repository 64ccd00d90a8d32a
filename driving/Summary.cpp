#include "driving/Summary.h"

#include <cstdio>

#include "engine_interface/core/Engine.h"

namespace driving {

void SummaryWriter::OnApplicationQuit() {
    FillSummary(eng::Engine::Current().report());
}

std::map<std::string, std::string>& FillSummaries(eng::Scene& scene) {
    auto& report = eng::Engine::Current().report();
    for (SummaryWriter* w : scene.FindObjectsOfType<SummaryWriter>())
        w->FillSummary(report);
    return report;
}

std::string SummarySeconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(s));
    return buf;
}

} // namespace driving
