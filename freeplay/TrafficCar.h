#pragma once
// A car of the town's traffic: it drives round a closed loop of way-points at its own speed
// (a kinematic body, so it pushes what it meets rather than being knocked off its road), and
// waits while something stands in its lane just ahead.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace freeplay {

class TrafficCar : public eng::Component {
public:
    std::vector<eng::Vector3> loop; // way-points on the ground, driven in order, then round again
    size_t next = 0;                // the way-point it is heading for
    float speed = 10.f;             // m/s
    float lookAhead = 7.f;          // metres: something this close ahead holds it
    float turnRate = 90.f;          // degrees per second

    bool waiting() const { return m_waiting; }

    void Start() override;
    void FixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody> m_body;
    bool m_waiting = false;
};

} // namespace freeplay
