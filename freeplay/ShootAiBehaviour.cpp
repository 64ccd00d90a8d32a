#include "freeplay/ShootAiBehaviour.h"

#include <string>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/HealthManager.h"
#include "kits/ShooterKit.h"

namespace freeplay {

using eng::GameObject;
using eng::Quaternion;
using eng::Transform;
using eng::Vector3;
using kits::WeaponItem;

namespace {

// Searches depth first and returns the first match: a child is compared before its own
// descendants, and the starting transform itself is not compared.
GameObject* FindBelow(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* g = FindBelow(*c, name)) return g;
    }
    return nullptr;
}

GameObject* BoneObject(eng::Animator* anim, eng::HumanBodyBones bone) {
    Transform* t = anim ? anim->GetBoneTransform(bone) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

} // namespace

eng::Animator* ShootAiBehaviour::Anim() const {
    return behaviourManager ? behaviourManager->GetAnim() : nullptr;
}

WeaponItem* ShootAiBehaviour::WeaponAt(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return weapons[static_cast<size_t>(slot)].Get();
}

int ShootAiBehaviour::OccupiedSlots() const {
    int n = 0;
    for (auto& w : weapons)
        if (w) ++n;
    return n;
}

void ShootAiBehaviour::Start() {
    eng::Scene& scene = gameObject().scene();
    muzzleFlash = scene.FindIncludingInactive("flash");
    shot = scene.FindIncludingInactive("tracer");
    sparks = scene.FindIncludingInactive("sparks");
    if (!behaviourManager) behaviourManager = GetComponent<kits::BehaviourManager>();
    if (!aim) aim = GetComponent<kits::AimBehaviour>();
    // Slots are emptied first, so after Start they hold only what AddWeapon put there from
    // startingWeapons.
    for (auto& w : weapons)
        w = nullptr;
    bulletHoles.clear();

    eng::Animator* anim = Anim();
    hips = BoneObject(anim, eng::HumanBodyBones::Hips);
    spine = BoneObject(anim, eng::HumanBodyBones::Spine);
    chest = BoneObject(anim, eng::HumanBodyBones::Chest);
    rightHand = BoneObject(anim, eng::HumanBodyBones::RightHand);
    leftUpperArm = FindBelow(transform(), "LeftUpperArm");
    // These rest angles must be read before any aim pose is applied; OnAnimatorIK rebuilds the
    // spine and chest from them.
    if (hips) {
        if (Transform* root = hips->transform().parent()) initialRootRotation = root->localEulerAngles();
        initialHipsRotation = hips->transform().localEulerAngles();
    }
    if (spine) initialSpineRotation = spine->transform().localEulerAngles();
    if (chest) initialChestRotation = chest->transform().localEulerAngles();

    shotDecay = originalShotDecay;
    shotMask = eng::Physics::AllLayers & ~eng::Layers::MaskOf(eng::Layers::IgnoreShot) &
               ~eng::Layers::MaskOf(eng::Layers::IgnoreRaycast);
    // Order matters: the first weapon lands in slot 0, which ChangeWeapon treats as empty hands,
    // so it stays hidden. The next two are equipped in turn, leaving the last one added in hand.
    for (auto& w : startingWeapons)
        if (w) AddWeapon(*w);
}

void ShootAiBehaviour::Update() {
    if (isShotAlive) CoolDown();
    if (eng::Animator* anim = Anim()) isAiming = anim->GetBool("Aim");
}

void ShootAiBehaviour::ShootPlayerWeapon() {
    ShootWeapon(activeWeapon);
}

void ShootAiBehaviour::aimPlayerWeapon() {
    eng::Animator* anim = Anim();
    if (!anim) return;
    // The aim button toggles the weapon up and down.
    const bool up = !anim->GetBool("Aim");
    anim->SetBool("Aim", up);
    // Set here as well as in the animator, so a shot fired before the next Update already sees the
    // new state.
    isAiming = up;
}

