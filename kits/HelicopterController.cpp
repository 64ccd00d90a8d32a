#include "kits/HelicopterController.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Rigidbody.h"

namespace kits {

using eng::Input;
using eng::KeyCode;
using eng::Vector3;

namespace {
float Keys(KeyCode plus, KeyCode minus) {
    return (Input::GetKey(plus) ? 1.f : 0.f) - (Input::GetKey(minus) ? 1.f : 0.f);
}
} // namespace

void HelicopterController::Awake() {
    m_body = GetComponent<eng::Rigidbody>();
    m_yaw = transform().eulerAngles().y;
}

void HelicopterController::OnEnable() {
    m_engineOn = true;
    m_yaw = transform().eulerAngles().y;
    m_groundY = transform().position().y;
    if (m_body) m_body->SetUseGravity(false);
}

void HelicopterController::OnDisable() {
    m_engineOn = false;
    // Cleared so that a button held at switch-off does not steer the next flight.
    inputLift = inputPitch = inputRoll = inputYaw = 0.f;
    if (m_body) m_body->SetUseGravity(true);
    if (body) body->transform().SetLocalRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
}

// The order is x lift, y pitch, z roll, w yaw. Each sum is clamped, so a key and a button together
// give no more than full deflection.
eng::Vector4 HelicopterController::Sticks() const {
    auto clamp = [](float v) { return eng::Clamp(v, -1.f, 1.f); };
    // W/S and A/D come through the "Vertical" and "Horizontal" axes, which the on-screen stick
    // answers too.
    return {clamp(Keys(KeyCode::Space, KeyCode::C) + inputLift),
            clamp(Input::GetAxis("Vertical") + inputPitch), clamp(Input::GetAxis("Horizontal") + inputRoll),
            clamp(Keys(KeyCode::E, KeyCode::Q) + inputYaw)};
}

void HelicopterController::FixedUpdate() {
    if (!m_body) return;
    const float dt = eng::Time::deltaTime();
    eng::Vector4 s = Sticks();
    if (transform().position().y < m_groundY + liftOffHeight) s.y = s.z = 0.f; // still on its skids
    m_yaw += s.w * turnSpeed * dt;
    const eng::Quaternion heading = eng::Euler(0.f, m_yaw, 0.f);
    float lift = s.x;
    if (transform().position().y > maxHeight && lift > 0.f) lift = -0.2f;
    const Vector3 want =
        heading * Vector3(s.z * sideSpeed, 0.f, s.y * forwardSpeed) + Vector3(0.f, lift * climbSpeed, 0.f);
    const Vector3 v = m_body->velocity();
    m_body->SetVelocity(eng::Lerp(v, want, eng::Clamp01(response * dt)));
    m_body->SetAngularVelocity(Vector3(0.f));
    m_body->SetRotation(heading);
}

void HelicopterController::Update() {
    const float dt = eng::Time::deltaTime();
    if (rotor) rotor->transform().Rotate(Vector3(0.f, 1.f, 0.f), 1080.f * dt);
    if (body) {
        const eng::Vector4 s = Sticks();
        const eng::Quaternion want = eng::Euler(s.y * maxTilt, 0.f, -s.z * maxTilt);
        body->transform().SetLocalRotation(eng::Slerp(body->transform().localRotation(), want, 4.f * dt));
    }
}

} // namespace kits
