// A person's visit, by keys and the stick alone (no autoplayer): the helicopter's call point,
// getting in only beside a car, a weapon bought that outlasts a mini-game and a restart, and the
// police's stars, arrest and fine.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayStats.h"
#include "freeplay/GunStore.h"
#include "freeplay/WantedLevel.h"
#include "kits/Joystick.h"
#include "kits/ShooterKit.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"
#include "tests/freeplay/FreePlayWorld.h"
#include "tests/support/TempDir.h"

using namespace eng;
using freeplay::FreePlayManager;
using freeplay_tests::FreePlayWorld;
namespace prefs = shell::prefs;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0.f;
    return Magnitude(d);
}

bool Near(FreePlayWorld& w, const Vector3& at, float radius) {
    return FlatDistance(w.character->transform().position(), at) < radius;
}

// Walks to the store's door round its front, into the counter.
bool WalkIntoStore(FreePlayWorld& w) {
    const Vector3 door = w.Object("GunsStore")->transform().position();
    const Vector3 front = door + Vector3(-3.f, 0.f, 0.f);
    return w.WalkInto(front, [&] { return Near(w, front, 0.8f); }) &&
           w.WalkInto(door, [&] { return std::string(w.manager->ModeName()) == "gunstore"; });
}

void FireBursts(FreePlayWorld& w, float seconds) {
    w.Key(KeyCode::J, true);
    w.fixture.StepSeconds(seconds);
    w.Key(KeyCode::J, false);
    w.fixture.Step();
}

} // namespace

TEST(FreePlayVisit, WalkingIntoTheCallPointTakesOffAndAfterLandingTheCharacterWalksAway) {
    FreePlayWorld w;
    GameObject* spot = w.Object("helicopterSpot");
    GameObject* heli = w.Object("HelicopterModel");
    ASSERT_TRUE(spot && heli);
    ASSERT_TRUE(w.WalkInto(spot->transform().position(),
                           [&] { return std::string(w.manager->ModeName()) == "helicopter"; }));
    // Up, along, down, out with F, and away on foot.
    w.Key(KeyCode::Space, true);
    w.fixture.StepSeconds(2.f);
    w.Key(KeyCode::Space, false);
    EXPECT_GT(heli->transform().position().y, 5.f);
    w.Key(KeyCode::W, true);
    w.fixture.StepSeconds(0.3f);
    w.Key(KeyCode::W, false);
    w.Key(KeyCode::C, true);
    w.fixture.StepSeconds(6.f);
    w.Key(KeyCode::C, false);
    EXPECT_LT(heli->transform().position().y, 0.5f);
    w.Press(KeyCode::F);
    ASSERT_STREQ(w.manager->ModeName(), "foot");
    const Vector3 landed = heli->transform().position();
    const Vector3 away = landed + Vector3(12.f, 0.f, 12.f);
    EXPECT_TRUE(w.WalkInto(away, [&] { return Near(w, away, 1.f); }));
    EXPECT_STREQ(w.manager->ModeName(), "foot");
    EXPECT_GT(FlatDistance(w.character->transform().position(), landed), 10.f);
}

TEST(FreePlayVisit, TheStickWalksIntoTheCallPointAsTheKeysDo) {
    FreePlayWorld w;
    auto* stick = FindObjectOfType<kits::Joystick>();
    GameObject* spot = w.Object("helicopterSpot");
    ASSERT_TRUE(stick && spot);
    // Face the call point with the turning keys, then push the stick forward with a finger.
    const Vector3 to = spot->transform().position() - w.character->transform().position();
    w.character->transform().SetEulerAngles({0.f, std::atan2(to.x, to.z) * 57.29578f, 0.f});
    const Vector2 centre = stick->CenterOnScreen();
    const float r = stick->RadiusOnScreen();
    w.fixture.input().TouchEvent(1, centre, TouchPhase::Began);
    w.fixture.Step();
    // Screen y grows upwards or downwards by backend: take the direction that reads forward.
    w.fixture.input().TouchEvent(1, centre + Vector2(0.f, r), TouchPhase::Moved);
    w.fixture.Step();
    float push = r;
    if (Input::GetAxisRaw("Vertical") < 0.f) {
        push = -r;
        w.fixture.input().TouchEvent(1, centre + Vector2(0.f, push), TouchPhase::Moved);
    }
    bool flying = false;
    for (int i = 0; i < 60 * 20 && !flying; ++i) {
        w.fixture.input().TouchEvent(1, centre + Vector2(0.f, push), TouchPhase::Stationary);
        w.fixture.Step();
        flying = std::string(w.manager->ModeName()) == "helicopter";
    }
    w.fixture.input().TouchEvent(1, centre + Vector2(0.f, push), TouchPhase::Ended);
    EXPECT_TRUE(flying);
}

