/*
 * Evaluates the tyre slip curve, registers the wheel with the physics world and reports the
 * wheel's last stored ground hit and pose. Awake adds the wheel to the world and OnDestroy removes
 * it, while enabling or disabling only announces a change. No forces are computed here: the
 * getters read compression, spin and hit state kept between steps. Disabling clears the hit, so
 * GetGroundHit then returns false.
 */
#include "engine_interface/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "engine_interface/physics/internal/PhysicsGuard.h"
#include "engine_interface/physics/internal/PhysicsWorld.h"

namespace eng {

float WheelFrictionCurve::Evaluate(float slip) const {
    if (!std::isfinite(slip) || !std::isfinite(extremumSlip) || !std::isfinite(extremumValue) ||
        !std::isfinite(asymptoteSlip) || !std::isfinite(asymptoteValue) || !std::isfinite(stiffness))
        return 0.f;
    float s = std::fabs(slip);
    // These floors keep both divisions below away from zero: with asS equal to exS the middle
    // branch is never entered. With the default curve, slip 0.2 gives t = 0.5 and 0.75, and slip
    // 0.6 gives u = 0.5 and again 0.75.
    float exS = std::max(extremumSlip, 1e-6f);
    float asS = std::max(asymptoteSlip, exS);
    float value;
    if (s <= exS) {
        float t = s / exS;
        value = extremumValue * t * (2.f - t); // rises from 0, flat at the extremum
    } else if (s < asS) {
        float u = (s - exS) / (asS - exS);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.f - 2.f * u);
    } else {
        value = asymptoteValue;
    }
    value *= stiffness;
    return slip < 0.f ? -value : value;
}

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

void WheelCollider::Awake() {
    PhysicsSystem::Get().world().AddWheel(*this);
}

void WheelCollider::OnEnable() {
    if (auto* sys = PhysicsSystem::Find()) sys->world().WheelsChanged();
}

void WheelCollider::OnDisable() {
    m_grounded = false;
    m_hit = WheelHit{};
    if (auto* sys = PhysicsSystem::Find()) sys->world().WheelsChanged();
}

void WheelCollider::OnDestroy() {
    if (auto* sys = PhysicsSystem::Find()) sys->world().RemoveWheel(*this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!m_grounded) return false;
    hit = m_hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Rigidbody* rb = attachedRigidbody();
    Quaternion frame = rb ? rb->transform().rotation() : transform().rotation();
    Vector3 up = frame * vec::up;
    float travel = std::max(0.f, suspensionDistance);
    // With 0.3 m of travel and 0.1 m of compression the centre hangs 0.2 m below its mount. In the
    // rotation below, spin applies first, then steer, then the object's own rotation.
    position = transform().TransformPoint(center) - up * (travel - m_compression);
    rotation = transform().rotation() * AngleAxis(steerAngle, vec::up) * AngleAxis(m_spinDegrees, vec::right);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    if (!std::isfinite(speedThreshold) || stepsBelowThreshold < 1 || stepsAboveThreshold < 1) {
        phys::Refuse("vehicle sub-steps below 1 or a non-finite speed threshold", this);
        return;
    }
    m_substepThreshold = speedThreshold;
    m_substepsBelow = std::min(stepsBelowThreshold, 64);
    m_substepsAbove = std::min(stepsAboveThreshold, 64);
    m_substepsSet = true;
}

} // namespace eng
