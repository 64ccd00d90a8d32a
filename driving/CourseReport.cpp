#include "driving/CourseReport.h"

#include <cstdio>
#include <cstdlib>

#include "driving/CarUserControl.h"
#include "engine_interface/core/Time.h"

namespace driving {

using namespace eng;

void CourseReport::Start() {
    m_startTime = Time::time();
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
    if (!finished && wp == finishNumber) {
        finished = true;
        finishTime = Time::time() - m_startTime;
    }
    if (status) {
        char line[96];
        std::snprintf(line, sizeof line, "WAY-POINT %d/%d   %s %.3f", wp, finishNumber,
                      finished ? "FINISHED" : "TIME", static_cast<double>(time()));
        status->text = line;
    }
}

void CourseReport::FillSummary(std::map<std::string, std::string>& r) {
    if (!user) return;
    r["waypoint"] = std::to_string(waypoint());
    r["finished"] = finished ? "true" : "false";
    r["time"] = SummarySeconds(time());
    r["rescues"] = std::to_string(user->rescues());
}

} // namespace driving
