#include "water/WaterBoat.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/input/Input.h"
#include "kits/WaterPhysics.h"

namespace water {

using eng::Vector3;

namespace {
constexpr float kMotorYaw = 30.f; // degrees the motor turns at full steer
} // namespace

void WaterBoat::Awake() {
    for (eng::Transform* child : transform().children()) {
        if (auto* p = child->gameObject().GetComponent<eng::ParticleSystem>()) {
            WakeParticles.Reset(p);
            break;
        }
    }
    Body.Reset(GetComponent<eng::Rigidbody>());
    if (Motor) StartRotation = Motor->transform().localRotation();
    MainCamera.Reset(eng::Camera::main());
}

Vector3 WaterBoat::KeelTurn(const Vector3& v, const Vector3& fwd, float drag) {
    // Only a sideways slip one way round (the y of fwd x v negative) is turned onto the bow.
    const float onSide = (fwd.z * v.x - fwd.x * v.z) < 0.f ? 1.f : 0.f;
    const Vector3 target = fwd * onSide;
    const float lengths = eng::Magnitude(v) * eng::Magnitude(target);
    float theta = 0.f;
    if (lengths >= 1e-15f) {
        const float cosine = std::clamp(eng::Dot(v, target) / lengths, -1.f, 1.f);
        theta = std::acos(cosine) * eng::kRad2Deg;
        if (eng::Dot(eng::Cross(v, target), eng::vec::up) < 0.f) theta = -theta;
    }
    return eng::AngleAxis(theta * drag, eng::vec::up) * v;
}

void WaterBoat::FixedUpdate() {
    if (!Body) return;
    const bool left = eng::Input::GetKey(eng::KeyCode::A);
    const bool right = eng::Input::GetKey(eng::KeyCode::D);
    const bool ahead = eng::Input::GetKey(eng::KeyCode::W);
    const bool astern = eng::Input::GetKey(eng::KeyCode::S);
    eng::Transform& t = transform();

    // 1-2. Steering: a side force at the motor (D wins when both are held).
    const float steer = right ? -1.f : left ? 1.f : 0.f;
    const Vector3 motorAt = Motor ? Motor->transform().position() : t.position();
    Body->AddForceAtPosition(t.right() * steer * SteerPower / 100.f, motorAt, eng::ForceMode::Force);

    // 3. Throttle along the heading, level; ahead first, then astern.
    Vector3 heading = t.forward();
    heading.y = 0.f;
    if (ahead) kits::PushToVelocity(*Body, heading * MaxSpeed, Power);
    if (astern) kits::PushToVelocity(*Body, heading * -MaxSpeed, Power);

    // 4. The motor turns with the steering, about its own upright.
    if (Motor)
        Motor->transform().SetRotation(t.rotation() * StartRotation *
                                       eng::AngleAxis(steer * kMotorYaw, eng::vec::up));

    // 5. The wake runs while the throttle is held; a stopped wake lets its foam finish rather than
    // freezing it in the air behind a boat that moves on.
    if (WakeParticles) {
        if (ahead || astern) {
            if (!WakeParticles->isEmitting()) WakeParticles->Play();
        } else if (WakeParticles->isEmitting()) {
            WakeParticles->Stop(); // no new foam; what is on the water fades out
        }
    }

    // 6. The keel.
    Body->SetVelocity(KeelTurn(Body->velocity(), t.forward(), Drag));
}

} // namespace water
