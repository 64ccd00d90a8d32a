#include "freeplay/charactermove.h"

#include <cmath>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"

namespace freeplay {

using eng::Input;
using eng::KeyCode;
using eng::Vector3;

void charactermove::Start() {
    m_anim = GetComponent<eng::Animator>();
    m_body = GetComponent<eng::Rigidbody>();
    // Replaces whatever value jumpforce held before Start.
    jumpforce = 100.f;
}

void charactermove::Update() {
    eng::Animator* anim = m_anim.Get();
    eng::Rigidbody* body = m_body.Get();
    if (!anim || !body) return;
    eng::Transform& t = transform();
    const float dt = eng::Time::deltaTime();

    anim->SetInteger("idle", eng::Random::Range(0, 1200));

    // Ground: any of the four probes reaching something below the feet.
    gr = false;
    const Vector3 origin = t.position();
    for (const Vector3& offset : kProbes)
        if (eng::Physics::Raycast(origin + offset, -eng::vec::up, kProbeLength)) {
            gr = true;
            break;
        }
    if (!gr && std::abs(body->velocity().y) < 0.5f)
        gr = eng::Physics::Raycast(origin + Vector3(0.f, 0.05f, 0.f), -eng::vec::up, kEdgeProbeLength);
    anim->SetBool("grounded", gr);

    const float vertical = Input::GetAxisRaw("Vertical");
    const float horizontal = Input::GetAxisRaw("Horizontal");
    anim->SetFloat("walk", vertical);

    // The stick and the arrows count as the walking and turning keys.
    const bool forwardHeld = Input::GetKey(KeyCode::W) || vertical > stickThreshold;
    const bool backHeld = Input::GetKey(KeyCode::S) || vertical < -stickThreshold;
    const bool leftHeld = Input::GetKey(KeyCode::A) || horizontal < -stickThreshold;
    const bool rightHeld = Input::GetKey(KeyCode::D) || horizontal > stickThreshold;

    // Walking sets the velocity along the ground and keeps the vertical one: a jump just made
    // (the probes still reach the ground for a frame or two) is not cancelled by the walk.
    const bool running = anim->GetBool("run");
    auto ground = [body](const Vector3& v) { body->SetVelocity(Vector3(v.x, body->velocity().y, v.z)); };
    if (forwardHeld && gr) ground(t.forward() * (running ? runSpeed : walkSpeed));
    if (backHeld && gr) ground(t.forward() * -(running ? runBackSpeed : backSpeed));

    anim->SetFloat("turn", horizontal);
    if (leftHeld) t.Rotate(eng::vec::up, -90.f * dt);
    if (rightHeld) t.Rotate(eng::vec::up, 90.f * dt);

    anim->SetBool("run", Input::GetKey(KeyCode::LeftShift));

    const bool e = Input::GetKey(KeyCode::E), q = Input::GetKey(KeyCode::Q);
    if (e || q) {
        const float walk = anim->GetFloat("walk");
        const bool run = anim->GetBool("run");
        if (e && gr && walk == 0.f) {
            anim->SetFloat("strafe", run ? 2.f : 1.f);
            ground(t.right() * (run ? runStepSpeed : stepSpeed));
        }
        if (q && gr && walk == 0.f) {
            anim->SetFloat("strafe", run ? -2.f : -1.f);
            ground(t.right() * -(run ? runStepSpeed : stepSpeed));
        }
    } else {
        anim->SetFloat("strafe", 0.f);
    }

    if (Input::GetKeyDown(KeyCode::Space) && gr) {
        const float walk = anim->GetFloat("walk");
        if (walk <= 0.f) {
            anim->Play("TK_IP_jump", 0.f);
            body->AddForce(eng::vec::up * jumpforce * 1.1f, eng::ForceMode::Acceleration);
        }
        if (walk > 0.f) {
            anim->Play("TK_IP_runjump", 0.f);
            const Vector3 f = t.forward();
            if (anim->GetBool("run"))
                body->AddForce(jumpforce * (f + Vector3(0.f, 2.f, 0.f)), eng::ForceMode::Acceleration);
            else
                body->AddForce(0.45f * jumpforce * (f + Vector3(0.f, 3.f, 0.f)),
                               eng::ForceMode::Acceleration);
        }
    }
}

} // namespace freeplay
