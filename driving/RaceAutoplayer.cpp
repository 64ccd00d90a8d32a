#include "driving/RaceAutoplayer.h"

#include <algorithm>
#include <cmath>

#include "driving/InputManager.h"
#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Physics.h"

namespace driving {

using namespace eng;

void RaceAutoplayer::Start() {
    if (!car) return;
    m_input = Ref<InputManager>(car->input());
    // Without this the manager's own Update would overwrite the values written here with keyboard
    // or tilt input.
    if (m_input) m_input->_playerType = bot;
    Plan();
}

void RaceAutoplayer::Plan() {
    if (!track) return;
    const auto& p = track->newWaypoints();
    const size_t n = p.size();
    m_speedLimit.assign(n, topSpeedMs);
    m_arc.assign(n, 0.f);
    if (n < 3) return;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = p[(i + n - 1) % n];
        const Vector3& b = p[i];
        const Vector3& c = p[(i + 1) % n];
        m_arc[i] = Distance(b, c);
        // Curvature from the circle through three neighbours: 2 sin(angle at b) / |a - c|.
        float turn = Angle(b - a, c - b) * kDeg2Rad;
        float chord = Distance(a, c);
        float kappa = chord > 1e-3f ? 2.f * std::sin(turn) / chord : 0.f;
        // Cornering at speed v needs v^2 * kappa of grip, so with a grip of 30 a 10 m radius
        // (kappa 0.1) allows about 17.3 m/s. Nearly straight points keep the top speed.
        if (kappa > 1e-5f) m_speedLimit[i] = std::min(topSpeedMs, std::sqrt(lateralGrip / kappa));
    }
    // Brake in time: going backwards round the loop twice, no point may need more deceleration.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = n; k-- > 0;) {
            // The last point looks at point 0, which the first pass has not yet lowered for
            // braking; the second pass carries such limits across the seam.
            size_t next = (k + 1) % n;
            // From v^2 = u^2 + 2as: if the next point allows 20 m/s, lies 10 m on and braking is 7
            // m/s^2, this one allows about 23.2 m/s.
            float v = std::sqrt(m_speedLimit[next] * m_speedLimit[next] + 2.f * brakingDecel * m_arc[k]);
            m_speedLimit[k] = std::min(m_speedLimit[k], v);
        }
}

float RaceAutoplayer::LookForObstacles(const Vector3& pathPoint, const Vector3& pathDir) {
    const Transform& t = car->transform();
    const Vector3 origin = t.position() + Vector3(0.f, 0.6f, 0.f) + t.forward() * 2.2f;
    const Vector3 side = Normalized(Cross(vec::up, pathDir));
    float nearest = rayRange + 1.f;
    Vector3 seen{0.f};
    for (int a = -30; a <= 30; a += 10) {
        Vector3 dir = AngleAxis(static_cast<float>(a), vec::up) * t.forward();
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, rayRange)) continue;
        GameObject* o = hit.gameObject();
        if (!o) continue;
        // Obstacles, and the other cars of the race (slower ones are passed the same way).
        carController* other = o->GetComponentInParent<carController>();
        const bool isCar = other && other != car.Get();
        if (!o->CompareTag("Drel_obstacle") && !isCar) continue;
        if (isCar && hit.distance > carRange) continue;
        if (hit.distance < nearest) {
            nearest = hit.distance;
            seen = isCar ? other->transform().position() : o->transform().position();
        }
    }
    if (nearest > rayRange) return 0.f;
    ++m_seen;
    // Pass on whichever side stays on the road, the one nearer the car's line when both do.
    const float obstacle = Dot(seen - pathPoint, side);
    const float carLine = Dot(t.position() - pathPoint, side);
    const float clearance = 3.6f;
    float best = 0.f, bestCost = 1e9f;
    for (float c : {obstacle - clearance, obstacle + clearance}) {
        float cost = std::fabs(c - carLine) + (std::fabs(c) > roadHalfWidth ? 100.f : 0.f);
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return Clamp(best, -roadHalfWidth, roadHalfWidth);
}

int RaceAutoplayer::NearestObstacleSide() const {
    const Transform& t = car->transform();
    float nearest = keyViewRange;
    int side = 0;
    for (GameObject* o : FindGameObjectsWithTag("Drel_obstacle")) {
        const Vector3 local = t.InverseTransformPoint(o->transform().position());
        const float d = std::sqrt(local.x * local.x + local.z * local.z);
        if (local.z <= 0.f || d >= nearest) continue;
        if (std::fabs(std::atan2(local.x, local.z)) * kRad2Deg > keyViewAngle) continue;
        nearest = d;
        side = local.x < 0.f ? -1 : 1;
    }
    return side;
}

