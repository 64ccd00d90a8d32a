#include "driving/Track.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driving/RaceStats.h"
#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/render/DebugDraw.h"

namespace driving {

using namespace eng;

Vector3 TrackBuilder::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                 float t) {
    // For evenly spaced values 0, 1, 2, 3 and t = 0.5 the square and cube terms cancel, leaving
    // 0.5 * (2 + 1) = 1.5, midway between p1 and p2.
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (t * t) +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * (t * t * t));
}

void TrackBuilder::Start() {
    Build();
}

void TrackBuilder::Build() {
    m_built = true;
    m_controls.clear();
    Transform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i)
        m_controls.emplace_back(&t.GetChild(reverseTrack ? n - 1 - i : i)->gameObject());
    const int div = Clamp(divisions, 1, 100);
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(div);
    // Existing storage is kept when the count is unchanged; the two arrays must stay equally long
    // because the nearest-point scan writes one while indexing the other.
    if (m_points.size() != count) {
        m_points.assign(count, vec::zero);
        distances.assign(count, 0.f);
    }
    if (n == 0) return;
    // The modulo closes the loop. Segment s runs from control s + 1 to s + 2, so with 4 controls
    // point 0 lies on control 1 and the last segment runs from control 0 to control 1.
    auto at = [&](int i) { return m_controls[static_cast<size_t>(i % n)]->transform().position(); };
    for (int s = 0; s < n; ++s) {
        Vector3 p0 = at(s), p1 = at(s + 1), p2 = at(s + 2), p3 = at(s + 3);
        float u = 0.f;
        for (int k = 0; k < div; ++k) {
            m_points[static_cast<size_t>(s * div + k)] = CatmullRom(p0, p1, p2, p3, u);
            // With 4 divisions u takes 0, 0.25, 0.5 and 0.75; the segment's end is left to the
            // next segment, so no point is stored twice.
            u += 1.f / static_cast<float>(div);
        }
    }
}

const std::vector<Vector3>& TrackBuilder::newWaypoints() {
    if (!m_built) Build();
    return m_points;
}

const std::vector<Ref<GameObject>>& TrackBuilder::controlPoints() {
    if (!m_built) Build();
    return m_controls;
}

int TrackBuilder::GetPositionOnTrack(const GameObject& car) {
    const auto& pts = newWaypoints();
    const Vector3 p = car.transform().position();
    float best = std::numeric_limits<float>::max();
    int index = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        float d = Distance(pts[i], p);
        distances[i] = d;
        // The strict comparison keeps the lower index on a tie. An empty track also yields 0, so
        // callers must check for points before indexing.
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    carPositionIndex = index;
    return index;
}

float TrackBuilder::GetTrackProgress(const GameObject& car) {
    const auto& pts = newWaypoints();
    if (pts.empty()) return 0.f;
    return static_cast<float>(GetPositionOnTrack(car)) / static_cast<float>(pts.size()) * 100.f;
}

void TrackBuilder::Update() {
    if (!showLine && !showPoints) return;
    const auto& pts = newWaypoints();
    for (size_t i = 0; showLine && i < pts.size(); ++i)
        DebugDraw::Line(pts[i], pts[(i + 1) % pts.size()], lineColor);
    for (size_t i = 0; showPoints && i < pts.size(); ++i)
        DebugDraw::WireSphere(pts[i], 0.05f, pointColor);
}

void CircuitFollowScript::FixedUpdate() {
    if (!car || !trackBuilder) return;
    const auto& pts = trackBuilder->newWaypoints();
    if (pts.empty()) return;
    const int a = trackBuilder->GetPositionOnTrack(car->gameObject());
    carPositionIndex = a;
    const int m = static_cast<int>(pts.size());
    const float ratio = car->topSpeed != 0.f ? car->currSpeed / car->topSpeed : 0.f;
    // With the defaults at top speed the factor 0.05 is raised to 1, so the target lies 4 points
    // past the car's nearest one.
    const float f = offset * Clamp(speedFactor * ratio, 1.f, 10.f) + static_cast<float>(a);
    auto wrap = [m](float v) {
        long i = std::isfinite(v) ? static_cast<long>(v) : 0;
        // The remainder keeps the sign of its left side, so negatives need m added; with 200
        // points, 202 becomes 2 and -1 becomes 199.
        long r = i % m;
        return static_cast<int>(r < 0 ? r + m : r);
    };
    finalIndex = wrap(f);
    finalPosition = pts[static_cast<size_t>(finalIndex)];
    const Vector3 next = pts[static_cast<size_t>(wrap(f + 1.f))];
    const float gap = Distance(transform().position(), car->transform().position());
    // The step grows as the car closes in, which keeps the target ahead: at speed 100 and a gap of
    // 2 the defaults give 5 + 0.5 metres.
    const float step = Clamp(speedFactor * car->currSpeed + distanceFactor * (1.f / gap), minSpeed, maxSpeed);
    transform().SetPosition(MoveTowards(transform().position(), finalPosition, step));
    if (SqrMagnitude(next - transform().position()) > 1e-8f) transform().LookAt(next);
}

