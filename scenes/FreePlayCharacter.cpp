// The on-foot character: an articulated figure (hips, spine, chest, head, arms with hands,
// legs) on a capsule body, its animation controller with the states and parameters the walking
// and the weapon handling use, the shooter kit's pieces, the weapons, and the view camera.
#include <algorithm>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/audio/Audio.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/CharacterLooks.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/HumanoidPoser.h"
#include "freeplay/ShootAiBehaviour.h"
#include "freeplay/WeaponLocker.h"
#include "freeplay/charactermove.h"
#include "kits/FollowCamera.h"
#include "kits/ShooterKit.h"
#include "scenes/FreePlayScene.h"
#include "shell/PrefsKeys.h"

namespace scenes::freeplay_world {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

// The bone is the joint that gets turned, the look is the renderer that gets coloured. Hair and
// nose reuse the head's bone, so several parts can share one joint.
struct Part {
    GameObject* bone;
    eng::MeshRenderer* look;
};

// A bone at a local position with a shape hanging from it (the shape is a child, so the bone
// itself keeps unit scale for its children).
Part Bone(eng::Scene& scene, GameObject& parent, const std::string& name, const Vector3& at,
          PrimitiveType type, const Vector3& shapeAt, const Vector3& shapeScale) {
    GameObject& bone = parent.Child(name, at);
    // Shapes start white; CharacterLooks gets their renderers by list and colours them later.
    GameObject& shape = Shape(scene, &bone, name + "Mesh", type, shapeAt, shapeScale, Color::White());
    return {&bone, shape.GetComponent<eng::MeshRenderer>()};
}

// Transitions with an empty source name are not tied to one state, so each condition tests the
// current state itself and leaves out its own target, which keeps a state from being entered again
// while it plays. The jumps and Reload name the state that follows them.
void BuildAnimator(eng::Animator& a) {
    a.AddState("Idle", 2.f).AddState("Walk", 1.f).AddState("Run", 0.7f).AddState("WalkBack", 1.1f);
    a.AddState("StrafeLeft", 0.9f).AddState("StrafeRight", 0.9f);
    a.AddState("TK_IP_jump", 0.8f, false, "Idle").AddState("TK_IP_runjump", 0.9f, false, "Run");
    a.AddState("Aim", 1.f).AddState("Reload", 1.2f, false, "Aim");
    a.DefaultState("Idle");
    // Shared guard: walking, aiming and idling must not cut a jump short, since the jump states
    // lead on to Idle or Run themselves.
    auto jumping = [](const eng::Animator& an) {
        const std::string& s = an.currentState();
        return s == "TK_IP_jump" || s == "TK_IP_runjump";
    };
    a.AddTransition("", "Reload", [](const eng::Animator& an) {
        return an.GetBool("Reload") && an.currentState() != "Reload";
    });
    // Aiming needs a character that is not walking and a Reload flag that is off, so the reload
    // can play out before Aim is taken up again.
    a.AddTransition("", "Aim", [jumping](const eng::Animator& an) {
        return an.GetBool("Aim") && !an.GetBool("Reload") && an.currentState() != "Aim" && !jumping(an) &&
               an.GetFloat("walk") == 0.f;
    });
    // Run needs forward movement as well as the flag: with run set and walk at -1, the WalkBack
    // condition holds instead.
    a.AddTransition("", "Run", [jumping](const eng::Animator& an) {
        return an.GetBool("run") && an.GetFloat("walk") > 0.f && an.currentState() != "Run" && !jumping(an);
    });
    a.AddTransition("", "Walk", [jumping](const eng::Animator& an) {
        return !an.GetBool("run") && an.GetFloat("walk") > 0.f && an.currentState() != "Walk" && !jumping(an);
    });
    a.AddTransition("", "WalkBack", [jumping](const eng::Animator& an) {
        return an.GetFloat("walk") < 0.f && an.currentState() != "WalkBack" && !jumping(an);
    });
    // The sign of strafe picks the side, negative for left and positive for right.
    a.AddTransition("", "StrafeLeft", [](const eng::Animator& an) {
        return an.GetFloat("strafe") < 0.f && an.currentState() != "StrafeLeft";
    });
    a.AddTransition("", "StrafeRight", [](const eng::Animator& an) {
        return an.GetFloat("strafe") > 0.f && an.currentState() != "StrafeRight";
    });
    // The fallback once walk and strafe are both zero. Reload is left to finish, and Aim is kept
    // as long as its flag is set: when the flag drops while standing, the current state is still
    // Aim but the last test no longer blocks, and Idle follows.
    a.AddTransition("", "Idle", [jumping](const eng::Animator& an) {
        const std::string& s = an.currentState();
        return s != "Idle" && !jumping(an) && s != "Reload" && an.GetFloat("walk") == 0.f &&
               an.GetFloat("strafe") == 0.f && !(an.GetBool("Aim") && s == "Aim");
    });
}

} // namespace

