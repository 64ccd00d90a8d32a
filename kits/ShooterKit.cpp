#include "kits/ShooterKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

using eng::Vector3;

void OrbitCamera::Start() {
    if (target) yaw = target->transform().eulerAngles().y;
    Snap();
}

void OrbitCamera::Snap() {
    Place(1.f);
}

void OrbitCamera::LateUpdate() {
    const float dt = eng::Time::deltaTime();
    // Exponential easing makes the swing independent of frame rate: at sharpness 8 a 1/60 s frame
    // closes about 12% of the gap, and two frames of half that length close the same share.
    Place(1.f - std::exp(-yawSharpness * dt));
}

void OrbitCamera::Place(float blend) {
    // A hidden target (in a vehicle, in the store) leaves the view to whoever took it.
    if (!target || !target->activeInHierarchy()) return;
    eng::Transform& t = target->transform();
    if (followTargetYaw) yaw = eng::LerpAngle(yaw, t.eulerAngles().y, blend);
    pitch = eng::Clamp(pitch, minPitch, maxPitch);
    const eng::Quaternion view = eng::Euler(pitch - recoilAngle, yaw, 0.f);
    const Vector3 pivot = t.position() + eng::Euler(0.f, yaw, 0.f) * pivotOffset;
    // Pulled in before a wall or a door behind the character rather than looking from inside it.
    const Vector3 back = -(view * eng::vec::forward);
    const float want = eng::Screen::height() > eng::Screen::width() ? uprightDistance : distance;
    float reach = want;
    eng::RaycastHit hit;
    const eng::LayerMask mask =
        eng::Physics::DefaultRaycastLayers & ~eng::Layers::MaskOf(eng::Layers::IgnoreShot);
    if (eng::Physics::Raycast(pivot, back, hit, want + 0.2f, mask, eng::QueryTriggerInteraction::Ignore))
        reach = std::max(0.3f, hit.distance - 0.2f);
    transform().SetPositionAndRotation(pivot + back * reach, view);
}

eng::Animator* BehaviourManager::GetAnim() const {
    return anim.Get();
}
eng::Camera* BehaviourManager::GetCamera() const {
    return playerCamera.Get();
}
OrbitCamera* BehaviourManager::GetCamScript() const {
    return camScript.Get();
}

void AimBehaviour::RaiseWeapon() {
    ++raised;
    if (!behaviourManager) return;
    if (eng::Animator* a = behaviourManager->GetAnim()) a->SetBool("Aim", true);
}

void WeaponItem::Toggle(bool active) {
    gameObject().SetActive(active);
}

void WeaponItem::UpdateHud() {
    if (!ammoText) return;
    ammoText->text = label + "  " + std::to_string(mag) + " / " + std::to_string(totalBullets);
}

} // namespace kits
