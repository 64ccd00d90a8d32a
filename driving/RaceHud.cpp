#include "driving/RaceHud.h"

#include <algorithm>
#include <cstdio>

#include "driving/RaceStats.h"
#include "driving/carController.h"
#include "shell/PrefsKeys.h"

namespace driving {

using namespace eng;

std::string LapClock(float s) {
    if (s <= 0.f) return "-:--.-";
    int m = static_cast<int>(s / 60.f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%04.1f", m, static_cast<double>(s - 60.f * m));
    return buf;
}

void RaceHud::Update() {
    if (stats && lapText) {
        char buf[128];
        // BEST is the player's fastest clean lap ever, kept in the profile, or this race's.
        const int kept = shell::prefs::GetBestTime(shell::prefs::kRaceBestLap);
        float best = stats->bestLap();
        if (kept > 0 && (best <= 0.f || static_cast<float>(kept) / 1000.f < best))
            best = static_cast<float>(kept) / 1000.f;
        if (stats->finished)
            std::snprintf(buf, sizeof buf, "FINISHED   %s   BEST %s", LapClock(stats->raceTime).c_str(),
                          LapClock(best).c_str());
        else if (stats->lapTarget > 0)
            std::snprintf(buf, sizeof buf, "LAP %d/%d   %s   BEST %s",
                          std::min(stats->laps + 1, stats->lapTarget), stats->lapTarget,
                          LapClock(stats->currentLapTime()).c_str(), LapClock(best).c_str());
        else
            std::snprintf(buf, sizeof buf, "LAP %d   %s   BEST %s", stats->laps + 1,
                          LapClock(stats->currentLapTime()).c_str(), LapClock(best).c_str());
        lapText->text = buf;
    }
    if (car && rpmBar && car->maxGearChangeRPM > 0.f)
        rpmBar->fillAmount = Clamp01(car->engineRPM / car->maxGearChangeRPM);
}

} // namespace driving