TEST(FreePlayVisit, TheGetInButtonTakesACarOnlyFromBesideIt) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    GameObject* button = w.Object("GetInButton");
    ASSERT_TRUE(car && button);
    w.fixture.Step();
    EXPECT_FALSE(button->activeSelf()); // nothing to get into yet
    ASSERT_TRUE(
        w.WalkInto(car->transform().position(), [&] { return w.router->LastCarCollidedWith == car; }));
    w.fixture.Step();
    EXPECT_TRUE(button->activeSelf());
    w.Press(KeyCode::F);
    EXPECT_STREQ(w.manager->ModeName(), "car");
    w.Press(KeyCode::F);
    EXPECT_STREQ(w.manager->ModeName(), "foot");

    // 15 m away the remembered car stays where it is, and the button is gone.
    const Vector3 far = car->transform().position() + Vector3(15.f, 0.f, -3.f);
    ASSERT_TRUE(w.WalkInto(far, [&] { return Near(w, far, 1.f); }));
    EXPECT_FALSE(button->activeSelf());
    w.Key(KeyCode::F, true); // a key whose button is hidden presses nothing...
    w.fixture.Step(2);
    w.Key(KeyCode::F, false);
    w.manager->actiateDrivingCarMode(); // ...and the button's operation itself refuses
    w.fixture.Step();
    EXPECT_STREQ(w.manager->ModeName(), "foot");
    EXPECT_TRUE(w.character->activeSelf());

    // Back beside it, it can be taken again.
    ASSERT_TRUE(w.WalkInto(car->transform().position(), [&] { return button->activeSelf(); }));
    w.Press(KeyCode::F);
    EXPECT_STREQ(w.manager->ModeName(), "car");
}

TEST(FreePlayVisit, ABoughtAKFiresAfterAMiniGameAndAfterTheGameIsStartedAgain) {
    testing_support::TempDir dir("freeplay-visit");
    const std::string store = dir.Path() + "/prefs.db";
    {
        FreePlayWorld w(false, 1, false, store);
        ASSERT_TRUE(WalkIntoStore(w));
        w.Press(KeyCode::Alpha2); // BUY AK
        EXPECT_EQ(prefs::Get(prefs::kMoney), 2500);
        w.Press(KeyCode::F); // LEAVE
        ASSERT_STREQ(w.manager->ModeName(), "foot");

        // Into the slot machine's ring and back with the back key (its first-start card seen).
        PlayerPrefs::SetInt(prefs::HowToPlaySeenKey("SlotMachine"), 1);
        const Vector3 ring = w.Object("SlotMachine")->transform().position();
        for (const Vector3& via :
             {Vector3(2.f, 0.f, 12.f), Vector3(0.f, 0.f, -12.f), ring + Vector3(0.f, 0.f, 4.f)})
            ASSERT_TRUE(w.WalkInto(via, [&] { return Near(w, via, 1.f); }));
        ASSERT_TRUE(w.WalkInto(
            ring, [&] { return w.fixture.engine().ActiveSceneName() == "SlotMachine"; }, 40.f));
        w.fixture.StepSeconds(1.f);
        w.Press(KeyCode::Escape); // the game's pause panel; its "Leave game" goes back
        eng::GameObject* leave = w.fixture.scene().Find("LeaveButton");
        ASSERT_NE(leave, nullptr);
        leave->GetComponent<eng::Button>()->Click();
        for (int i = 0; i < 120 && w.fixture.engine().ActiveSceneName() != "FreePlay"; ++i)
            w.fixture.Step();
        ASSERT_EQ(w.fixture.engine().ActiveSceneName(), "FreePlay");
        w.fixture.Step();
        w.Rebind();

        w.Press(KeyCode::Alpha2); // the AK in hand
        ASSERT_NE(w.shooter->WeaponInHand(), nullptr);
        EXPECT_EQ(w.shooter->WeaponInHand()->label, "AK");
        w.Press(KeyCode::K); // aim
        FireBursts(w, 1.f);  // held FIRE: automatic
        EXPECT_GE(w.shooter->shotsFired, 6);
        EXPECT_LE(w.shooter->WeaponInHand()->mag, 30 - 6);
    }
    {
        FreePlayWorld w(false, 1, false, store); // the game started again
        EXPECT_EQ(prefs::Get(prefs::kMoney), 2500);
        w.Press(KeyCode::Alpha2);
        ASSERT_NE(w.shooter->WeaponInHand(), nullptr);
        EXPECT_EQ(w.shooter->WeaponInHand()->label, "AK");
        const int mag = w.shooter->WeaponInHand()->mag;
        EXPECT_LT(mag, 30); // the magazine as it was left
        w.Press(KeyCode::K);
        FireBursts(w, 0.5f);
        EXPECT_GT(w.shooter->shotsFired, 0);
        EXPECT_LT(w.shooter->WeaponInHand()->mag, mag);
        auto* stats = FindObjectOfType<freeplay::FreePlayStats>();
        ASSERT_NE(stats, nullptr);
        stats->WriteReport();
        EXPECT_NE(w.fixture.engine().report().at("weapons").find("\"AK\""), std::string::npos);
    }
}

