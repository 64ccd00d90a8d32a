#pragma once
// Drives the boat round the basin by itself through the keys a player holds (W, A, S, D), for
// demonstrations, soak runs and benchmarks (`--autoplay`). It sails from one way-point to the
// next, steering at whichever lies ahead, easing off the throttle in sharp turns, and backs off
// for a moment when the boat has stuck against a wall or a crate. It reads the boat's pose and
// never writes game state.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/input/Input.h"

namespace water {

class HarbourAutoplayer : public eng::Component {
public:
    eng::Ref<eng::GameObject> boat;      // scene: the boat it drives
    std::vector<eng::Vector3> waypoints; // scene: the round, in order (it loops)
    float reach = 7.f;                   // metres from a way-point at which it heads for the next
    float steerDeadZone = 6.f;           // degrees off the heading it leaves alone
    float easeOffAngle = 70.f;           // degrees off beyond which it turns without throttle
    float stuckSpeed = 0.4f;             // metres per second below which the boat counts as stuck ...
    float stuckSeconds = 2.5f;           // ... after this long ...
    float reverseSeconds = 1.5f;         // ... and it then backs off this long

    int waypointIndex() const { return m_next; }
    int laps() const { return m_laps; }

    void Update() override;
    void OnDisable() override; // lets go of every key it holds

private:
    void Hold(eng::KeyCode key, bool down);

    int m_next = 0;
    int m_laps = 0;
    float m_slow = 0.f;    // seconds the boat has been slower than stuckSpeed
    float m_reverse = 0.f; // seconds of backing off left
    eng::Vector3 m_last{0.f};
    bool m_haveLast = false;
    bool m_held[4] = {false, false, false, false}; // W, A, S, D
};

} // namespace water
