#pragma once
// A goal's trigger on the flick board: a box trigger filling the net. A goal counts when the ball
// lies wholly inside it (the flow counts it once and restarts play). A switched-off trigger counts
// nothing (the shoot-out switches the two triggers of its goal by kicker).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace kits {

class FlickGoal : public eng::Component {
public:
    bool againstFirstSide = true; // a goal here counts against the first side ("Player")
    eng::Vector2 halfSize{1.f};   // half the trigger box in x and y, metres
    float ballRadius = 0.45f;

    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerEnter(eng::Collider& other) override { OnTriggerStay(other); }
    // Whether a ball of `radius` centred at `p` lies wholly inside the box.
    bool Holds(const eng::Vector3& p, float radius) const;
};

} // namespace kits
