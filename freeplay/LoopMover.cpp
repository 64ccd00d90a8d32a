#include "freeplay/LoopMover.h"

#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"

namespace freeplay {

using eng::Vector3;

void LoopMover::Start() {
    m_body = GetComponent<eng::Rigidbody>();
}

void LoopMover::FixedUpdate() {
    eng::Rigidbody* body = m_body.Get();
    if (!body || loop.empty()) return;
    if (next >= loop.size()) next = 0;
    const float dt = eng::Time::deltaTime();
    if (m_startled > 0.f) m_startled -= dt;
    Vector3 at = body->position();
    Vector3 to = loop[next] - at;
    to.y = 0.f;
    if (eng::Magnitude(to) < 2.f) {
        next = (next + 1) % loop.size();
        to = loop[next] - at;
        to.y = 0.f;
    }
    // Turn towards the way-point at a car's pace.
    const Vector3 fwd = transform().forward();
    const float angle = eng::SignedAngle(Vector3(fwd.x, 0.f, fwd.z), to, eng::vec::up);
    const float turn = eng::Clamp(angle, -turnRate * dt, turnRate * dt);
    const float yaw = transform().eulerAngles().y + turn;
    const eng::Quaternion heading = eng::Euler(0.f, yaw, 0.f);
    // Something in the lane ahead (a person, a car): wait for it.
    const Vector3 ahead = heading * Vector3(0.f, 0.f, 1.f);
    eng::RaycastHit hit;
    m_waiting =
        m_waited < mostWait &&
        eng::Physics::Raycast(at + Vector3(0.f, height, 0.f) + ahead * startOffset, ahead, hit, lookAhead,
                              eng::Physics::DefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore);
    // Waiting, then pushing on for a second (what stood there does not stand there for ever).
    m_waited = m_waiting ? m_waited + dt : (m_waited >= mostWait ? m_waited + dt : 0.f);
    if (m_waited > mostWait + 1.f) m_waited = 0.f;
    if (m_waiting) return;
    body->MoveRotation(heading);
    body->MovePosition(at + ahead * (speed * (startled() ? startledFactor : 1.f) * dt));
}

} // namespace freeplay
