// Weapon handling on a small fixture: a character with the shooter kit's pieces, a view camera
// and a few weapons, shooting at a wall, a target or the sky.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/HealthManager.h"
#include "freeplay/ShootAiBehaviour.h"
#include "kits/ShooterKit.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using freeplay::ShootAiBehaviour;
using kits::WeaponItem;
using testing_support::SceneFixture;

namespace {

class Recorder : public freeplay::HealthManager {
public:
    // The base version is not called, so a hit is only noted and the target keeps whatever health
    // it has.
    void TakeDamage(Vector3 location, Vector3 direction, float damage) override {
        hits.push_back({location, direction, damage});
    }
    struct Hit {
        Vector3 location, direction;
        float damage;
    };
    std::vector<Hit> hits;
};

// Plain pointers to components that live in the fixture's scene, so a Shooter must not be used
// after its SceneFixture is gone.
struct Shooter {
    ShootAiBehaviour* shoot = nullptr;
    Animator* anim = nullptr;
    Camera* camera = nullptr;
    kits::OrbitCamera* orbit = nullptr;
};

// The character stands at the origin; the view camera sits at `cameraAt` looking along
// `cameraForward` (placed by hand: the orbit camera has no target here).
Shooter Build(SceneFixture& f, Vector3 cameraAt = {0.f, 1.5f, -2.f},
              Vector3 cameraForward = {0.f, 0.f, 1.f}) {
    Shooter s;
    f.Build([&](Scene& scene) {
        GameObject& cam = scene.Spawn("ViewCamera").At(cameraAt);
        cam.transform().SetForward(cameraForward);
        s.camera = &cam.Add<Camera>();
        s.orbit = &cam.Add<kits::OrbitCamera>();
        GameObject& c = scene.Spawn("Character");
        c.layer = Layers::IgnoreShot;
        GameObject& hand = c.Child("Hand", {0.3f, 1.2f, 0.f});
        s.anim = &c.Add<Animator>();
        s.anim->AddState("Idle", 1.f);
        s.anim->SetBone(HumanBodyBones::RightHand, &hand.transform());
        auto& manager = c.Add<kits::BehaviourManager>();
        manager.anim = s.anim;
        manager.playerCamera = s.camera;
        manager.camScript = s.orbit;
        c.Add<kits::AimBehaviour>().behaviourManager = &manager;
        s.shoot = &c.Add<ShootAiBehaviour>();
        s.shoot->shotErrorRate = 0.f; // straight shots for exact hit points
    });
    // One frame runs before the shooter is handed out, so that tests add weapons to components
    // that have already started.
    f.Step();
    return s;
}

// Makes a weapon with a full magazine of 30 and 90 spares. The child must be called "muzzle",
// because the shooter looks it up by that name for gunMuzzle. The weapon is only spawned here; a
// test still has to pass it to AddWeapon.
WeaponItem& Weapon(SceneFixture& f, const std::string& label, int type = 2, int mode = 0) {
    GameObject& g = f.scene().Spawn(label);
    g.Child("muzzle", {0.f, 0.f, 0.5f});
    auto& w = g.Add<WeaponItem>();
    w.label = label;
    w.type = type;
    w.mode = mode;
    w.mag = w.fullMag = 30;
    w.totalBullets = 90;
    w.bulletDamage = 25.f;
    return w;
}

// Hands in slot 0 and a weapon in hand in slot 1, aiming.
WeaponItem& Armed(SceneFixture& f, Shooter& s, int mode = 0) {
    s.shoot->AddWeapon(Weapon(f, "Hands", 0));
    WeaponItem& w = Weapon(f, "AK", 2, mode);
    s.shoot->AddWeapon(w);
    // This call is a toggle: once raises the weapon, and a second call lowers it again. Tests that
    // start from Armed therefore begin with the weapon up.
    s.shoot->aimPlayerWeapon();
    f.Step();
    return w;
}

} // namespace