TEST(FreePlayVisit, ShootingNearThePoliceRaisesTheLevelAndTheArrestTakesTheFine) {
    FreePlayWorld w;
    auto* wanted = w.manager->GetComponent<freeplay::WantedLevel>();
    ASSERT_NE(wanted, nullptr);
    // One star from a pickup, then the police come at the next check.
    GameObject* star = w.fixture.scene().FindWithTag("WantedStar");
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(w.WalkInto(star->transform().position(), [&] { return w.manager->starsActivated == 1; }));
    for (int i = 0; i < 60 * 30 && w.manager->PoliceAlive() == 0; ++i)
        w.fixture.Step();
    ASSERT_GT(w.manager->PoliceAlive(), 0);
    // Two pistol shots near them: the second star.
    w.Press(KeyCode::K);
    w.Press(KeyCode::J);
    EXPECT_EQ(w.manager->starsActivated, 2);
    EXPECT_EQ(w.Object("Star1")->GetComponent<Image>()->color, w.manager->typeOfStars[1].color);

    // Standing still, the police hold the character: busted, fined, back at the plaza.
    for (int i = 0; i < 60 * 30 && wanted->busted == 0; ++i)
        w.fixture.Step();
    ASSERT_EQ(wanted->busted, 1);
    EXPECT_EQ(prefs::Get(prefs::kMoney), 4000 - wanted->fine);
    EXPECT_EQ(w.manager->starsActivated, 0);
    EXPECT_LT(FlatDistance(w.character->transform().position(), wanted->plaza), 0.5f);
    EXPECT_TRUE(w.Object("BustedPanel")->activeSelf());
    EXPECT_NE(w.Object("BustedFine")->GetComponent<Text>()->text.find("$500"), std::string::npos);
    w.fixture.Step();
    EXPECT_EQ(w.manager->PoliceAlive(), 0);
    w.Press(KeyCode::Return); // OK
    EXPECT_FALSE(w.Object("BustedPanel")->activeSelf());
    EXPECT_FLOAT_EQ(wanted->health, wanted->maxHealth);
}

TEST(FreePlayVisit, ACarDrivenNoseFirstIntoAWallBacksOutWithReverse) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    ASSERT_TRUE(car);
    ASSERT_TRUE(
        w.WalkInto(car->transform().position(), [&] { return w.router->LastCarCollidedWith == car; }));
    w.Press(KeyCode::F);
    ASSERT_STREQ(w.manager->ModeName(), "car");
    // A turn out of the parking place, then straight on until something stops the car.
    w.Key(KeyCode::A, true);
    w.Key(KeyCode::W, true);
    w.fixture.StepSeconds(2.f);
    w.Key(KeyCode::A, false);
    Vector3 last = car->transform().position();
    int stillFrames = 0;
    for (int i = 0; i < 60 * 30 && stillFrames < 60; ++i) {
        w.fixture.Step();
        const Vector3 now = car->transform().position();
        stillFrames = FlatDistance(now, last) < 0.01f ? stillFrames + 1 : 0;
        last = now;
    }
    w.Key(KeyCode::W, false);
    ASSERT_EQ(stillFrames, 60) << "the car never met anything";
    const Vector3 stuck = car->transform().position();
    // S backs it away from what it hit...
    w.Key(KeyCode::S, true);
    w.fixture.StepSeconds(3.f);
    w.Key(KeyCode::S, false);
    w.fixture.StepSeconds(1.f);
    const Vector3 backed = car->transform().position();
    EXPECT_GT(FlatDistance(backed, stuck), 4.f);
    EXPECT_LT(Dot(backed - stuck, car->transform().forward()), 0.f); // behind where it stood
    // ...and it drives off again under a turn.
    w.Key(KeyCode::D, true);
    w.Key(KeyCode::W, true);
    w.fixture.StepSeconds(2.f);
    w.Key(KeyCode::D, false);
    w.Key(KeyCode::W, false);
    EXPECT_GT(FlatDistance(car->transform().position(), backed), 3.f);
}

TEST(FreePlayVisit, TheKeyOfAWeaponNotOwnedSaysSoAndKeepsTheOneInHand) {
    FreePlayWorld w;
    w.Press(KeyCode::Alpha1);
    ASSERT_EQ(w.shooter->WeaponInHand()->label, "Pistol");
    w.Press(KeyCode::Alpha3); // no rifle yet
    EXPECT_EQ(w.shooter->WeaponInHand()->label, "Pistol");
    EXPECT_NE(w.Object("HitText")->GetComponent<Text>()->text.find("NO RIFLE"), std::string::npos);
}
