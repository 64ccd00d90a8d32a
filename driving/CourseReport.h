#pragma once
// The course's clock and way-point count: the status line on screen every frame, and for the
// headless summary, when asked, the last way-point passed, whether the car finished, the time
// and the rescues. The clock starts with the course, not with the program (the hub and any
// scene before it took time of their own).
#include "driving/Summary.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class CarUserControl;

class CourseReport : public SummaryWriter {
public:
    eng::Ref<CarUserControl> user;
    eng::Ref<eng::Text> status;
    int finishNumber = 0; // the last way-point's number
    bool finished = false;
    float finishTime = 0.f; // seconds of game time from the course's start

    int waypoint() const; // the last way-point passed, 0 at the start
    float time() const;   // the finish time once finished, else the time so far

    void Start() override;
    void LateUpdate() override;
    void FillSummary(std::map<std::string, std::string>& r) override;

private:
    float m_startTime = 0.f;
};

} // namespace driving