TEST(ShootAiSlots, FourSlotsFirstOneCountsAsUnarmedAndAFifthWeaponIsNotStored) {
    SceneFixture f;
    Shooter s = Build(f);
    WeaponItem& rifle = Weapon(f, "Rifle");
    WeaponItem& pistol = Weapon(f, "Pistol", 1);
    WeaponItem& ak = Weapon(f, "AK");
    WeaponItem& shotgun = Weapon(f, "Shotgun");
    WeaponItem& extra = Weapon(f, "Shotgun");
    s.shoot->AddWeapon(rifle);
    EXPECT_EQ(s.shoot->activeWeapon, 0);
    EXPECT_EQ(s.shoot->RifleNum, 0);
    EXPECT_FALSE(rifle.gameObject().activeSelf()); // slot 0 is never shown
    s.shoot->AddWeapon(pistol);
    EXPECT_EQ(s.shoot->activeWeapon, 1);
    EXPECT_EQ(s.anim->GetInteger("Weapon"), 1);
    EXPECT_TRUE(pistol.held());
    s.shoot->AddWeapon(ak);
    EXPECT_EQ(s.shoot->activeWeapon, 2);
    EXPECT_FALSE(pistol.held());
    EXPECT_FALSE(pistol.gameObject().activeSelf());
    EXPECT_EQ(s.shoot->gunMuzzle.Get(), &ak.transform().Find("muzzle")->gameObject());
    s.shoot->AddWeapon(shotgun);
    EXPECT_EQ(s.shoot->activeWeapon, 3);
    s.shoot->AddWeapon(extra);
    EXPECT_EQ(s.shoot->OccupiedSlots(), 4);
    EXPECT_EQ(s.shoot->activeWeapon, 3);
    for (int i = 0; i < ShootAiBehaviour::kSlots; ++i)
        EXPECT_NE(s.shoot->WeaponAt(i), &extra);
    EXPECT_EQ(s.shoot->WeaponAt(-1), nullptr);
    EXPECT_EQ(s.shoot->WeaponAt(4), nullptr);

    // A slot number from outside the slots is never used as an index.
    s.shoot->AKNum = 7;
    s.shoot->changeWeapon("AK");
    EXPECT_GE(s.shoot->activeWeapon, 0);
    EXPECT_LT(s.shoot->activeWeapon, ShootAiBehaviour::kSlots);
}

