/*
 * Chases the target in the physics step: the flat offset to it gives a distance and a signed
 * angle, which set steer, throttle and brake. A timer notices when the car is stuck and overrides
 * those outputs for a while. With drivesBody set, the same step turns them into a speed and
 * heading for the body.
 */
#include "kits/PoliceCar.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"

namespace kits {

using eng::Vector3;

void PoliceCar::Awake() {
    m_body = GetComponent<eng::Rigidbody>();
}

void PoliceCar::FixedUpdate() {
    const float dt = eng::Time::deltaTime();
    if (!target || !m_body) return;
    Vector3 to = target->transform().position() - transform().position();
    to.y = 0.f;
    const float dist = eng::Magnitude(to);
    if (dist > giveUpDistance) {
        eng::Destroy(gameObject());
        return;
    }
    Vector3 fwd = transform().forward();
    fwd.y = 0.f;
    fwd = eng::Normalized(fwd);
    const float angle = eng::SignedAngle(fwd, to, eng::vec::up);
    // Full lock comes at 35 degrees off course; 14 degrees gives 0.4.
    steer = eng::Clamp(angle / 35.f, -1.f, 1.f);
    const bool close = dist < brakeDistance;
    throttle = close ? 0.f : 1.f;
    brake = close ? 1.f : 0.f;
    // Stuck against something while far from the target: back out, steering the other way.
    const float groundSpeed = eng::Magnitude(Vector3(m_body->velocity().x, 0.f, m_body->velocity().z));
    // Uses the body's real speed, since m_speed can keep rising against a wall. The timer stays at
    // zero during the override, so that cannot retrigger itself.
    m_slow = (!close && groundSpeed < 1.f && m_reverse <= 0.f) ? m_slow + dt : 0.f;
    if (m_slow > stuckSeconds) {
        m_reverse = reverseSeconds;
        m_slow = 0.f;
    }
    if (m_reverse > 0.f) {
        m_reverse -= dt;
        steer = -steer;
        throttle = 0.f;
        brake = 1.f;
    }
    if (!drivesBody) return;

    // A target behind the car halves the wanted speed, 13 to 6.5 m/s, for a tighter turn.
    const float wantSpeed = throttle * topSpeed * (std::abs(angle) > 90.f ? 0.5f : 1.f);
    m_speed = m_speed < wantSpeed
                  ? std::min(wantSpeed, m_speed + acceleration * dt)
                  : std::max(0.f, m_speed - (brake > 0.f ? brakeDeceleration : acceleration) * dt);
    // Turning is weak at rest, 0.3 * 80 = 24 degrees per second, and full from 4.2 m/s.
    const float grip = eng::Clamp01(0.3f + m_speed / 6.f);
    const float yaw = transform().eulerAngles().y + steer * turnRate * grip * dt;
    const eng::Quaternion heading = eng::Euler(0.f, yaw, 0.f);
    m_body->SetRotation(heading);
    m_body->SetAngularVelocity(Vector3(0.f));
    const Vector3 v = m_body->velocity();
    const Vector3 flat = heading * Vector3(0.f, 0.f, m_speed);
    // The vertical speed is kept, so the car can still fall.
    m_body->SetVelocity(Vector3(flat.x, v.y, flat.z));
}

void PoliceCar::Update() {
    m_blink += eng::Time::deltaTime();
    const bool red = std::fmod(m_blink, 0.5f) < 0.25f;
    if (sirenRed) sirenRed->SetActive(red);
    if (sirenBlue) sirenBlue->SetActive(!red);
}

} // namespace kits