GameObject* MakeWeapon(eng::Scene& scene, const std::string& label) {
    GameObject& g = scene.Spawn(label);
    g.layer = eng::Layers::IgnoreShot;
    auto& w = g.Add<kits::WeaponItem>();
    w.label = label;
    w.shotSound = eng::AudioLibrary::Get("shot");
    w.reloadSound = eng::AudioLibrary::Get("kick");
    w.rightHandPosition = Vector3(0.f, -0.06f, 0.02f);
    w.relativeRotation = Vector3(90.f, 0.f, 0.f);
    const Color metal(0.12f, 0.12f, 0.13f, 1.f), wood(0.45f, 0.28f, 0.12f, 1.f);
    float length = 0.3f;
    if (label == "Hands") {
        w.type = 0;
        w.mag = w.fullMag = w.totalBullets = 0;
        return &g;
    }
    if (label == "Pistol") {
        w.type = 1;
        w.mode = 0;
        w.bulletDamage = 12.f;
        w.recoilAngle = 2.f;
        w.mag = w.fullMag = 12;
        w.totalBullets = 48;
        Shape(scene, &g, "Slide", PrimitiveType::Box, {0.f, 0.03f, 0.08f}, {0.04f, 0.05f, 0.22f}, metal);
        Shape(scene, &g, "Grip", PrimitiveType::Box, {0.f, -0.04f, 0.f}, {0.035f, 0.11f, 0.05f}, metal);
        length = 0.2f;
    } else if (label == "AK") {
        w.type = 2;
        w.mode = 2; // automatic: fires on while FIRE is held
        w.bulletDamage = 18.f;
        w.recoilAngle = 3.f;
        w.mag = w.fullMag = 30;
        w.totalBullets = 90;
        Shape(scene, &g, "Receiver", PrimitiveType::Box, {0.f, 0.02f, 0.15f}, {0.05f, 0.08f, 0.45f}, metal);
        Shape(scene, &g, "Stock", PrimitiveType::Box, {0.f, 0.f, -0.15f}, {0.045f, 0.09f, 0.25f}, wood);
        Shape(scene, &g, "Magazine", PrimitiveType::Box, {0.f, -0.08f, 0.2f}, {0.035f, 0.14f, 0.06f}, metal);
        length = 0.5f;
    } else {
        w.type = 2;
        w.mode = 0;
        w.bulletDamage = 40.f;
        w.recoilAngle = 5.f;
        w.mag = w.fullMag = 5;
        w.totalBullets = 20;
        Shape(scene, &g, "Barrel", PrimitiveType::Box, {0.f, 0.02f, 0.25f}, {0.04f, 0.06f, 0.75f}, metal);
        Shape(scene, &g, "Stock", PrimitiveType::Box, {0.f, -0.01f, -0.15f}, {0.05f, 0.1f, 0.3f}, wood);
        Shape(scene, &g, "Scope", PrimitiveType::Cylinder, {0.f, 0.08f, 0.18f}, {0.04f, 0.12f, 0.04f}, metal)
            .LocalRot({90.f, 0.f, 0.f});
        length = 0.65f;
    }
    g.Child("muzzle", Vector3(0.f, 0.03f, length));
    return &g;
}