void ShootAiBehaviour::ShootWeapon(int weapon) {
    WeaponItem* w = WeaponAt(weapon);
    // Bare hands (a weapon of type none) fire nothing either.
    if (!w || w->type == 0) return;
    eng::Animator* anim = Anim();
    if (w->mag <= 0) reload();
    const bool reloading = anim && anim->GetBool("Reload");
    if (isAiming && !reloading && w->mag > 0) {
        --w->mag;
        w->UpdateHud();
    } else if (aim) {
        aim->RaiseWeapon();
    }

    ++burstShotCount;
    ++shotsFired;
    if (anim) anim->SetTrigger("Shooting");
    kits::OrbitCamera* orbit = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
    if (orbit) orbit->recoilAngle = w->recoilAngle;

    eng::Camera* cam = behaviourManager ? behaviourManager->GetCamera() : nullptr;
    if (cam) {
        const float e = eng::Random::Range(-shotErrorRate, shotErrorRate);
        const Transform& ct = cam->transform();
        const Vector3 origin = ct.position();
        const Vector3 direction = ct.forward() + e * ct.right();
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(origin, direction, hit, 500.f, shotMask)) {
            Transform* hitTransform = hit.transform();
            const bool self =
                hitTransform && (hitTransform == &transform() || hitTransform->IsChildOf(transform()));
            if (!self) {
                GameObject* hitObject = hit.gameObject();
                DrawShoot(hit.point, hit.normal, hitTransform, true, true);
                lastShotHit = true;
                HealthManager* health =
                    hitObject ? hitObject->GetComponentInParent<HealthManager>() : nullptr;
                if (health) {
                    lastHitObject = hitObject;
                    ++hits;
                    health->TakeDamage(hit.point, direction, w->bulletDamage);
                }
                if (onShot) onShot(origin, hit.point, hitObject);
            }
        } else {
            // Into the sky: 500 units along the shot from where it started.
            DrawShoot(origin + 500.f * direction, eng::vec::up, nullptr, false, false);
            lastShotHit = false;
            if (onShot) onShot(origin, origin + 500.f * direction, nullptr);
        }
    }

    if (w->shotSound) {
        if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(w->shotSound, 5.f);
    }
    shotDecay = originalShotDecay;
    isShotAlive = true;
}

void ShootAiBehaviour::CoolDown() {
    WeaponItem* w = WeaponInHand();
    kits::OrbitCamera* orbit = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
    const float dt = eng::Time::deltaTime();
    if (shotDecay > 0.2f) {
        shotDecay -= shotRateFactor * dt;
        if (shotDecay > 0.4f) return;
        if (muzzleFlash) muzzleFlash->SetActive(false);
        if (activeWeapon >= 1 && w && orbit) orbit->recoilAngle = -0.1f * w->recoilAngle;
        if (shotDecay <= 0.4f - 2.f * dt && w) {
            bool fired = false;
            // An automatic weapon fires on while FIRE is held (the pointer's own button going
            // down counts as well).
            if (w->mode == 2 && (triggerHeld || eng::Input::GetMouseButtonDown(0))) {
                ShootWeapon(activeWeapon);
                fired = true;
            } else if (w->mode == 1 && burstShotCount < w->burstSize) {
                ShootWeapon(activeWeapon);
                fired = true;
            }
            if (w->mode != 1 && !fired) burstShotCount = 0;
        }
    } else {
        isShotAlive = false;
        if (orbit) orbit->recoilAngle = 0.f;
        burstShotCount = 0;
    }
}

void ShootAiBehaviour::reload() {
    WeaponItem* w = WeaponInHand();
    if (!w) return;
    // Rounds move at once, while the HUD waits for EndReloadWeapon. With 3 of 12 loaded, a reserve
    // of 5 gives 8 loaded and 0 left; a reserve of 20 gives 12 loaded and 11 left.
    if (w->mag < w->fullMag && w->totalBullets > 0) {
        const int missing = w->fullMag - w->mag;
        if (w->totalBullets < missing) {
            w->mag += w->totalBullets;
            w->totalBullets = 0;
        } else {
            w->mag = w->fullMag;
            w->totalBullets -= missing;
        }
    }
    ++reloads;
    if (w->reloadSound)
        if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(w->reloadSound, 0.5f);
    if (eng::Animator* anim = Anim()) anim->SetBool("Reload", true);
}

