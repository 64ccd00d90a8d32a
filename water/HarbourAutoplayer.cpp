/*
 * Turns the boat's pose into key events in one pass per Update: the stuck timer first, then the
 * choice of way-point, then the keys. Hold remembers which keys are down, so an event goes out
 * only on a change, and OnDisable releases what is still held.
 */
#include "water/HarbourAutoplayer.h"

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"

namespace water {

using eng::KeyCode;
using eng::Vector3;

namespace {
constexpr KeyCode kKeys[4] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
}

void HarbourAutoplayer::Hold(KeyCode key, bool down) {
    for (int i = 0; i < 4; ++i) {
        if (kKeys[i] != key || m_held[i] == down) continue;
        m_held[i] = down;
        eng::Engine::Current().input().KeyEvent(key, down);
    }
}

void HarbourAutoplayer::OnDisable() {
    for (KeyCode k : kKeys)
        Hold(k, false);
}

void HarbourAutoplayer::Update() {
    if (!boat || waypoints.empty()) return;
    const float dt = eng::Time::deltaTime();
    const eng::Transform& t = boat->transform();
    const Vector3 p = t.position();
    if (!eng::IsFinite(p)) return;

    // Stuck against something: back off straight for a moment.
    if (dt > 0.f && m_haveLast) {
        // Only level movement counts, so a stuck boat bobbing on the waves still reads as slow.
        // One frame at stuckSpeed or faster clears the timer.
        const float dx = p.x - m_last.x, dz = p.z - m_last.z;
        const float speed = std::sqrt(dx * dx + dz * dz) / dt;
        m_slow = speed < stuckSpeed ? m_slow + dt : 0.f;
    }
    m_last = p;
    m_haveLast = true;
    if (m_slow > stuckSeconds && m_reverse <= 0.f) {
        m_reverse = reverseSeconds;
        m_slow = 0.f;
    }

    Vector3 to = waypoints[static_cast<size_t>(m_next)] - p;
    to.y = 0.f;
    if (eng::Magnitude(to) < reach) {
        // With four way-points, index 3 steps to (3 + 1) % 4 = 0, which counts a lap.
        m_next = (m_next + 1) % static_cast<int>(waypoints.size());
        if (m_next == 0) ++m_laps;
        to = waypoints[static_cast<size_t>(m_next)] - p;
        to.y = 0.f;
    }
    Vector3 fwd = t.forward();
    fwd.y = 0.f;
    const float angle = eng::SignedAngle(fwd, to, eng::vec::up); // + when the way-point is to the right

    if (m_reverse > 0.f) {
        m_reverse -= dt;
        Hold(KeyCode::W, false);
        Hold(KeyCode::S, true);
        Hold(KeyCode::A, false);
        Hold(KeyCode::D, false);
        return;
    }
    Hold(KeyCode::S, false);
    // With the default limits, 80 degrees to the right holds D without W, 30 holds both, and 4
    // holds W alone.
    Hold(KeyCode::W, std::abs(angle) < easeOffAngle);
    Hold(KeyCode::D, angle > steerDeadZone);
    Hold(KeyCode::A, angle < -steerDeadZone);
}

} // namespace water
