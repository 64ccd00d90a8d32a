#pragma once
// The armed character's weapons, driven by on-screen buttons and animation events rather than by
// polling input: three weapon slots, equipping and switching, the aim pose (spine and chest bent
// after the view), ray shots from the view camera with a random spread, the muzzle flash, tracer,
// sparks and bullet holes, damage to what is hit, recoil, the shot cool-down with burst and
// automatic follow-ups, and reloading.
//
// It is one of the shooter kit's behaviours: the kit's behaviour manager on the same object
// gives it the animation controller, the view camera and the orbit camera. Slot numbers are
// indices into `weapons`; slot 0 counts as no weapon for showing and aiming. Every slot number
// that comes from a label, a button or the scene is checked against the slots before use.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Layers.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Renderer.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
} // namespace eng

namespace kits {
class AimBehaviour;
class BehaviourManager;
class WeaponItem;
} // namespace kits

namespace freeplay {

// Put on the "tracer" and "sparks" objects: what a copy of them is made from and how long a copy
// stays before it goes (seconds of game time).
class EffectTemplate : public eng::Component {
public:
    eng::Prefab prefab;
    float lifetime = 0.1f;
};

class ShootAiBehaviour : public eng::Component {
public:
    static constexpr int kSlots = 4; // the hands, then room for the pistol, the AK and the rifle

    int maxBulletHoles = 50;
    float shotErrorRate = 0.02f;       // largest sideways offset of a shot, in camera-right units
    float shotRateFactor = 1.f;        // cool-down run-down speed, per second
    float originalShotDecay = 0.5f;    // cool-down value after each shot
    float armsRotation = 8.f;          // degrees added to the view pitch when bending the chest
    eng::Vector3 LeftArmShortAim{0.f}; // degrees added to the left upper arm aiming a short weapon
    eng::Vector3 RightHandCover{0.f};  // degrees the right hand turns crouching in cover
    eng::Material bulletHole;
    int pistolNum = 0, AKNum = 0, RifleNum = 0;

    eng::Ref<eng::GameObject> muzzleFlash, shot, sparks;
    std::array<eng::Ref<kits::WeaponItem>, kSlots> weapons{};
    int activeWeapon = 0;
    eng::Ref<eng::GameObject> gunMuzzle;
    std::vector<eng::Ref<eng::GameObject>> bulletHoles;
    int bulletHoleSlot = 0;
    int burstShotCount = 0;
    float shotDecay = 0.f;
    bool isShotAlive = false;
    bool isAiming = false;

    eng::Ref<eng::GameObject> hips, spine, chest, rightHand, leftUpperArm;
    eng::Vector3 initialRootRotation{0.f}, initialHipsRotation{0.f}, initialSpineRotation{0.f},
        initialChestRotation{0.f};
    eng::LayerMask shotMask = 0;

    eng::Ref<kits::BehaviourManager> behaviourManager; // found on this object when not set
    eng::Ref<kits::AimBehaviour> aim;                  // likewise
    // Weapons the character carries from the start, added in this order before the first frame.
    std::vector<eng::Ref<kits::WeaponItem>> startingWeapons;

    // Held FIRE (the button under a finger or its key): an automatic weapon keeps firing at its
    // rate while it is set. Written by the fire control.
    bool triggerHeld = false;
    // Told after every shot: where it started, where it ended and what it hit (null for the sky).
    std::function<void(const eng::Vector3& from, const eng::Vector3& to, eng::GameObject* hit)> onShot;

    // What the last shot did, for the interface, the summary and tests.
    eng::Vector3 lastShotDestination{0.f};
    bool lastShotHit = false;
    eng::Ref<eng::GameObject> lastHitObject; // what the last shot that hit a health component hit
    int shotsFired = 0, hits = 0, reloads = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Buttons and animation events.
    void ShootPlayerWeapon();
    void ShootWeapon(int weapon);
    void aimPlayerWeapon();
    void reload();
    void EndReloadWeapon();
    void AddWeapon(kits::WeaponItem& newWeapon);
    void giveWeaponNumber(const std::string& newWeaponlabel);
    // Takes the weapon of that label in hand; false (and nothing changes) for one not carried.
    bool changeWeapon(const std::string& newWeaponlabel);
    // Empties a slot (a weapon traded in at the store): the weapon goes from the scene; the
    // hands are taken when it was in hand. Slots 1 and up only.
    void RemoveWeapon(int slot);
    // The aiming pose, run while the animation controller solves inverse kinematics.
    void OnAnimatorIK(int layer);

    // The weapon in a slot, or null for an empty slot or a number outside the slots.
    kits::WeaponItem* WeaponAt(int slot) const;
    kits::WeaponItem* WeaponInHand() const { return WeaponAt(activeWeapon); }
    int OccupiedSlots() const;

private:
    void ChangeWeapon(int oldWeapon, int newWeapon);
    void CoolDown();
    void DrawShoot(const eng::Vector3& destination, const eng::Vector3& normal, eng::Transform* parent,
                   bool withSparks, bool withBulletHole);
    eng::Animator* Anim() const;
};

} // namespace freeplay