// HumanoidPoser calls this when its reload motion ends. While "Reload" is still set, ShootWeapon
// takes no round from the magazine.
void ShootAiBehaviour::EndReloadWeapon() {
    if (eng::Animator* anim = Anim()) anim->SetBool("Reload", false);
    if (WeaponItem* w = WeaponInHand()) w->UpdateHud();
}

// Hangs the weapon in the right hand, hides it, stores it in the first free slot and switches to
// that slot. It is hidden before the switch so that ChangeWeapon alone decides whether it shows.
void ShootAiBehaviour::AddWeapon(WeaponItem& newWeapon) {
    Transform& wt = newWeapon.transform();
    if (rightHand) {
        wt.SetParent(&rightHand->transform(), false);
        wt.SetLocalPosition(newWeapon.rightHandPosition);
        wt.SetLocalEulerAngles(newWeapon.relativeRotation);
    }
    newWeapon.Toggle(false);
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (!weapons[static_cast<size_t>(i)]) {
            slot = i;
            break;
        }
    if (slot < 0) return; // every slot is taken: the weapon is stored nowhere
    weapons[static_cast<size_t>(slot)] = &newWeapon;
    eng::Log(newWeapon.label);
    if (newWeapon.label == "Pistol") pistolNum = slot;
    if (newWeapon.label == "Rifle") RifleNum = slot;
    if (newWeapon.label == "AK") AKNum = slot;
    ChangeWeapon(activeWeapon, slot);
}

void ShootAiBehaviour::RemoveWeapon(int slot) {
    WeaponItem* w = WeaponAt(slot);
    if (!w || slot < 1) return;
    if (slot == activeWeapon) ChangeWeapon(activeWeapon, 0);
    weapons[static_cast<size_t>(slot)] = nullptr;
    // Its label no longer selects the slot (a weapon bought into it next sets its own).
    for (int* num : {&pistolNum, &AKNum, &RifleNum})
        if (*num == slot) *num = 0;
    eng::Destroy(w->gameObject());
}

void ShootAiBehaviour::giveWeaponNumber(const std::string& newWeaponlabel) {
    eng::Log("giveWeaponNumber !" + newWeaponlabel);
    int count = 0;
    for (auto& w : weapons) {
        if (!w) continue;
        if (newWeaponlabel == "Pistol") {
            pistolNum = count;
            eng::Log("added! Pistol");
        } else if (newWeaponlabel == "AK") {
            AKNum = count;
            eng::Log("added! AK");
        } else if (newWeaponlabel == "Rifle") {
            RifleNum = count;
            eng::Log("added! Rifle");
        }
        ++count;
    }
}

bool ShootAiBehaviour::changeWeapon(const std::string& newWeaponlabel) {
    int slot = 0;
    const char* carried = nullptr; // the label the weapon in that slot must have
    if (newWeaponlabel == "Pistol") {
        slot = pistolNum;
        carried = "Pistol";
    } else if (newWeaponlabel == "rifle") {
        slot = RifleNum;
        carried = "Rifle";
    } else if (newWeaponlabel == "AK") {
        slot = AKNum;
        carried = "AK";
    }
    eng::Log("newWeaponlabel=>| " + newWeaponlabel + " |weapons.Count> " + std::to_string(kSlots));
    // A weapon not carried leaves the one in hand there (not the bare hands).
    if (carried && (slot < 1 || !WeaponAt(slot) || WeaponAt(slot)->label != carried)) return false;
    if (slot != activeWeapon) ChangeWeapon(activeWeapon, slot);
    return true;
}

