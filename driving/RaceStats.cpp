/*
 * Collects lap times, extremes and contact counts for one car. Update samples the car and its
 * nearest spline point every frame, and the step from the previous index to the new one shows when
 * the line was crossed. A lap counts only after the middle third of the spline has been visited.
 */
#include "driving/RaceStats.h"

#include <algorithm>
#include <cmath>

#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace driving {

using namespace eng;

float RaceStats::bestLap() const {
    return lapTimes.empty() ? 0.f : *std::min_element(lapTimes.begin(), lapTimes.end());
}

float RaceStats::currentLapTime() const {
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
    if (car) {
        topSpeed = std::max(topSpeed, car->currSpeed);
        maxGear = std::max(maxGear, car->gearNum);
        // Only drops add up: 100, 90, 95, 85 counts as 20 used, since the refill just moves the
        // reference.
        if (car->boostAmt < m_lastBoost) boostUsed += m_lastBoost - car->boostAmt;
        m_lastBoost = car->boostAmt;
    }
    if (!track) return;
    const int n = static_cast<int>(track->newWaypoints().size());
    if (n < 4) return;
    const int prev = trackIndex;
    trackIndex = track->GetPositionOnTrack(gameObject());
    if (m_placed && trackIndex > n / 3 && trackIndex < 2 * n / 3) m_halfway = true;
    // Over the line (spline point 0) forwards, having been round the far side.
    if (!m_placed) {
        // A car that starts out on the lap (not on the grid) starts its first lap at the line.
        m_placed = true;
        m_flying = trackIndex > n / 8 && trackIndex < n - n / 8;
        m_halfway = false;
    }
    // With 80 points this is a step from above 60 to below 20, so driving backwards over the line
    // does not match. Needing m_halfway stops a car that rocks across the line from scoring laps.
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
        m_lapStart = now;
        // Cleared so that the next lap must go round the far side again.
        m_halfway = false;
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