bool ObstacleGenerator::isBehind(const Vector3& pos) const {
    if (!car) return false;
    const Vector3 f = car->transform().forward();
    const Vector3 to = pos - car->transform().position();
    if (SqrMagnitude(f) < 1e-12f || SqrMagnitude(to) < 1e-12f) return false;
    return Angle(f, to) > 70.f;
}

Vector3 ObstacleGenerator::GetRandomPos() {
    const Transform& t = car->transform();
    const float g = car->currSpeed * speedBasedSpawnFrequency + 1.f;
    const Vector3 base = t.position() + t.forward() * spawnDistance * g;
    // This remembers the right edge of the spawn band, not the random spot, so the next spawn's
    // timing does not depend on the random draw.
    prevSpawnPoint = base + t.right() * spawnRandomness;
    const float r = Random::Range(-spawnRandomness, spawnRandomness);
    return base + t.right() * r;
}

void ObstacleGenerator::Start() {
    if (car) prevSpawnPoint = car->transform().position();
}

void ObstacleGenerator::FixedUpdate() {
    if (!spawning || !car || !obstacle || spawnFrameTrigger < 1.f) return;
    // Every spawnFrameTrigger frames at 60 frames a second, counted in physics steps so the
    // obstacles fall in the same places at any frame rate.
    m_waited += Time::deltaTime();
    if (m_waited < spawnFrameTrigger / 60.f) return;
    m_waited = 0.f;
    if (!isBehind(prevSpawnPoint)) return;
    for (int i = 0; i < spawnAmount; ++i) {
        Vector3 p = GetRandomPos();
        Instantiate(obstacle, p, car->transform().rotation());
        ++spawned;
    }
}

void ObstacleDestroy::Start() {
    m_car = Ref<carController>(FindObjectOfType<carController>());
    // On a circuit: which spline point each car has to pass before the obstacle is behind it.
    for (RaceStats* stats : FindObjectsOfType<RaceStats>()) {
        if (!stats->track) continue;
        TrackBuilder& track = *stats->track.Get();
        const int n = static_cast<int>(track.newWaypoints().size());
        if (n < 4) continue;
        const int at = track.GetPositionOnTrack(gameObject());
        const int from = stats->progressPoints();
        const int ahead = ((at - from) % n + n) % n;
        // Nearer behind the car than ahead of it: already passed.
        if (ahead > n / 2) continue;
        m_passes.push_back({Ref<RaceStats>(stats), from + ahead + kPassMargin});
        m_tracked = true;
    }
    if (!m_passes.empty()) return;
    m_tracked = m_tracked || !FindObjectsOfType<RaceStats>().empty();
}

// The obstacle leaves the physics world at the step it goes, not at the end of the frame, so the
// steps that follow are the same at any frame rate.
void ObstacleDestroy::Remove() {
    gameObject().SetActive(false);
    Destroy(gameObject());
}

void ObstacleDestroy::FixedUpdate() {
    if (transform().position().y < -10.f) { // knocked off the world
        Remove();
        return;
    }
    if (m_tracked) {
        const bool passedByAll = std::all_of(m_passes.begin(), m_passes.end(), [](const Pass& p) {
            return !p.stats || p.stats->progressPoints() > p.point;
        });
        if (passedByAll) Remove();
        return;
    }
    if (!m_car) return;
    const Transform& c = m_car->transform();
    const Vector3 to = transform().position() - c.position();
    if (Angle(c.forward(), to) > 90.f && Magnitude(to) > 100.f) Remove();
}

void TrackMarker::Update() {
    if (!buildMarkers || marked || !track || !markerObject) return;
    for (const Vector3& p : track->newWaypoints())
        Instantiate(markerObject, p, kIdentity);
    // Setting the latch makes this a one-time job; a request made while the track or prefab is
    // unset stays pending.
    marked = true;
    buildMarkers = false;
}

} // namespace driving