// Puts the old weapon away, settles on a usable slot, then shows the new weapon and takes its
// muzzle. Hiding comes first because old and new may be the same slot, and the weapon must end up
// shown.
void ShootAiBehaviour::ChangeWeapon(int oldWeapon, int newWeapon) {
    if (oldWeapon >= 1)
        if (WeaponItem* old = WeaponAt(oldWeapon)) {
            old->Toggle(false);
            gunMuzzle = nullptr;
            old->SetHeld(false);
        }
    if (newWeapon < 0 || newWeapon >= kSlots) newWeapon = 0;
    // Skips empty slots upwards and wraps to 0, where the loop ends. A request for slot 1 with
    // only slot 2 filled gives 2; a request for an empty slot 2 gives 0 without trying slot 1.
    while (!WeaponAt(newWeapon) && newWeapon > 0)
        newWeapon = (newWeapon + 1) % kSlots;
    WeaponItem* w = WeaponAt(newWeapon);
    if (newWeapon >= 1 && w) {
        w->Toggle(true);
        Transform* muzzle = w->transform().Find("muzzle");
        gunMuzzle = muzzle ? &muzzle->gameObject() : nullptr;
        w->SetHeld(true);
        w->UpdateHud();
    }
    activeWeapon = newWeapon;
    // Only a real change of slot fires the trigger, which HumanoidPoser uses up to start its dip.
    if (newWeapon != oldWeapon)
        if (eng::Animator* anim = Anim()) {
            anim->SetTrigger("ChangeWeapon");
            anim->SetInteger("Weapon", w ? w->type : 0);
        }
}

void ShootAiBehaviour::DrawShoot(const Vector3& destination, const Vector3& normal, Transform* parent,
                                 bool withSparks, bool withBulletHole) {
    lastShotDestination = destination;
    eng::Scene& scene = gameObject().scene();
    Transform* muzzle = gunMuzzle ? &gunMuzzle->transform() : nullptr;
    if (muzzleFlash) {
        muzzleFlash->SetActive(true);
        if (muzzle) {
            // There is one flash object for all weapons, so each shot moves it to the muzzle now
            // in use.
            muzzleFlash->transform().SetParent(muzzle, false);
            muzzleFlash->transform().SetLocalPosition(Vector3(0.f));
            muzzleFlash->transform().SetLocalEulerAngles(Vector3(0.f, 0.f, -90.f));
        }
    }
    // Makes a short-lived copy from the template's EffectTemplate, next to the template in the
    // hierarchy, and schedules its removal. Returns null when the template, its component or its
    // prefab is not there, and the effect is then skipped.
    auto copy = [&](const eng::Ref<GameObject>& templ, const Vector3& at) -> GameObject* {
        if (!templ) return nullptr;
        auto* t = templ->GetComponent<EffectTemplate>();
        if (!t || !t->prefab) return nullptr;
        GameObject& o =
            scene.Instantiate(t->prefab, at, Quaternion(1.f, 0.f, 0.f, 0.f), templ->transform().parent());
        o.SetActive(true);
        scene.Destroy(o, t->lifetime);
        return &o;
    };
    const Vector3 start = muzzle ? muzzle->position() - 0.5f * muzzle->right() : destination;
    if (GameObject* tracer = copy(shot, start)) {
        tracer->transform().LookAt(destination);
        // The beam is one unit long along the tracer's forward axis: stretch it to the destination.
        tracer->transform().SetLocalScale(Vector3(1.f, 1.f, eng::Distance(start, destination)));
    }
    if (withSparks) copy(sparks, destination);
    if (withBulletHole) {
        // Turns the quad's local -Z axis onto the surface normal, so the hole lies flat against
        // whatever was hit.
        const Quaternion rot = eng::FromToRotation(Vector3(0.f, 0.f, -1.f), normal);
        GameObject* hole = nullptr;
        // Holes are added until maxBulletHoles is reached; after that bulletHoleSlot walks round
        // the list and the oldest slot is used again.
        if (static_cast<int>(bulletHoles.size()) < maxBulletHoles) {
            GameObject& h = scene.Spawn("BulletHole");
            h.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).materials = {bulletHole};
            h.transform().SetLocalScale(Vector3(0.07f));
            bulletHoles.emplace_back(&h);
            hole = &h;
        } else if (maxBulletHoles > 0) {
            // The double modulo brings any slot number into range, negative ones too: with 50
            // holes, -1 becomes 49 and 50 becomes 0.
            bulletHoleSlot = ((bulletHoleSlot % maxBulletHoles) + maxBulletHoles) % maxBulletHoles;
            if (bulletHoleSlot < static_cast<int>(bulletHoles.size())) {
                hole = bulletHoles[static_cast<size_t>(bulletHoleSlot)].Get();
                // A hole whose surface went away is made again in its slot.
                if (!hole) {
                    GameObject& h = scene.Spawn("BulletHole");
                    h.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).materials = {bulletHole};
                    h.transform().SetLocalScale(Vector3(0.07f));
                    bulletHoles[static_cast<size_t>(bulletHoleSlot)] = &h;
                    hole = &h;
                }
            }
            bulletHoleSlot = (bulletHoleSlot + 1) % maxBulletHoles;
        }
        if (hole) {
            hole->transform().SetParent(parent, true);
            // The 0.01 offset along the normal lifts the quad off the surface, since two surfaces
            // in the same plane flicker.
            hole->transform().SetPositionAndRotation(destination + 0.01f * normal, rot);
        }
    }
}

