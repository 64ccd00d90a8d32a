#include "driving/RaceReport.h"

#include <string>

#include "driving/RaceStats.h"
#include "driving/SkidMarks.h"
#include "driving/TimeController.h"
#include "driving/carController.h"

namespace driving {

void RaceReport::FillSummary(std::map<std::string, std::string>& r) {
    int stuck = 0, barriers = 0, hits = 0;
    float best = 0.f;
    std::string laps = "[";
    for (size_t i = 0; i < ai.size(); ++i) {
        const AiCar& a = ai[i];
        if (a.stats) {
            laps += (i ? "," : "") + std::to_string(a.stats->laps);
            barriers += a.stats->barrierContacts;
            hits += a.stats->obstacleHits;
            float b = a.stats->bestLap();
            if (b > 0.f && (best == 0.f || b < best)) best = b;
        }
        if (a.car) stuck += a.car->recoveries();
    }
    r["ai_cars"] = std::to_string(ai.size());
    r["ai_laps"] = laps + "]";
    r["ai_best_lap"] = SummarySeconds(best);
    // The scripted driver's figure: this run's when it drives the player's car, else the
    // reference run's.
    if (autoplayed)
        r["scripted_best_lap"] = stats ? SummarySeconds(stats->bestLap()) : "null";
    else
        r["scripted_best_lap"] = SummarySeconds(referenceScriptedBestLap);
    r["ai_stuck_recoveries"] = std::to_string(stuck);
    r["ai_barrier_contacts"] = std::to_string(barriers);
    r["ai_obstacle_hits"] = std::to_string(hits);

    if (stats) {
        r["laps"] = std::to_string(stats->laps);
        std::string times = "[";
        for (size_t i = 0; i < stats->lapTimes.size(); ++i)
            times += (i ? "," : "") + SummarySeconds(stats->lapTimes[i]);
        r["lap_times"] = times + "]";
        r["best_lap"] = SummarySeconds(stats->bestLap());
        r["top_speed"] = std::to_string(static_cast<int>(stats->topSpeed));
        r["max_gear"] = std::to_string(stats->maxGear);
        r["boost_used"] = SummarySeconds(stats->boostUsed);
        r["barrier_contacts"] = std::to_string(stats->barrierContacts);
        r["obstacle_hits"] = std::to_string(stats->obstacleHits);
        r["nonfinite_frames"] = std::to_string(stats->nonfiniteFrames);
    }
    r["skid_sections"] = std::to_string(skids ? skids->sectionsAdded() : 0);
    r["rewinds"] = std::to_string(rewind ? rewind->rewinds() : 0);
    r["stuck_recoveries"] = std::to_string(car ? car->recoveries() : 0);
}

} // namespace driving
