/*
 * Turns the animator's parameters and the body's velocity into local bone angles. Each call first
 * advances the recoil, weapon-change and reload timers and the walk phase, then writes the hips,
 * spine and head, then the legs, then the arms. The arms take one of three poses, with reloading
 * ahead of aiming and aiming ahead of the plain swing. The end of the reload motion calls back
 * into the shooter, which clears the "Reload" flag that started it.
 */
#include "freeplay/HumanoidPoser.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"
#include "freeplay/ShootAiBehaviour.h"

namespace freeplay {

using eng::Vector3;

namespace {
void Set(const eng::Ref<eng::GameObject>& bone, float x, float y = 0.f, float z = 0.f) {
    if (bone) bone->transform().SetLocalEulerAngles(Vector3(x, y, z));
}
} // namespace

void HumanoidPoser::Pose() {
    eng::Animator* a = anim.Get();
    if (!a) return;
    const float dt = eng::Time::deltaTime();
    Vector3 v = body ? body->velocity() : Vector3(0.f);
    const float up = v.y;
    v.y = 0.f;
    const float speed = std::min(eng::Magnitude(v), 3.f);
    const bool grounded = a->GetBool("grounded");
    const float walk = a->GetFloat("walk");
    const float strafe = a->GetFloat("strafe");
    const bool aiming = a->GetBool("Aim") && shooter && shooter->activeWeapon >= 1;

    // A trigger sets its value to 1 and the decay follows in the same call, so a kick fades within
    // 1/8 second and a weapon-change dip within 1/3 second.
    if (a->ConsumeTrigger("Shooting")) m_recoil = 1.f;
    if (a->ConsumeTrigger("ChangeWeapon")) m_change = 1.f;
    m_recoil = std::max(0.f, m_recoil - dt * 8.f);
    m_change = std::max(0.f, m_change - dt * 3.f);
    if (a->GetBool("Reload")) {
        if (m_reload < 0.f) m_reload = 0.f;
        m_reload += dt;
        // EndReloadWeapon clears "Reload", as the other branch does directly; if the flag stayed
        // set, the next call would start the motion again from zero.
        if (m_reload >= reloadSeconds) {
            m_reload = -1.f;
            if (shooter)
                shooter->EndReloadWeapon();
            else
                a->SetBool("Reload", false);
        }
    } else {
        m_reload = -1.f;
    }

    // Legs and arm swing: the cycle runs with the ground speed.
    m_phase += speed * 5.f * dt;
    // One subtraction is enough while a frame adds less than a full turn: speed is capped at 3, so
    // the step is at most 15 radians per second.
    if (m_phase > 6.2831853f) m_phase -= 6.2831853f;
    // Stride grows with speed up to 2: walking at 0.625 gives 11.25 degrees, running at 2 gives
    // 48.
    const float amp = std::min(speed, 2.f) * (a->GetBool("run") ? 24.f : 18.f);
    const float s = std::sin(m_phase);
    const float back = walk < 0.f ? -1.f : 1.f;
    const float idle = std::sin(eng::Time::time() * 1.7f);

    Set(hips, 0.f, s * amp * 0.15f, 0.f);
    Set(spine, 2.f + (a->GetBool("run") ? 8.f : 0.f) + idle * 0.8f);
    Set(chest, 0.f, -s * amp * 0.2f, 0.f);
    Set(head, -2.f);
    if (!grounded) {
        const float tuck = up > 0.f ? 40.f : 20.f;
        Set(leftThigh, -tuck);
        Set(rightThigh, -tuck * 0.6f);
        Set(leftShin, tuck * 1.2f);
        Set(rightShin, tuck);
    } else if (strafe != 0.f && speed > 0.05f) {
        Set(leftThigh, 0.f, 0.f, -s * 14.f);
        Set(rightThigh, 0.f, 0.f, s * 14.f);
        Set(leftShin, std::max(0.f, s) * 20.f);
        Set(rightShin, std::max(0.f, -s) * 20.f);
    } else {
        Set(leftThigh, s * amp * back);
        Set(rightThigh, -s * amp * back);
        // The max keeps the knee from bending the wrong way: each shin folds only in its own half
        // of the cycle and is straight in the other.
        Set(leftShin, std::max(0.f, -s) * amp * 1.3f);
        Set(rightShin, std::max(0.f, s) * amp * 1.3f);
    }

    if (m_reload >= 0.f) {
        // Magazine out and in: the weapon lowered across the body, the left hand working at it.
        const float k = std::sin(std::min(m_reload / reloadSeconds, 1.f) * 3.14159f);
        Set(rightUpperArm, -40.f - 10.f * k, 0.f, 10.f);
        Set(rightLowerArm, -50.f);
        Set(leftUpperArm, -30.f - 30.f * k, 0.f, -15.f);
        Set(leftLowerArm, -60.f - 20.f * std::sin(m_reload * 14.f));
    } else if (aiming) {
        const float kick = -12.f * m_recoil;
        Set(rightUpperArm, -85.f + kick, 0.f, 0.f);
        Set(rightLowerArm, -5.f + kick * 0.5f);
        Set(leftUpperArm, -80.f + kick, 25.f, 0.f);
        Set(leftLowerArm, -35.f);
    } else {
        const float dip = 40.f * m_change;
        const bool armed = shooter && shooter->activeWeapon >= 1;
        Set(rightUpperArm, (armed ? -25.f : -s * amp * back * 0.8f) + dip, 0.f, 6.f);
        Set(rightLowerArm, armed ? -50.f : -15.f);
        Set(leftUpperArm, s * amp * back * 0.8f, 0.f, -6.f);
        Set(leftLowerArm, -15.f);
    }
}

} // namespace freeplay
