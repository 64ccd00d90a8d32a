#pragma once
// The harbour's timed buoy course: gates round the basin, passed in order; the clock starts at
// the first gate and stops when the boat comes back through it, and the best time is kept in the
// store. The next gate's posts are lit, an arrow over the boat points to it, and the label shows
// the gate, the running time and the best.
// HarbourFenders pushes the boat off the quay walls when it presses against them.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace water {

class HarbourCourse : public eng::Component {
public:
    static constexpr const char* kBestKey = "HarbourCourseBest"; // seconds, 0 while none is set
    static constexpr float kLongest = 3600.f;                    // a stored best beyond this is refused

    eng::Ref<eng::GameObject> boat;  // scene: the boat
    std::vector<eng::Vector3> gates; // scene: gate centres in order; the first starts and ends a lap
    float gateRadius = 7.f;          // metres from a gate's centre that count as through it
    std::vector<eng::Ref<eng::GameObject>> posts; // two posts per gate, in gate order
    eng::Ref<eng::Text> label;
    eng::Ref<eng::GameObject> arrow; // floats over the boat, pointing at the next gate
    float arrowHeight = 4.f;         // metres over the boat

    int nextGate = 0;       // the gate to pass next
    bool running = false;   // a lap is being timed
    float lapSeconds = 0.f; // of the lap under way
    float best = 0.f;       // seconds, 0 while none
    int laps = 0;           // laps finished in this run

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override; // the summary's "course_best" and "course_laps"

    // "1:05.3"
    static std::string Clock(float seconds);
    // The way from the boat to the next gate on the water (unit length; zero when on it).
    eng::Vector3 ToNextGate() const;

private:
    void Refresh();
    void PointArrow();
};

class HarbourFenders : public eng::Component {
public:
    float halfWidth = 30.f, halfLength = 42.f; // the basin's inner walls (x and z)
    float reach = 3.5f;                        // metres from a wall at which the fenders push
    float push = 4000.f;                       // newtons at the wall

    void FixedUpdate() override;
};

} // namespace water
