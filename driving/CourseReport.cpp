#include "driving/CourseReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "driving/CarUserControl.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "shell/PrefsKeys.h"

namespace driving {

using namespace eng;

void CourseReport::Start() {
    m_startTime = Time::time();
    if (finishPanel) finishPanel->SetActive(false);
}

int CourseReport::waypoint() const {
    if (!user || !user->lastWayPointPosition || user->lastWayPointPosition->name == "startPosition") return 0;
    return std::atoi(user->lastWayPointPosition->name.c_str());
}

float CourseReport::time() const {
    return finished ? finishTime : Time::time() - m_startTime;
}

void CourseReport::LateUpdate() {
    if (!user) return;
    const int wp = waypoint();
    // Braked to a stop past the line, the car is let go: the kit's brake would reverse it.
    if (finished && !user->notAccel_Nor_deaccel && user->body() && Magnitude(user->body()->velocity()) < 1.f)
        user->deaccelerate();
    if (!finished && wp == finishNumber) {
        finished = true;
        finishTime = Time::time() - m_startTime;
        user->brake(); // the run is over: the car stops past the line
        const int ms = static_cast<int>(std::lround(finishTime * 1000.f));
        const int best = shell::prefs::Get(shell::prefs::kCourseBestTime);
        if (best <= 0 || ms < best) {
            newBest = true;
            shell::prefs::Set(shell::prefs::kCourseBestTime, ms);
            PlayerPrefs::Save();
        }
        if (finishText) {
            char line[96];
            std::snprintf(line, sizeof line, "TIME %.2f s   BEST %.2f s%s", static_cast<double>(finishTime),
                          static_cast<double>(StoredBest()), newBest ? "   NEW BEST!" : "");
            finishText->text = line;
        }
        if (finishPanel) finishPanel->SetActive(true);
    }
    if (status) {
        char line[128];
        const float best = StoredBest();
        char bestText[32] = "-";
        if (best > 0.f) std::snprintf(bestText, sizeof bestText, "%.2f", static_cast<double>(best));
        std::snprintf(line, sizeof line, "WAY-POINT %d/%d   %s %.2f   BEST %s%s", wp, finishNumber,
                      finished ? "FINISHED" : "TIME", static_cast<double>(time()), bestText,
                      newBest ? "  NEW BEST!" : "");
        status->text = line;
    }
}

void CourseReport::FillSummary(std::map<std::string, std::string>& r) {
    if (!user) return;
    r["waypoint"] = std::to_string(waypoint());
    r["finished"] = finished ? "true" : "false";
    r["time"] = SummarySeconds(time());
    r["rescues"] = std::to_string(user->rescues());
    const float best = StoredBest();
    r["best_time"] = best > 0.f ? SummarySeconds(best) : "null";
}

float CourseReport::StoredBest() {
    const int ms = shell::prefs::Get(shell::prefs::kCourseBestTime);
    return ms > 0 ? static_cast<float>(ms) / 1000.f : 0.f;
}

} // namespace driving
