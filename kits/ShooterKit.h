#pragma once
// The shooter character kit: the pieces an armed on-foot character is made of.
//
//  - BehaviourManager sits on the character and hands its behaviours the animation controller,
//    the view camera (the camera shots are fired from) and the orbit camera.
//  - OrbitCamera keeps the view camera behind and above its target, turned by the player, and
//    kicks up by the recoil angle the weapon handling writes after each shot; a wall behind the
//    target pulls it in.
//  - AimBehaviour raises the weapon (the "Aim" flag) when a shot is fired with the weapon down.
//  - WeaponItem is one weapon: its data (label, sounds, hand placement, damage, recoil, type,
//    firing mode, ammunition) and the operations to show it as held and refresh its ammunition
//    display.
#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Animator;
class Camera;
class GameObject;
class Text;
} // namespace eng

namespace kits {

class OrbitCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;            // what the camera circles (the character)
    eng::Vector3 pivotOffset{0.35f, 1.55f, 0.f}; // metres in the target's frame: over the right shoulder
    float distance = 3.2f;                       // metres behind the pivot
    float uprightDistance = 6.5f;                // on a screen taller than wide (less seen across)
    float yaw = 0.f;                             // degrees about the vertical axis, world
    float pitch = 6.f;                           // degrees, positive looks down
    float minPitch = -35.f, maxPitch = 60.f;
    float recoilAngle = 0.f;     // degrees the view kicks up; written by the weapon handling
    bool followTargetYaw = true; // turn with the target's heading (the character turns with A/D)
    float yawSharpness = 8.f;    // 1/s: how fast the view swings behind a turning target

    void Start() override;
    void LateUpdate() override;
    // Places the camera at once (no easing); scenes call it after moving the target.
    void Snap();

private:
    void Place(float blend);
};

class BehaviourManager : public eng::Component {
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Camera> playerCamera; // the view camera
    eng::Ref<OrbitCamera> camScript;

    eng::Animator* GetAnim() const;
    eng::Camera* GetCamera() const;
    OrbitCamera* GetCamScript() const;
};

class AimBehaviour : public eng::Component {
public:
    eng::Ref<BehaviourManager> behaviourManager;
    int raised = 0; // times the weapon was raised by a shot

    void RaiseWeapon();
};

class WeaponItem : public eng::Component {
public:
    std::string label;
    eng::AudioClipRef shotSound, reloadSound;
    eng::Vector3 rightHandPosition{0.f};
    eng::Vector3 relativeRotation{0.f}; // degrees
    float bulletDamage = 10.f;
    float recoilAngle = 2.f; // degrees
    int type = 1;            // 0 none, 1 short, 2 long
    int mode = 0;            // 0 single, 1 burst, 2 automatic
    int burstSize = 1;
    int mag = 12;                 // bullets in the magazine
    int totalBullets = 36;        // spare bullets
    int fullMag = 12;             // magazine size
    eng::Ref<eng::Text> ammoText; // the on-screen ammunition display, when the scene has one

    bool held() const { return m_held; }
    // Shows or hides the weapon in the hand.
    void Toggle(bool active);
    // Told when the weapon goes into or out of the hand.
    void SetHeld(bool held) { m_held = held; }
    // Writes "mag / spares" to the ammunition display.
    void UpdateHud();

private:
    bool m_held = false;
};

} // namespace kits
