#pragma once
// The course's clock and way-point count: the status line on screen every frame, and for the
// headless summary, when asked, the last way-point passed, whether the car finished, the time,
// the rescues and the best time kept. The clock starts with the course, not with the program
// (the hub and any scene before it took time of their own). At the finish the car is braked to
// a stop and a new best time is stored.
#include "driving/Summary.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class CarUserControl;

class CourseReport : public SummaryWriter {
public:
    eng::Ref<CarUserControl> user;
    eng::Ref<eng::Text> status;
    // Shown at the finish: the time, the best and the way on (Again, Back).
    eng::Ref<eng::GameObject> finishPanel;
    eng::Ref<eng::Text> finishText;
    int finishNumber = 0; // the last way-point's number
    bool finished = false;
    float finishTime = 0.f; // seconds of game time from the course's start
    bool newBest = false;   // this run's finish beat the stored best (or there was none)

    static float StoredBest(); // seconds, 0 when none is stored

    int waypoint() const; // the last way-point passed, 0 at the start
    float time() const;   // the finish time once finished, else the time so far

    void Start() override;
    void LateUpdate() override;
    void FillSummary(std::map<std::string, std::string>& r) override;

private:
    float m_startTime = 0.f;
};

} // namespace driving
