#include "driving/RaceStats.h"

#include <algorithm>
#include <cmath>

#include "driving/TimeController.h"
#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace driving {

using namespace eng;

float RaceStats::Fastest(size_t laps, bool cleanOnly) const {
    float best = 0.f;
    for (size_t i = 0; i < lapTimes.size() && i < laps; ++i)
        if ((!cleanOnly || i >= lapClaims.size() || lapClaims[i]) && (best == 0.f || lapTimes[i] < best))
            best = lapTimes[i];
    return best;
}

float RaceStats::bestLap() const {
    return Fastest(lapTimes.size(), true);
}

float RaceStats::fastestLap() const {
    return Fastest(lapTimes.size(), false);
}

float RaceStats::raceBestLap() const {
    return Fastest(lapTarget > 0 ? static_cast<size_t>(lapTarget) : lapTimes.size(), true);
}

float RaceStats::raceFastestLap() const {
    return Fastest(lapTarget > 0 ? static_cast<size_t>(lapTarget) : lapTimes.size(), false);
}

float RaceStats::raceClock() const {
    if (!m_started) return 0.f;
    return finished ? raceTime : Time::time() - m_raceStart;
}

void RaceStats::StartClock() {
    m_started = true;
    m_raceStart = m_lapStart = Time::time();
    m_lapVoid = false;
}

int RaceStats::progressPoints() const {
    if (!track) return 0;
    const int n = static_cast<int>(track.Get()->newWaypoints().size());
    // Before the first line crossing of a car on the grid, the end of the lap is behind the line.
    const bool behindLine = !m_halfway && trackIndex > 3 * n / 4;
    return laps * n + trackIndex - (behindLine ? n : 0);
}

float RaceStats::currentLapTime() const {
    if (lapTarget > 0 && !m_started) return 0.f; // still on the grid
    return Time::time() - m_lapStart;
}

void RaceStats::Start() {
    if (!car) car = Ref<carController>(GetComponent<carController>());
    m_lapStart = Time::time();
    // Starting from the real meter keeps the first Update from booking a false drop.
    if (car) m_lastBoost = car->boostAmt;
}

void RaceStats::Update() {
    if (!IsFinite(transform().position()) || !IsFinite(transform().rotation())) ++nonfiniteFrames;
}

// Laps, progress and the figures are taken at the physics step: the same lap times at any frame
// rate.
void RaceStats::FixedUpdate() {
    if (car) {
        topSpeed = std::max(topSpeed, car->currSpeed);
        maxGear = std::max(maxGear, car->gearNum);
        if (car->boostAmt < m_lastBoost) boostUsed += m_lastBoost - car->boostAmt;
        m_lastBoost = car->boostAmt;
    }
    // A reset or a rewind takes away the lap's claim to a best time.
    if (car && car->recoveries() + car->resets() != m_seenRecoveries) {
        m_seenRecoveries = car->recoveries() + car->resets();
        m_lapVoid = true;
    }
    if (rewind && rewind->rewinds() != m_seenRewinds) {
        m_seenRewinds = rewind->rewinds();
        m_lapVoid = true;
    }
    if (!track) return;
    const int n = static_cast<int>(track->newWaypoints().size());
    if (n < 4) return;
    const int prev = trackIndex;
    trackIndex = track->GetPositionOnTrack(gameObject());
    if (offRoadDistance > 0.f) {
        const auto& points = track->newWaypoints();
        Vector3 d = transform().position() - points[static_cast<size_t>(std::clamp(trackIndex, 0, n - 1))];
        d.y = 0.f;
        // The nearest spline point is up to half a segment away along the road: measure across it.
        const Vector3 along = Normalized(points[static_cast<size_t>((trackIndex + 1) % n)] -
                                         points[static_cast<size_t>((trackIndex + n - 1) % n)]);
        const float across = Magnitude(d - along * Dot(d, along));
        m_offRoad = across > offRoadDistance;
        if (m_offRoad && m_started && !finished) offRoadSeconds += Time::deltaTime();
    }
    if (m_placed && trackIndex > n / 3 && trackIndex < 2 * n / 3) m_halfway = true;
    // Over the line (spline point 0) forwards, having been round the far side.
    if (!m_placed) {
        // A car that starts out on the lap (not on the grid) starts its first lap at the line.
        m_placed = true;
        m_flying = trackIndex > n / 8 && trackIndex < n - n / 8;
        m_halfway = false;
    }
    if (m_halfway && prev > 3 * n / 4 && trackIndex < n / 4) {
        const float now = Time::time();
        if (m_flying) {
            m_flying = false;
            m_lapStart = now;
            m_halfway = false;
            return;
        }
        ++laps;
        lapTimes.push_back(now - m_lapStart);
        lapClaims.push_back(!m_lapVoid);
        m_lapVoid = false;
        m_lapStart = now;
        m_halfway = false;
        if (lapTarget > 0 && laps >= lapTarget && m_started && !finished) {
            finished = true;
            raceTime = now - m_raceStart;
        }
    }
}

void RaceStats::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->CompareTag("Drel_obstacle"))
        ++obstacleHits;
    else if (c.gameObject->name == "Barrier")
        ++barrierContacts;
}

} // namespace driving
