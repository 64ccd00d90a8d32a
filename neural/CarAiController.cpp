#include "neural/CarAiController.h"

#include <algorithm>
#include <cmath>

#include "driving/InputManager.h"
#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "neural/DataRecorder.h"
#include "neural/NeuralBrain.h"

namespace neural {

using namespace eng;

void CarAiController::Awake() {
    m_input = Ref<driving::InputManager>(GetComponent<driving::InputManager>());
    m_car = Ref<driving::carController>(GetComponent<driving::carController>());
    m_rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    m_recorder = Ref<DataRecorder>(GetComponent<DataRecorder>());
    m_brain = Ref<NeuralBrain>(GetComponent<NeuralBrain>());
    if (track) m_trackBuilder = Ref<driving::TrackBuilder>(track->GetComponent<driving::TrackBuilder>());
}

void CarAiController::SetParameters() {
    // Without a target the measurements keep their previous values.
    if (!target) return;
    const Transform& t = transform();
    Vector3 v = t.InverseTransformPoint(target->transform().position());
    // Zero is straight ahead. A target at local x = 1, z = 1 gives 45 degrees.
    angleToTarget = std::atan2(v.x, v.z) * kRad2Deg;
    distanceToTarget = Distance(t.position(), target->transform().position());
    if (!m_trackBuilder || !track) return;
    const int children = track->transform().childCount();
    if (children == 0) return;
    const int a = m_trackBuilder->GetPositionOnTrack(gameObject());
    // At least 1, as it divides below.
    const int div = std::max(1, m_trackBuilder->divisions);
    // Looks ahead and wraps round the track: position 50 with 10 divisions gives 80 / 10 + 2 = 10,
    // which is child 2 of 8.
    const int index = ((a + 30) / div + 2) % children;
    const Transform& corner = track->transform().GetChild(index)->gameObject().transform();
    Vector3 f = t.forward(), c = corner.forward();
    // Height is dropped so that slopes do not count as cornering.
    f.y = 0.f;
    c.y = 0.f;
    cornerAngle = SqrMagnitude(f) > 0.f && SqrMagnitude(c) > 0.f ? Angle(f, c) : 0.f;
    Vector3 offset = corner.position() - t.position();
    distanceToCorner = Magnitude(offset);
    // The offset is not normalised, so this is speed along it times distance. The squared distance
    // in factor cancels that: 30 degrees at speed 10, 20 away, gives 30 * 200 / 400 = 15.
    velocityToCorner = m_rb ? std::fabs(Dot(m_rb->velocity(), offset)) : 0.f;
    factor =
        distanceToCorner > 0.f ? cornerAngle * velocityToCorner / (distanceToCorner * distanceToCorner) : 0.f;
}

void CarAiController::SetSteerInput() {
    if (control != followTarget) return;
    double p = 0.0;
    if (m_recorder && m_brain) p = m_brain->Predict(m_recorder->hValues())[0];
    steerOverride = static_cast<float>(p);
    const float sign = m_car && m_car->currSpeed < 0.f ? -1.f : 1.f;
    float s = obstacleAvoidanceSteerWeight * steerOverride + angleToTarget * steerSensitivity * sign;
    steer = std::isfinite(s) ? Clamp(s, -1.f, 1.f) : 0.f;
}

void CarAiController::SplitCommand(float c, float& throttle, float& brake) {
    throttle = 0.f;
    brake = 0.f;
    // NaN would fail each comparison below anyway; both outputs stay zero. Brake is negative, so
    // -0.4 gives brake -0.4 and no throttle.
    if (std::isnan(c)) return;
    if (c < -1.f)
        brake = -1.f;
    else if (c > 1.f)
        throttle = 1.f;
    else if (c > 0.f)
        throttle = c;
    else if (c < 0.f)
        brake = c;
}

void CarAiController::SetThrottleBrakeInput() {
    const float density = m_recorder ? m_recorder->avgObstacleDensity : 0.f;
    const float speed = m_car ? m_car->currSpeed : 0.f;
    brakeOverride = obstacleAvoidanceBrakeWeight * density * speed;
    // A target on the car makes the near-target term infinite: full braking, as it should.
    const float nearTerm = distanceToTarget > 0.f ? 1.f / distanceToTarget : INFINITY;
    // With the defaults, a target 4 away on a straight with no obstacles gives 1 - 0.25 = 0.75
    // throttle.
    const float c = throttleOffset - brakeSensitivty * (factor + nearTerm) - brakeOverride;
    SplitCommand(c, throttle, brake);
}

void CarAiController::AvoidOtherCars() {
    if (carAvoidRange <= 0.f || !m_rb) return;
    constexpr float kLane = 3.5f;      // metres either side of the car's line
    constexpr float kStanding = 3.f;   // m/s: a car this slow is passed, not followed
    constexpr float kClearance = 3.6f; // metres between the centres when passing a standing car
    const Transform& t = transform();
    float push = 0.f;
    bool closing = false, braking = false;
    float passAngle = 0.f, passDistance = carAvoidRange;
    for (driving::carController* other : FindObjectsOfType<driving::carController>()) {
        if (other == m_car.Get()) continue;
        const Vector3 local = t.InverseTransformPoint(other->transform().position());
        Rigidbody* body = other->body();
        const bool standing = body && Magnitude(body->velocity()) < kStanding;
        // A standing car is aimed past from further out, a car's width beside it, and until the
        // car is alongside it: a slight nudge would bring the driver back onto it.
        if (standing && local.z > 0.f && local.z < passDistance && std::fabs(local.x) < kClearance + 1.f) {
            float side = local.x >= 0.f ? -1.f : 1.f; // the side the car already leans to
            if (m_trackBuilder) {
                const auto& line = m_trackBuilder->newWaypoints();
                const int at = m_trackBuilder->GetPositionOnTrack(other->gameObject());
                if (at >= 0 && at < static_cast<int>(line.size())) {
                    // The wider side of the road: away from the centre line's side it stands on.
                    const float offCentre =
                        Dot(other->transform().position() - line[static_cast<size_t>(at)], t.right());
                    if (std::fabs(offCentre) > 1.f) side = offCentre > 0.f ? -1.f : 1.f;
                }
            }
            const Vector3 aim =
                t.InverseTransformPoint(other->transform().position() + t.right() * (side * kClearance));
            passAngle = std::atan2(aim.x, std::max(aim.z, 1.f)) * kRad2Deg;
            passDistance = local.z;
            continue;
        }
        if (local.z <= 0.f || local.z > carAvoidRange || std::fabs(local.x) > kLane) continue;
        const float near = 1.f - local.z / carAvoidRange;
        const float away = local.x >= 0.f ? -1.f : 1.f;
        push += away * carAvoidSteer * near * (1.f - std::fabs(local.x) / kLane);
        const float closingSpeed = body ? Dot(m_rb->velocity() - body->velocity(), t.forward()) : 0.f;
        if (local.z < 0.5f * carAvoidRange && closingSpeed > 2.f) closing = true;
        // Fast onto one that is nearly still in the lane: brake as well.
        if (local.z < 0.4f * carAvoidRange && closingSpeed > 12.f && std::fabs(local.x) < 2.5f)
            braking = true;
    }
    if (passDistance < carAvoidRange) {
        // Round the standing car: steer for the point beside it, a little slower.
        steer = Clamp(passAngle * steerSensitivity * 2.f, -1.f, 1.f);
        throttle = std::min(throttle, 0.6f);
    }
    steer = Clamp(steer + push, -1.f, 1.f);
    if (closing) {
        throttle = std::min(throttle, 0.3f);
    }
    if (braking) {
        throttle = 0.f;
        brake = std::min(brake, -0.7f);
    }
}

void CarAiController::FixedUpdate() {
    SetParameters();
    // The sensor fan, cast once a step: the brain steers by what it sees, the brake by its density.
    if (m_recorder) m_recorder->StoreCurrentScenario();
    SetSteerInput();
    SetThrottleBrakeInput();
    AvoidOtherCars();
    if (!m_input) return;
    m_input->forward = throttle;
    m_input->backward = brake;
    m_input->Horizontal = steer;
}

} // namespace neural