TEST(ShootAiSlots, ChangeWeaponByLabel) {
    SceneFixture f;
    Shooter s = Build(f);
    s.shoot->AddWeapon(Weapon(f, "Hands", 0));
    s.shoot->AddWeapon(Weapon(f, "Pistol", 1));
    s.shoot->AddWeapon(Weapon(f, "Rifle"));
    ASSERT_EQ(s.shoot->pistolNum, 1);
    ASSERT_EQ(s.shoot->RifleNum, 2);
    struct Case {
        const char* label;
        int slot;
    };
    // An AK not carried leaves the Pistol in hand (not the bare hands) and says it did nothing.
    for (const Case c : {Case{"Pistol", 1}, Case{"rifle", 2}, Case{"Rifle", 0}, Case{"Pistol", 1},
                         Case{"AK", 1}, Case{"knife", 0}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(s.shoot->changeWeapon(c.label), std::string(c.label) != "AK");
        EXPECT_EQ(s.shoot->activeWeapon, c.slot);
    }
    EXPECT_TRUE(f.log().Contains("newWeaponlabel=>| rifle |weapons.Count> 4"));

    // giveWeaponNumber numbers the label by the last occupied slot.
    s.shoot->giveWeaponNumber("AK");
    EXPECT_EQ(s.shoot->AKNum, 2);
    EXPECT_EQ(f.log().Count("added! AK"), 3);
}

TEST(ShootAiReload, FillsFromTheSparesAsFarAsTheyGo) {
    struct Case {
        int full, mag, spares;
        int magAfter, sparesAfter;
    };
    // A reload moves the smaller of the free room and the spares. With 10 of 30 loaded there is
    // room for 20: 5 spares give 15 and 0, while 50 spares give 30 and leave 30. A full magazine
    // takes nothing.
    for (const Case c : {Case{30, 10, 5, 15, 0}, Case{30, 10, 50, 30, 30}, Case{30, 30, 50, 30, 50},
                         Case{30, 0, 0, 0, 0}, Case{30, 29, 1, 30, 0}}) {
        SCOPED_TRACE(std::to_string(c.mag) + "/" + std::to_string(c.spares));
        // A fresh scene for each case keeps the Reload flag and the ammunition of one case out of
        // the next.
        SceneFixture f;
        Shooter s = Build(f);
        WeaponItem& w = Armed(f, s);
        w.fullMag = c.full;
        w.mag = c.mag;
        w.totalBullets = c.spares;
        s.shoot->reload();
        EXPECT_EQ(w.mag, c.magAfter);
        EXPECT_EQ(w.totalBullets, c.sparesAfter);
        EXPECT_TRUE(s.anim->GetBool("Reload")); // in every case, until the animation's end event
        s.shoot->EndReloadWeapon();
        EXPECT_FALSE(s.anim->GetBool("Reload"));
    }
}

TEST(ShootAiFiring, ABurstWeaponFiresThreeShotsPerPressThenWaits) {
    SceneFixture f;
    Shooter s = Build(f);
    WeaponItem& w = Armed(f, s, 1);
    w.burstSize = 3;
    s.shoot->ShootPlayerWeapon();
    EXPECT_EQ(s.shoot->shotsFired, 1);
    // Each follow-up comes once the cool-down has run from 0.5 down past 0.4 - 2 frames.
    int frames = 0;
    // The limit of 60 frames ends the loop even if no second shot comes; the check after it then
    // fails instead of the test hanging.
    while (s.shoot->shotsFired < 2 && frames < 60) {
        f.Step();
        ++frames;
    }
    EXPECT_EQ(s.shoot->shotsFired, 2);
    // The expected wait is 0.1 seconds plus two frames. At 60 frames a second that is 0.133
    // seconds, or 8 frames, and the tolerance of one and a half frames accepts 7 to 9.
    EXPECT_NEAR(frames * f.frameSeconds(), 0.5f - (0.4f - 2.f * f.frameSeconds()), 1.5f * f.frameSeconds());
    // Two seconds is time enough for the third shot and for any fourth that should not come. Three
    // shots leave 27 of 30 bullets, and the burst counter must be back at 0 for the next press to
    // give a full burst.
    f.StepSeconds(2.f);
    EXPECT_EQ(s.shoot->shotsFired, 3);
    EXPECT_EQ(w.mag, 27);
    EXPECT_FALSE(s.shoot->isShotAlive);
    EXPECT_FLOAT_EQ(s.orbit->recoilAngle, 0.f);
    EXPECT_EQ(s.shoot->burstShotCount, 0);
    s.shoot->ShootPlayerWeapon();
    f.StepSeconds(2.f);
    EXPECT_EQ(s.shoot->shotsFired, 6);
}

TEST(ShootAiFiring, ShotsWithTheWeaponDownStillFireButTakeNoBulletAndRaiseIt) {
    SceneFixture f;
    Shooter s = Build(f);
    WeaponItem& w = Armed(f, s);
    s.shoot->aimPlayerWeapon(); // down again
    f.Step();
    ASSERT_FALSE(s.shoot->isAiming);
    s.shoot->ShootPlayerWeapon();
    EXPECT_EQ(s.shoot->shotsFired, 1);
    EXPECT_EQ(w.mag, 30);
    EXPECT_EQ(s.shoot->GetComponent<kits::AimBehaviour>()->raised, 1);
    EXPECT_TRUE(s.anim->GetBool("Aim"));
    // Bare hands fire nothing.
    s.shoot->changeWeapon("Hands");
    // Slot 0 is passed straight to ShootWeapon, so the count staying at 1 shows that the
    // bare-hands slot itself fires nothing.
    s.shoot->ShootWeapon(0);
    EXPECT_EQ(s.shoot->shotsFired, 1);
}

TEST(ShootAiFiring, TheFiftyFirstBulletHoleReusesTheFirst) {
    SceneFixture f;
    Shooter s = Build(f);
    f.Build([](Scene& scene) {
        scene.Spawn("Wall").At({0.f, 1.5f, 8.f}).Add<BoxCollider>(Vector3(40.f, 10.f, 0.5f));
    });
    f.Step(); // the wall is in the physics world
    WeaponItem& w = Armed(f, s);
    // The test fires 52 shots without a reload, more than the usual 30 rounds would cover.
    w.mag = 1000;
    Transform& cam = s.camera->transform();
    auto shootAt = [&](float x) {
        // The wall is 0.5 thick and centred at z = 8, so its near face is at 7.75, which is 9.75
        // in front of the camera at z = -2. Aiming at (x, 0, 9.75) therefore hits the face at that
        // same x.
        cam.SetForward(Normalized(Vector3(x, 0.f, 9.75f)));
        s.shoot->ShootWeapon(s.shoot->activeWeapon);
    };
    // The holes run from x = -10 to 9.6 in steps of 0.4, all well inside the wall, which reaches
    // 20 to either side.
    for (int i = 0; i < 50; ++i)
        shootAt(-10.f + 0.4f * static_cast<float>(i));
    ASSERT_EQ(s.shoot->bulletHoles.size(), 50u);
    GameObject* first = s.shoot->bulletHoles[0].Get();
    GameObject* second = s.shoot->bulletHoles[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "BulletHole");
    EXPECT_NEAR(first->transform().lossyScale().x, 0.07f, 1e-4f);

    // 12 lies outside the row of earlier holes, so finding the first hole there proves that it was
    // moved. The next shot, at 13, must move the second one, which leaves the slot counter at 2.
    shootAt(12.f);
    EXPECT_EQ(s.shoot->bulletHoles.size(), 50u);
    EXPECT_NEAR(first->transform().position().x, s.shoot->lastShotDestination.x, 1e-3f);
    EXPECT_NEAR(first->transform().position().z, 7.75f - 0.01f, 1e-3f); // 1 cm off the face
    shootAt(13.f);
    EXPECT_NEAR(second->transform().position().x, s.shoot->lastShotDestination.x, 1e-3f);
    EXPECT_EQ(s.shoot->bulletHoleSlot, 2);
}

TEST(ShootAiFiring, AShotIntoTheSkyEndsFiveHundredUnitsAlongTheShot) {
    SceneFixture f;
    Shooter s = Build(f, {0.f, 0.f, 10.f}, {1.f, 0.f, 0.f});
    Armed(f, s);
    s.shoot->ShootPlayerWeapon();
    EXPECT_FALSE(s.shoot->lastShotHit);
    // The end point is measured from the camera: (0, 0, 10) plus 500 along x gives (500, 0, 10).
    EXPECT_NEAR(s.shoot->lastShotDestination.x, 500.f, 1e-2f);
    EXPECT_NEAR(s.shoot->lastShotDestination.y, 0.f, 1e-2f);
    EXPECT_NEAR(s.shoot->lastShotDestination.z, 10.f, 1e-2f);
    EXPECT_TRUE(s.shoot->bulletHoles.empty());
}

TEST(ShootAiFiring, DamageReachesTheHealthComponentOfWhatIsHit) {
    SceneFixture f;
    Shooter s = Build(f);
    Recorder* target = nullptr;
    f.Build([&](Scene& scene) {
        GameObject& t = scene.Spawn("Target").At({0.f, 1.5f, 6.f});
        target = &t.Add<Recorder>();
        // The collider sits on a child while the Recorder is on its parent, so the damage has to
        // find its way up from the object that was hit.
        t.Child("Plate", {0.f, 0.f, 0.f}).Add<BoxCollider>(Vector3(2.f, 2.f, 0.2f));
    });
    f.Step();
    WeaponItem& w = Armed(f, s);
    s.shoot->ShootPlayerWeapon();
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].damage, w.bulletDamage);
    // The plate is 0.2 thick and centred at z = 6, so its near face is at 5.9.
    EXPECT_NEAR(target->hits[0].location.z, 5.9f, 1e-3f);
    EXPECT_NEAR(target->hits[0].direction.z, 1.f, 1e-4f);
    EXPECT_EQ(s.shoot->hits, 1);
    // No frame is stepped after the shot, so the recoil still has the weapon's full angle.
    EXPECT_FLOAT_EQ(s.orbit->recoilAngle, w.recoilAngle);
}