void RaceAutoplayer::FixedUpdate() {
    if (!car || !track || !m_input) return;
    const auto& p = track->newWaypoints();
    const size_t n = p.size();
    if (n < 3 || m_speedLimit.size() != n) return;
    const Transform& t = car->transform();
    const float v = std::max(0.f, car->currSpeed / car->speedMultiplier); // m/s
    const size_t here = static_cast<size_t>(track->GetPositionOnTrack(car->gameObject()));

    // The aim: a point on the spline a speed-dependent distance ahead of the nearest point.
    const float lookAhead = Clamp(7.f + 0.45f * v, 8.f, 30.f);
    size_t k = here;
    float run = 0.f;
    while (run < lookAhead && k < here + n) {
        run += m_arc[k % n];
        ++k;
    }
    Vector3 aim = p[k % n];
    const Vector3 pathDir = Normalized(p[k % n] - p[here]);

    float shift = LookForObstacles(p[here], pathDir);
    if (shift != 0.f) {
        m_avoid = shift;
        m_avoidHold = 0.8f;
    } else if ((m_avoidHold -= Time::deltaTime()) <= 0.f) {
        m_avoid = MoveTowards(m_avoid, 0.f, 4.f * Time::deltaTime());
    }
    aim += Normalized(Cross(vec::up, pathDir)) * m_avoid;

    // Pure pursuit: the steer angle of the arc through the aim point.
    Vector3 local = t.InverseTransformPoint(aim);
    float dist2 = local.x * local.x + local.z * local.z;
    float curvature = dist2 > 1e-4f ? 2.f * local.x / dist2 : 0.f;
    float steerDeg = std::atan(curvature * wheelBase) * kRad2Deg;
    float r = car->topSpeed != 0.f ? car->currSpeed / car->topSpeed : 0.f;
    float maxSteer = std::max(5.f, car->maxSteerAngle - r * car->steerAngleLimitingFactor);
    float steer = Clamp(steerDeg / maxSteer, -1.f, 1.f);

    // Speed plan: the slowest limit over the braking distance ahead.
    float planned = m_speedLimit[here];
    for (size_t j = 1; j < 12; ++j)
        planned = std::min(planned, m_speedLimit[(here + j) % n] + 1.5f * static_cast<float>(j));
    if (m_avoid != 0.f) planned = std::min(planned, avoidSpeed);
    m_planned = planned;
    float fwd = 0.f, back = 0.f;
    const float gap = planned - v;
    if (gap > 0.f)
        fwd = Clamp(0.35f + gap * 0.25f, 0.f, 1.f);
    else if (gap < -1.5f)
        back = -Clamp(-gap * 0.2f, 0.f, 1.f);
    if (car->currSpeed < 1.f && back < 0.f) back = 0.f;
    // Stuck against something: back out for a moment with the wheels turned the other way.
    if (m_reverseLeft > 0.f) {
        m_reverseLeft -= Time::deltaTime();
        fwd = 0.f;
        back = -1.f;
        steer = -steer;
    } else if (fwd > 0.f && std::fabs(car->currSpeed) < 2.f) {
        if ((m_stuckFor += Time::deltaTime()) > 1.5f) {
            m_stuckFor = 0.f;
            m_reverseLeft = 1.6f;
            ++m_unsticks;
        }
    } else {
        m_stuckFor = 0.f;
    }

    if (steerByKeys) {
        // The keys say when a recording takes the frame: round an obstacle, every steer away from
        // it (even a small one), never the turn back; on an open road, the clear turns.
        const int obstacleSide = NearestObstacleSide();
        const float keyFrom = obstacleSide != 0 ? 0.04f : 0.5f;
        const bool left = steer < -keyFrom && obstacleSide >= 0;
        const bool right = steer > keyFrom && obstacleSide <= 0;
        InputState& in = Engine::Current().input();
        if (left != m_keyLeft) in.KeyEvent(KeyCode::A, left);
        if (right != m_keyRight) in.KeyEvent(KeyCode::D, right);
        m_keyLeft = left;
        m_keyRight = right;
    }
    m_input->Horizontal = steer;
    m_input->forward = fwd;
    m_input->backward = back;

    // Boost on a long straight at speed.
    bool boost = useBoost && car->currSpeed > 50.f && std::fabs(steer) < 0.15f &&
                 planned >= topSpeedMs - 0.5f && car->boostAmt > 0.f;
    m_input->boost = boost;
}

} // namespace driving
