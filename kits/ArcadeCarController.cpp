/*
 * Turns the driver's four inputs into steering angles, motor and brake torques and a downforce on
 * the body. Awake has to find the Rigidbody first: without one, Drive still stores its inputs and
 * counts the call but moves nothing, and speed() reads 0. LateUpdate copies each wheel's simulated
 * pose onto its visible model.
 */
#include "kits/ArcadeCarController.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Transform.h"

namespace kits {

using namespace eng;

namespace {
float Sane(float v, float lo, float hi) {
    // Tested first because both comparisons below are false for NaN, which would then pass
    // straight through.
    if (std::isnan(v)) return 0.f;
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

void ArcadeCarController::Awake() {
    m_rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

float ArcadeCarController::speed() const {
    if (!m_rb) return 0.f;
    return Dot(transform().forward(), m_rb->velocity());
}

void ArcadeCarController::Drive(float steering, float accelerator, float footBrake, float handbrake) {
    ++m_calls;
    m_steer = Sane(steering, -1.f, 1.f);
    m_accel = Sane(accelerator, 0.f, 1.f);
    m_brake = -Sane(footBrake, -1.f, 0.f); // 0..1
    m_handbrake = Sane(handbrake, 0.f, 1.f);
    if (!m_rb) return;

    const float v = speed();
    // The floor of 1 avoids dividing by a zero topSpeed. With the defaults, 20 m/s gives a share
    // of 0.5 and a full-lock angle of 25 - 17 * 0.5 = 16.5 degrees.
    const float speedShare = Clamp01(std::fabs(v) / std::max(1.f, topSpeed));
    const float steerAngle = m_steer * (maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare);
    for (int i = 0; i < 2; ++i)
        if (wheels[i]) wheels[i]->steerAngle = steerAngle;

    // Braking while rolling forward; at a crawl the brake pedal reverses.
    float drive = 0.f, brake = 0.f;
    // With both pedals held the accelerator wins and the foot brake is ignored.
    if (m_accel > 0.f) {
        drive = v < topSpeed ? m_accel * fullTorque : 0.f;
        if (v < -0.5f) brake = brakeTorque; // accelerating out of a reverse stops it first
    } else if (m_brake > 0.f) {
        if (v > 1.f)
            brake = m_brake * brakeTorque;
        else
            drive = v > -reverseTopSpeed ? -m_brake * reverseTorque : 0.f;
    }
    for (int i = 0; i < 4; ++i) {
        if (!wheels[i]) continue;
        // Only the rear pair is driven, each wheel taking half: 2600 in all is 1300 per wheel.
        wheels[i]->motorTorque = i >= 2 ? drive * 0.5f : 0.f;
        float b = brake;
        // The stronger brake counts, not the sum: 4000 from the foot and 8000 from the hand gives
        // 8000.
        if (i >= 2 && m_handbrake > 0.f) b = std::max(b, m_handbrake * handbrakeTorque);
        wheels[i]->brakeTorque = b;
    }
    m_rb->AddForce(-transform().up() * (downforce * std::fabs(v)));
}

void ArcadeCarController::LateUpdate() {
    for (int i = 0; i < 4; ++i) {
        if (!wheels[i] || !wheelModels[i]) continue;
        Vector3 p;
        Quaternion q;
        wheels[i]->GetWorldPose(p, q);
        wheelModels[i]->transform().SetPositionAndRotation(p, q);
    }
}

} // namespace kits
