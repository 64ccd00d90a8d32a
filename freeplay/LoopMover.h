#pragma once
// The town's traffic and its passers-by: a car or a person going round a closed loop of
// way-points at its own pace (a kinematic body, so it pushes what it meets rather than being
// knocked off its way), waiting a moment while something stands just ahead. A startled one (shots
// nearby) hurries on for a while.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace freeplay {

class LoopMover : public eng::Component {
public:
    std::vector<eng::Vector3> loop; // way-points on the ground, driven in order, then round again
    size_t next = 0;                // the way-point it is heading for
    float speed = 10.f;             // m/s
    float lookAhead = 7.f;          // metres: something this close ahead holds it
    float turnRate = 90.f;          // degrees per second
    float height = 0.8f;            // metres above its feet the look ahead is taken
    float startOffset = 2.4f;       // metres ahead of its centre the look ahead starts (its front)
    float startledFactor = 2.5f;    // pace while startled, times `speed`
    float startledSeconds = 6.f;
    float mostWait = 2.f; // seconds it waits for what stands ahead before it goes on regardless

    void Startle() { m_startled = startledSeconds; }
    bool startled() const { return m_startled > 0.f; }

    bool waiting() const { return m_waiting; }

    void Start() override;
    void FixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody> m_body;
    bool m_waiting = false;
    float m_startled = 0.f;
    float m_waited = 0.f; // seconds waited in a row; past mostWait it pushes on for a second
};

} // namespace freeplay