void BuildCharacter(eng::Scene& scene, FreePlayLayout& layout) {
    // The character starts on the plaza facing south, towards the row of mini-game spots.
    GameObject& c = scene.Spawn("PlayerCharacter").Tag("Player").At({0.f, 0.f, 0.f}).Rot({0.f, 180.f, 0.f});
    c.layer = eng::Layers::IgnoreShot; // shots from the view camera pass the character by
    c.Add<eng::Rigidbody>(
        eng::RigidbodyDef{.mass = 70.f, .constraints = eng::RigidbodyConstraints::FreezeRotation});
    c.Add<eng::CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0.f, 0.9f, 0.f)).SetMaterial({.friction = 0.9f});
    GameObject& touch = c.Child("TouchVolume", Vector3(0.f));
    touch.layer = eng::Layers::IgnoreShot;
    touch.Add<eng::SphereCollider>(0.95f, Vector3(0.f, 0.9f, 0.f)).SetIsTrigger(true);
    c.Add<eng::AudioSource>();

    // The skeleton.
    GameObject& root = c.Child("Root", Vector3(0.f));
    auto& looks = c.Add<freeplay::CharacterLooks>();
    Part hips = Bone(scene, root, "Hips", {0.f, 0.95f, 0.f}, PrimitiveType::Box, {0.f, 0.f, 0.f},
                     {0.34f, 0.16f, 0.2f});
    Part spine = Bone(scene, *hips.bone, "Spine", {0.f, 0.1f, 0.f}, PrimitiveType::Box, {0.f, 0.1f, 0.f},
                      {0.3f, 0.2f, 0.18f});
    Part chest = Bone(scene, *spine.bone, "Chest", {0.f, 0.22f, 0.f}, PrimitiveType::Box, {0.f, 0.14f, 0.f},
                      {0.42f, 0.3f, 0.22f});
    Part head = Bone(scene, *chest.bone, "Head", {0.f, 0.32f, 0.f}, PrimitiveType::Sphere, {0.f, 0.13f, 0.f},
                     {0.24f, 0.27f, 0.25f});
    Part hair = {head.bone, Shape(scene, head.bone, "Hair", PrimitiveType::Sphere, {0.f, 0.2f, -0.02f},
                                  {0.25f, 0.15f, 0.25f}, Color::White())
                                .GetComponent<eng::MeshRenderer>()};
    Part nose = {head.bone, Shape(scene, head.bone, "Nose", PrimitiveType::Box, {0.f, 0.12f, 0.125f},
                                  {0.04f, 0.05f, 0.04f}, Color::White())
                                .GetComponent<eng::MeshRenderer>()};
    auto arm = [&](const std::string& side, float x) {
        Part upper = Bone(scene, *chest.bone, side + "UpperArm", {x, 0.26f, 0.f}, PrimitiveType::Capsule,
                          {0.f, -0.14f, 0.f}, {0.1f, 0.16f, 0.1f});
        Part lower = Bone(scene, *upper.bone, side + "LowerArm", {0.f, -0.29f, 0.f}, PrimitiveType::Capsule,
                          {0.f, -0.13f, 0.f}, {0.085f, 0.14f, 0.085f});
        Part hand = Bone(scene, *lower.bone, side + "Hand", {0.f, -0.27f, 0.f}, PrimitiveType::Box,
                         {0.f, -0.04f, 0.f}, {0.07f, 0.1f, 0.05f});
        looks.shirt.emplace_back(upper.look);
        looks.skin.emplace_back(lower.look);
        looks.skin.emplace_back(hand.look);
        return std::array<Part, 3>{upper, lower, hand};
    };
    auto leg = [&](const std::string& side, float x) {
        Part thigh = Bone(scene, *hips.bone, side + "Thigh", {x, -0.06f, 0.f}, PrimitiveType::Capsule,
                          {0.f, -0.21f, 0.f}, {0.15f, 0.23f, 0.15f});
        Part shin = Bone(scene, *thigh.bone, side + "Shin", {0.f, -0.42f, 0.f}, PrimitiveType::Capsule,
                         {0.f, -0.2f, 0.f}, {0.12f, 0.22f, 0.12f});
        Part foot = Bone(scene, *shin.bone, side + "Foot", {0.f, -0.42f, 0.f}, PrimitiveType::Box,
                         {0.f, 0.03f, 0.05f}, {0.1f, 0.07f, 0.24f});
        looks.trousers.emplace_back(thigh.look);
        looks.trousers.emplace_back(shin.look);
        foot.look->material().color = Color(0.1f, 0.08f, 0.07f, 1.f);
        return std::array<Part, 2>{thigh, shin};
    };
    auto left = arm("Left", -0.27f);
    auto right = arm("Right", 0.27f);
    auto leftLeg = leg("Left", -0.1f);
    auto rightLeg = leg("Right", 0.1f);
    looks.shirt.emplace_back(chest.look);
    looks.shirt.emplace_back(spine.look);
    looks.trousers.emplace_back(hips.look);
    looks.skin.emplace_back(head.look);
    looks.skin.emplace_back(nose.look);
    looks.hair.emplace_back(hair.look);

    auto& anim = c.Add<eng::Animator>();
    BuildAnimator(anim);
    anim.SetBone(eng::HumanBodyBones::Hips, &hips.bone->transform());
    anim.SetBone(eng::HumanBodyBones::Spine, &spine.bone->transform());
    anim.SetBone(eng::HumanBodyBones::Chest, &chest.bone->transform());
    anim.SetBone(eng::HumanBodyBones::Head, &head.bone->transform());
    anim.SetBone(eng::HumanBodyBones::LeftHand, &left[2].bone->transform());
    anim.SetBone(eng::HumanBodyBones::RightHand, &right[2].bone->transform());
    c.Add<freeplay::charactermove>();

    // The view camera with the kit's orbit camera; the follow camera and its aid wait for the
    // helicopter.
    GameObject& cam = scene.Spawn("MainCamera").Tag("MainCamera").At({0.f, 2.5f, -4.f});
    auto& camera = cam.Add<eng::Camera>();
    camera.backgroundColor = Color(0.55f, 0.72f, 0.9f, 1.f);
    camera.farClipPlane = 600.f;
    auto& orbit = cam.Add<kits::OrbitCamera>();
    orbit.target = &c;
    auto& follow = cam.Add<kits::FollowCamera>(); // the helicopter's view
    follow.keepInSight = true;
    follow.SetEnabled(false);
    cam.Add<kits::FollowAid>().SetEnabled(false);
    layout.mainCamera = &cam;

    auto& manager = c.Add<kits::BehaviourManager>();
    manager.anim = &anim;
    manager.playerCamera = &camera;
    manager.camScript = &orbit;
    c.Add<kits::AimBehaviour>().behaviourManager = &manager;
    auto& shooter = c.Add<freeplay::ShootAiBehaviour>();
    shooter.behaviourManager = &manager;
    shooter.LeftArmShortAim = Vector3(0.f, 0.f, 8.f);
    shooter.RightHandCover = Vector3(0.f, 0.f, -20.f);
    shooter.bulletHole = eng::Material{.color = Color(0.05f, 0.05f, 0.05f, 1.f), .unlit = true};
    // Bare hands, then what the profile carries (the pistol on a first start).
    if (GameObject* hands = MakeWeapon(scene, "Hands"))
        shooter.startingWeapons.emplace_back(hands->GetComponent<kits::WeaponItem>());
    for (const freeplay::StoredWeapon& stored :
         freeplay::ParseStoredWeapons(shell::prefs::Get(shell::prefs::kFreePlayWeapons)))
        if (GameObject* w = MakeWeapon(scene, stored.label)) {
            auto* item = w->GetComponent<kits::WeaponItem>();
            item->mag = std::min(stored.mag, item->fullMag);
            item->totalBullets = stored.spare;
            shooter.startingWeapons.emplace_back(item);
        }
    c.Add<freeplay::WeaponLocker>().shooter = &shooter;
    c.Add<freeplay::FreePlayBehaviror>();
    auto& poser = c.Add<freeplay::HumanoidPoser>();
    poser.anim = &anim;
    poser.body = c.GetComponent<eng::Rigidbody>();
    poser.shooter = &shooter;
    poser.hips = hips.bone;
    poser.spine = spine.bone;
    poser.chest = chest.bone;
    poser.head = head.bone;
    poser.leftUpperArm = left[0].bone;
    poser.leftLowerArm = left[1].bone;
    poser.rightUpperArm = right[0].bone;
    poser.rightLowerArm = right[1].bone;
    poser.leftThigh = leftLeg[0].bone;
    poser.leftShin = leftLeg[1].bone;
    poser.rightThigh = rightLeg[0].bone;
    poser.rightShin = rightLeg[1].bone;
    eng::Ref<freeplay::HumanoidPoser> poserRef(poser);
    eng::Ref<freeplay::ShootAiBehaviour> shooterRef(shooter);
    anim.onAnimatorIK = [poserRef, shooterRef](int layer) {
        if (poserRef) poserRef->Pose();
        if (shooterRef) shooterRef->OnAnimatorIK(layer);
    };
    looks.Apply(0);

    // Shot effects: the muzzle flash, and the tracer and sparks that shots copy.
    Shape(scene, nullptr, "flash", PrimitiveType::Sphere, {0.f, 0.f, 0.f}, {0.12f, 0.12f, 0.12f},
          Color(1.f, 0.85f, 0.3f, 1.f), true)
        .Active(false)
        .layer = eng::Layers::IgnoreShot;
    GameObject& effects = scene.Spawn("ShotEffects");
    GameObject& tracer = effects.Child("tracer");
    tracer.Add<freeplay::EffectTemplate>().prefab =
        eng::Prefab{"Tracer", [](GameObject& t) {
                        Shape(t.scene(), &t, "Beam", PrimitiveType::Box, {0.f, 0.f, 0.5f},
                              {0.025f, 0.025f, 1.f}, Color(1.f, 0.9f, 0.5f, 1.f), true);
                    }};
    tracer.GetComponent<freeplay::EffectTemplate>()->lifetime = 0.06f;
    GameObject& sparks = effects.Child("sparks");
    sparks.Add<freeplay::EffectTemplate>().prefab =
        eng::Prefab{"Sparks", [](GameObject& s) {
                        for (int i = 0; i < 4; ++i)
                            Shape(s.scene(), &s, "Spark", PrimitiveType::Box,
                                  {0.04f * static_cast<float>(i - 2), 0.03f * static_cast<float>(i % 2), 0.f},
                                  {0.05f, 0.05f, 0.05f}, Color(1.f, 0.7f, 0.2f, 1.f), true);
                    }};
    sparks.GetComponent<freeplay::EffectTemplate>()->lifetime = 0.15f;

    layout.character = &c;
    layout.shooter = &shooter;
}

} // namespace scenes::freeplay_world