void ShootAiBehaviour::OnAnimatorIK(int /*layer*/) {
    if (!isAiming || activeWeapon < 1 || !hips || !spine || !chest) return;
    const Transform& me = transform();
    const Quaternion yaw = eng::AngleAxis(me.eulerAngles().y, eng::vec::up);
    // The inverse of the hips' rotation cancels their current sway, so a spine parented to the
    // hips ends up at the character's yaw times the rest rotations.
    spine->transform().SetLocalRotation(eng::Inverse(hips->transform().rotation()) * yaw *
                                        eng::Euler(initialRootRotation) * eng::Euler(initialHipsRotation) *
                                        eng::Euler(initialSpineRotation));
    eng::Camera* cam = behaviourManager ? behaviourManager->GetCamera() : nullptr;
    const float p = cam ? cam->transform().eulerAngles().x : 0.f;
    // The bend is about the character's right axis: a view pitch of 20 with armsRotation 8 gives
    // 28 degrees.
    Quaternion bend = eng::AngleAxis(p + armsRotation, me.right());
    WeaponItem* w = WeaponInHand();
    if (w && w->type == 2) bend = bend * eng::AngleAxis(9.f, me.right()) * eng::AngleAxis(20.f, me.up());
    // Read after the spine has been set above; an earlier value would bend the chest from the old
    // pose.
    const Quaternion spineRot = spine->transform().rotation();
    // Wrapping the bend between the inverse spine rotation and the spine rotation turns a
    // world-space bend into the chest's local space, leaving its rest rotation underneath.
    chest->transform().SetLocalRotation(eng::Inverse(spineRot) * bend * spineRot *
                                        eng::Euler(initialChestRotation));
}

void ShootAiBehaviour::LateUpdate() {
    eng::Animator* anim = Anim();
    if (!anim) return;
    WeaponItem* w = WeaponInHand();
    if (!isAiming && anim->GetBool("Cover") && anim->GetFloat("Crouch") > 0.5f) {
        if (rightHand) rightHand->transform().Rotate(RightHandCover, eng::Space::Self);
    } else if (isAiming && activeWeapon >= 1 && w && w->type == 1) {
        if (leftUpperArm)
            leftUpperArm->transform().SetLocalEulerAngles(leftUpperArm->transform().localEulerAngles() +
                                                          LeftArmShortAim);
    }
}

} // namespace freeplay
