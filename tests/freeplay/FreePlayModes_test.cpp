// The free-play manager in the real world scene: touch routing, getting in and out of cars and
// the helicopter, the gun store, police per wanted level, the stars and the radio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/CharacterLooks.h"
#include "freeplay/GunStore.h"
#include "freeplay/LoopMover.h"
#include "freeplay/PoliceCarDamage.h"
#include "freeplay/PracticeTarget.h"
#include "freeplay/WantedLevel.h"
#include "kits/FollowCamera.h"
#include "kits/HelicopterController.h"
#include "kits/PoliceCar.h"
#include "kits/ShooterKit.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/freeplay/FreePlayWorld.h"

using namespace eng;
using freeplay::FreePlayManager;
using freeplay_tests::FreePlayWorld;
namespace prefs = shell::prefs;

namespace {

// Compares axis by axis, so a failure tells which axis is off. The tolerance holds for each axis
// by itself, not for the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

// Hands the router an object that has nothing but its name, so the table pins down what each name
// leads to. Each case gets a new world, because a case that opens a scene uses its world up.
TEST(FreePlayRouting, TouchedNamesOpenTheirModeOrScene) {
    struct Case {
        const char* name;
        const char* scene; // the scene it asks for, or "" for none
        const char* mode;  // the mode it leaves the world in
    };
    // RTCTank is the odd row: the mode stays "foot", and only the drivingTank flag checked at the
    // end of the loop sets it apart from a name that means nothing, such as SomeWall.
    const std::vector<Case> cases{
        {"GunsStore", "", "gunstore"},
        {"SlotMachine", "SlotMachine", "foot"},
        {"helicopterSpot", "", "helicopter"},
        {"HelicopterModel", "", "helicopter"},
        {"footballSpot", "ShootWall", "foot"},
        {"pool8", "Billard", "foot"},
        {"LayBricksSpot", "HomeLayBricks", "foot"},
        {"UnBlockPathSpot", "UnblockMe", "foot"},
        {"ballShooterSpot", "ShootingBubble", "foot"},
        {"CheackersSpot", "MenuCHECKERS", "foot"},
        {"PacManSpot", "pzcman", "foot"},
        {"RTCTank", "", "foot"},
        {"SomeWall", "", "foot"},
        {"", "", "foot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreePlayWorld w;
        // A mini-game that is in this build opens (the world and its manager are gone then), with
        // the way back written; one that is not is refused with one line and the world goes on,
        // with no way back written.
        const bool built = *c.scene && w.fixture.engine().HasScene(c.scene);
        GameObject& touched = w.fixture.scene().Spawn(c.name);
        w.router->RouteTouch(touched);
        // The scene is read only after a frame has run, which gives a load asked for by the touch
        // its chance to happen.
        w.fixture.Step();
        EXPECT_EQ(w.fixture.engine().ActiveSceneName(), built ? c.scene : "FreePlay");
        const std::string refusal = std::string("Scene '") + c.scene + "' couldn't be loaded";
        // Counting, rather than looking for the text, also catches a refusal logged twice. Names
        // that ask for no scene must log none.
        EXPECT_EQ(w.fixture.log().Count(refusal), *c.scene && !built ? 1 : 0);
        EXPECT_EQ(prefs::Get(prefs::kFreePlaySpot), built ? c.scene : "");
        // Has to stay ahead of the checks on the manager: once another scene has loaded, w.manager
        // points at an object that is gone.
        if (built) continue;
        EXPECT_STREQ(w.manager->ModeName(), c.mode);
        // The name is made a std::string because == on two char pointers would compare addresses,
        // not letters.
        EXPECT_EQ(w.manager->drivingTank, std::string(c.name) == "RTCTank");
    }
}

// Goes through the whole round trip: the walk into the spot writes the way back, and the next load
// of the world uses it to place the character and then clears it.
TEST(FreePlayRouting, ASpotWhoseSceneExistsLoadsItAndTheWorldPutsTheCharacterBackBesideIt) {
    FreePlayWorld w;
    // Makes sure there is a scene to load under the name that pool8 asks for.
    w.fixture.engine().RegisterScene("Billard", [](Scene& s) { s.Spawn("Table"); });
    // Walked into with the keys, as a player does.
    GameObject* spot = w.Object("pool8");
    ASSERT_NE(spot, nullptr);
    const bool left = w.WalkInto(
        spot->transform().position(), [&] { return w.fixture.engine().ActiveSceneName() == "Billard"; },
        40.f);
    ASSERT_TRUE(left);
    EXPECT_EQ(prefs::Get(prefs::kFreePlaySpot), "Billard");

    w.fixture.engine().LoadSceneNow("FreePlay");
    w.fixture.Step();
    // The second load replaced the world, so w.router and spot belong to the old one; the router
    // and the spot are both looked up afresh.
    auto* router = FindObjectOfType<freeplay::FreePlayBehaviror>();
    GameObject* again = w.Object("pool8");
    ASSERT_TRUE(router && again);
    Vector3 gap = router->transform().position() - again->transform().position();
    // Only the distance along the ground counts; the heights of the character and the spot may
    // differ.
    gap.y = 0.f;
    EXPECT_LT(Magnitude(gap), 3.5f);
    EXPECT_GT(Magnitude(gap), 1.f); // beside it, not touching it (that would leave again)
    // The way back serves once. Left in the store, it would send a later start of the world to the
    // pool table again.
    EXPECT_EQ(prefs::Get(prefs::kFreePlaySpot), "");
}

TEST(FreePlayRouting, AWayBackNotTakenIsForgotten) {
    // From the mini-game to the hub, and a key left in the store by an earlier run: either way the
    // world starts at its usual place with the look picker, and the key is cleared.
    for (const bool viaHub : {true, false}) {
        SCOPED_TRACE(viaHub ? "mini-game, hub, world" : "a key from an earlier run");
        FreePlayWorld w;
        // Copied as a value now, since the character it is read from goes away with the first
        // scene change.
        const Vector3 usual = w.character->transform().position();
        w.fixture.engine().RegisterScene("Billard", [](Scene& s) { s.Spawn("Table"); });
        if (viaHub) {
            w.router->RouteTouch(*w.Object("pool8"));
            w.fixture.Step(2);
            ASSERT_EQ(w.fixture.engine().ActiveSceneName(), "Billard");
            ASSERT_TRUE(w.fixture.engine().LoadSceneNow("Menu"));
            w.fixture.Step();
            // The hub itself clears the key, before the world is loaded again.
            EXPECT_EQ(prefs::Get(prefs::kFreePlaySpot), "");
        } else {
            // Written behind the running world's back; the load below is the first to find it.
            prefs::Set(prefs::kFreePlaySpot, "Billard");
        }
        ASSERT_TRUE(w.fixture.engine().LoadSceneNow("FreePlay"));
        w.fixture.Step();
        auto* router = FindObjectOfType<freeplay::FreePlayBehaviror>();
        ASSERT_NE(router, nullptr);
        ExpectNear(router->transform().position(), usual, 0.3f);
        EXPECT_TRUE(w.Object("LookCanvas")->activeSelf());
        EXPECT_EQ(prefs::Get(prefs::kFreePlaySpot), "");
    }
}

TEST(FreePlayCars, GettingInAndOutTwiceRidesAlongAndStepsOutBesideTheCar) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    ASSERT_NE(car, nullptr);
    // The get-in button with no car remembered only logs.
    w.manager->actiateDrivingCarMode();
    EXPECT_TRUE(w.fixture.log().Contains("LastCarCollidedWith is null"));
    EXPECT_STREQ(w.manager->ModeName(), "foot");

    ASSERT_TRUE(
        w.WalkInto(car->transform().position(), [&] { return w.router->LastCarCollidedWith == car; }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.manager->actiateDrivingCarMode();
        EXPECT_TRUE(FreePlayManager::isFreePDriving);
        EXPECT_STREQ(w.manager->ModeName(), "car");
        EXPECT_FALSE(w.character->activeSelf());
        EXPECT_EQ(w.character->transform().parent(), &car->transform());
        EXPECT_TRUE(w.Object("CarCamera")->activeSelf());
        EXPECT_FALSE(w.Object("UiCharacterMode")->activeSelf());
        EXPECT_TRUE(w.Object("UiCarMode")->activeSelf());
        EXPECT_TRUE(w.fixture.log().Contains("LastCarCollided: CarRed"));
        w.fixture.StepSeconds(0.5f);

        w.manager->actiateDrivingCarMode();
        EXPECT_FALSE(FreePlayManager::isFreePDriving);
        EXPECT_TRUE(w.character->activeSelf());
        ExpectNear(w.character->transform().position(),
                   car->transform().position() + Vector3(0.66f, 0.f, -2.2f));
        // The on-foot view is back (the car view does not stay on).
        EXPECT_FALSE(w.Object("CarCamera")->activeSelf());
        EXPECT_TRUE(w.Object("MainCamera")->activeSelf());
        EXPECT_TRUE(w.Object("UiCharacterMode")->activeSelf());
        w.fixture.StepSeconds(0.5f);
    }
    // The car left behind stays parked while the character walks off (backwards, away from the
    // car it stepped out behind) with the same keys.
    const Vector3 parked = car->transform().position();
    w.Key(KeyCode::S, true);
    w.fixture.StepSeconds(1.5f);
    w.Key(KeyCode::S, false);
    Vector3 moved = car->transform().position() - parked;
    moved.y = 0.f;
    EXPECT_LT(Magnitude(moved), 0.05f);
}

TEST(FreePlayCars, TheCarDrivesWithTheKeysWhileTheCharacterIsIn) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    ASSERT_NE(car, nullptr);
    w.router->LastCarCollidedWith = car;
    w.character->transform().SetPosition(car->transform().position() + Vector3(2.f, 0.f, 0.f));
    w.fixture.StepSeconds(1.f); // settled on its wheels
    const Vector3 start = car->transform().position();
    const Vector3 riderStart = w.character->transform().position();
    w.manager->actiateDrivingCarMode();
    w.Key(KeyCode::W, true);
    w.fixture.StepSeconds(2.f);
    w.Key(KeyCode::W, false);
    EXPECT_GT(Distance(car->transform().position(), start), 3.f);
    // The character rides along, hidden.
    EXPECT_GT(Distance(w.character->transform().position(), riderStart), 3.f);
}

TEST(FreePlayHelicopter, FliesOnTheButtonAfterACarAndACarCanBeTakenAgainAfterLanding) {
    FreePlayWorld w;
    GameObject* car = w.Object("CarRed");
    GameObject* heli = w.Object("HelicopterModel");
    ASSERT_TRUE(car && heli);
    auto* flight = heli->GetComponent<kits::HelicopterController>();
    auto* follow = w.Object("MainCamera")->GetComponent<kits::FollowCamera>();
    ASSERT_TRUE(flight && follow);
    EXPECT_FALSE(flight->enabled());

    w.router->LastCarCollidedWith = car;
    w.character->transform().SetPosition(heli->transform().position() + Vector3(3.f, 0.f, 0.f));
    w.manager->drivingHelicopter = true; // the helicopter's trigger was touched after the car
    w.manager->actiateDrivingCarMode();
    EXPECT_STREQ(w.manager->ModeName(), "helicopter");
    EXPECT_TRUE(flight->enabled());
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(follow->target, heli);
    ExpectNear(follow->offsetVector, Vector3(0.f, 5.f, 0.f));
    EXPECT_FLOAT_EQ(follow->desiredDistance, 25.26f);

    // Up with the lift key, then down onto the skids.
    w.Key(KeyCode::Space, true);
    w.fixture.StepSeconds(2.f);
    w.Key(KeyCode::Space, false);
    EXPECT_GT(heli->transform().position().y, 5.f);
    w.Key(KeyCode::C, true);
    w.fixture.StepSeconds(6.f);
    w.Key(KeyCode::C, false);
    EXPECT_LT(heli->transform().position().y, 0.5f);

    w.manager->actiateDrivingCarMode(); // the same button leaves the helicopter
    EXPECT_STREQ(w.manager->ModeName(), "foot");
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(follow->enabled());
    ExpectNear(w.character->transform().position(),
               heli->transform().position() + Vector3(0.66f, 0.f, -2.2f));

    // Walking away from the helicopter to the car, the button takes the car again.
    w.router->LastCarCollidedWith = car;
    ASSERT_TRUE(w.WalkInto(car->transform().position(),
                           [&] { return !w.manager->drivingHelicopter && w.manager->CarInReach() == car; }));
    w.manager->actiateDrivingCarMode();
    EXPECT_STREQ(w.manager->ModeName(), "car");
}

TEST(FreePlayPolice, EachCheckSendsCarsByTheWantedLevel) {
    struct Case {
        int stars;
        int cars;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stars);
        FreePlayWorld w;
        // The spawn rule alone: no arrest, no fading stars.
        w.manager->GetComponent<freeplay::WantedLevel>()->SetEnabled(false);
        w.manager->starsActivated = c.stars;
        // The first check comes 13.25 s in, then every 12 s.
        w.fixture.StepSeconds(13.f);
        EXPECT_EQ(w.manager->policeSpawned, 0);
        w.fixture.StepSeconds(0.5f);
        EXPECT_EQ(w.manager->policeSpawned, c.cars);
        w.fixture.StepSeconds(12.f);
        EXPECT_EQ(w.manager->policeSpawned, 2 * c.cars);
        for (auto& p : w.manager->police)
            if (p) {
                EXPECT_EQ(p->GetComponent<kits::PoliceCar>()->target, w.character);
            }
    }
}

TEST(FreePlayPolice, TheCarsOnTheRoadAreCappedTheOldestFarthestGoingFirst) {
    FreePlayWorld w;
    w.manager->GetComponent<freeplay::WantedLevel>()->SetEnabled(false); // the spawn rule alone
    // Facing north, the cars that push the character about keep it off the star pickups (one
    // more star would stop the sending and this is about the cap, not the pickups).
    w.character->transform().SetEulerAngles(Vector3(0.f));
    w.manager->starsActivated = 2;
    w.fixture.StepSeconds(13.5f); // the first three
    ASSERT_EQ(w.manager->PoliceAlive(), 3);
    std::vector<eng::Ref<GameObject>> first = w.manager->police;
    w.fixture.StepSeconds(12.f); // three more: six on the road
    ASSERT_EQ(w.manager->PoliceAlive(), 6);
    w.fixture.StepSeconds(12.f); // three more: the first three go
    EXPECT_EQ(w.manager->policeSpawned, 9);
    EXPECT_EQ(w.manager->PoliceAlive(), FreePlayManager::kMostPoliceAlive);
    for (auto& old : first)
        EXPECT_FALSE(old) << "an older car stayed on the road";
    // Ten minutes at two stars: the rule keeps sending, the road keeps six.
    w.fixture.StepSeconds(10.f * 60.f);
    EXPECT_GT(w.manager->policeSpawned, 140);
    EXPECT_EQ(w.manager->PoliceAlive(), FreePlayManager::kMostPoliceAlive);
    EXPECT_LE(w.manager->police.size(), static_cast<size_t>(FreePlayManager::kMostPoliceAlive) + 3);
}

TEST(FreePlayPolice, ShotsWearAPoliceCarDownUntilItStopsAndEachHitIsWanted) {
    FreePlayWorld w;
    w.manager->actiateChasingByPolice(1);
    w.fixture.Step();
    ASSERT_EQ(w.manager->PoliceAlive(), 1);
    GameObject* car = w.manager->police[0].Get();
    auto* damage = car->GetComponent<freeplay::PoliceCarDamage>();
    auto* bot = car->GetComponent<kits::PoliceCar>();
    ASSERT_TRUE(damage && bot);
    damage->TakeDamage(car->transform().position(), Vector3(0.f, 0.f, 1.f), 18.f); // an AK round
    EXPECT_EQ(w.manager->starsActivated, 1);
    for (int i = 0; i < 4; ++i)
        damage->TakeDamage(car->transform().position(), Vector3(0.f, 0.f, 1.f), 18.f);
    EXPECT_FALSE(damage->wrecked());
    EXPECT_EQ(w.manager->starsActivated, 1); // one star per few seconds of shooting, not per round
    damage->TakeDamage(car->transform().position(), Vector3(0.f, 0.f, 1.f), 18.f);
    EXPECT_TRUE(damage->wrecked());
    EXPECT_FALSE(bot->enabled());
    EXPECT_EQ(w.manager->PoliceAlive(), 1); // the wreck stays a while...
    w.fixture.StepSeconds(damage->wreckSeconds + 0.5f);
    EXPECT_EQ(w.manager->PoliceAlive(), 0); // ...then it is cleared away
}

TEST(FreePlayPolice, RammingAPoliceCarDamagesItAndIsWanted) {
    FreePlayWorld w;
    w.manager->GetComponent<freeplay::WantedLevel>()->SetEnabled(false); // no arrest mid-ram
    GameObject* car = w.Object("CarRed");
    ASSERT_NE(car, nullptr);
    w.character->transform().SetPosition(car->transform().position() + Vector3(2.f, 0.f, 0.f));
    w.fixture.Step();
    w.Press(KeyCode::F);
    ASSERT_STREQ(w.manager->ModeName(), "car");
    // A police car parked across the road ahead, its bot stood down.
    GameObject& police = w.fixture.scene().Instantiate(
        w.manager->policeCars.front(), car->transform().position() + car->transform().forward() * 14.f,
        Euler(0.f, car->transform().eulerAngles().y + 90.f, 0.f));
    police.GetComponent<kits::PoliceCar>()->SetEnabled(false);
    auto* damage = police.GetComponent<freeplay::PoliceCarDamage>();
    w.Key(KeyCode::W, true);
    for (int i = 0; i < 60 * 6 && damage->health >= 100.f; ++i)
        w.fixture.Step();
    w.Key(KeyCode::W, false);
    EXPECT_LT(damage->health, 100.f);
    EXPECT_EQ(w.manager->starsActivated, 1);
}

TEST(FreePlayStars, AShotNearPeopleStartlesThemAndRaisesTheLevel) {
    FreePlayWorld w;
    GameObject* person = w.fixture.scene().FindWithTag("PasserBy");
    ASSERT_NE(person, nullptr);
    auto* walk = person->GetComponent<freeplay::LoopMover>();
    ASSERT_NE(walk, nullptr);
    // Far from everyone, a shot is only a shot.
    w.character->transform().SetPosition(Vector3(40.f, 0.f, 60.f));
    w.fixture.Step();
    w.Press(KeyCode::J);
    EXPECT_EQ(w.manager->starsActivated, 0);
    // Beside a passer-by it is not.
    w.character->transform().SetPosition(person->transform().position() + Vector3(3.f, 0.f, 0.f));
    w.fixture.Step();
    w.Press(KeyCode::J);
    EXPECT_EQ(w.manager->starsActivated, 1);
    EXPECT_TRUE(walk->startled());
}

TEST(FreePlayStars, OutOfThePolicesSightAStarFadesAndBesideThemHealthRunsDown) {
    FreePlayWorld w;
    auto* wanted = w.manager->GetComponent<freeplay::WantedLevel>();
    wanted->hideSeconds = 5.f; // before the first police check
    w.manager->UpdateStarsCount(true);
    w.manager->UpdateStarsCount(true);
    // Nobody is after the character yet: unseen, a star goes every hideSeconds.
    w.fixture.StepSeconds(wanted->hideSeconds + 0.5f);
    EXPECT_EQ(w.manager->starsActivated, 1);
    EXPECT_EQ(w.Object("Star1")->GetComponent<Image>()->color, w.manager->typeOfStars[0].color);
    // A police car just sent beside the character on foot: seen (no fading), but it has to
    // chase before it holds or hurts anyone...
    w.manager->actiateChasingByPolice(1);
    w.fixture.StepSeconds(2.f);
    ASSERT_EQ(w.manager->PoliceAlive(), 1);
    EXPECT_FLOAT_EQ(wanted->health, wanted->maxHealth);
    EXPECT_FLOAT_EQ(wanted->heldFor(), 0.f);
    EXPECT_FLOAT_EQ(wanted->unseenFor(), 0.f);
    // ...and once it has, health runs down and the hold counts.
    w.fixture.StepSeconds(wanted->chaseSeconds);
    EXPECT_LT(wanted->health, wanted->maxHealth);
    EXPECT_GT(wanted->heldFor(), 0.f);
    EXPECT_EQ(wanted->busted, 0);
}

TEST(FreePlayPolice, ACarLeftFarBehindGivesUp) {
    FreePlayWorld w;
    // Called directly, this sends the car at once, without the wait for the first timed check.
    w.manager->actiateChasingByPolice(1);
    w.fixture.Step();
    ASSERT_EQ(w.manager->police.size(), 1u);
    ASSERT_TRUE(w.manager->police[0]);
    w.character->transform().SetPosition(Vector3(0.f, 0.f, 400.f)); // far off
    w.fixture.StepSeconds(0.2f);
    // The entry itself turns false when its car is gone, which is what code walking this list has
    // to test for.
    EXPECT_FALSE(w.manager->police[0]);
}

TEST(FreePlayStars, TheWantedLevelStopsAtSixAndMinusOneAndTheIconsShowIt) {
    FreePlayWorld w;
    for (int i = 0; i < 7; ++i)
        w.manager->UpdateStarsCount(true);
    EXPECT_EQ(w.manager->starsActivated, 6);
    ASSERT_EQ(w.manager->stars.size(), 5u);
    for (auto& icon : w.manager->stars)
        EXPECT_EQ(icon->color, w.manager->typeOfStars[1].color);
    // Lowering the level darkens the icons from the new level on.
    for (int i = 0; i < 4; ++i)
        w.manager->UpdateStarsCount(false);
    EXPECT_EQ(w.manager->starsActivated, 2);
    for (size_t i = 0; i < w.manager->stars.size(); ++i)
        EXPECT_EQ(w.manager->stars[i]->color, w.manager->typeOfStars[i < 2 ? 1 : 0].color) << i;
    for (int i = 0; i < 4; ++i)
        w.manager->UpdateStarsCount(false);
    EXPECT_EQ(w.manager->starsActivated, -1);
    EXPECT_EQ(w.manager->stars[0]->color, w.manager->typeOfStars[0].color);
}

TEST(FreePlayStars, WalkingThroughAStarRaisesTheLevel) {
    FreePlayWorld w;
    GameObject* star = w.fixture.scene().FindWithTag("WantedStar");
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(w.WalkInto(star->transform().position(), [&] { return w.manager->starsActivated == 1; }));
    // The star is switched off, not destroyed, so the pointer found before the walk can still be
    // read here.
    EXPECT_FALSE(star->activeSelf());
}

// "right" wraps from the last track to the first, "left" stops at the first, and an unknown
// direction changes nothing. A number outside the list acts like track 0: 7 with "left" gives 0,
// and -3 with "right" gives 1.
TEST(FreePlayRadio, TrackChangesStayInsideTheList) {
    struct Case {
        int current;
        const char* direction;
        int expected;
    };
    FreePlayWorld w;
    // The expected numbers in the table hold for three tracks only, so another count ends the test
    // here.
    ASSERT_EQ(w.manager->radioMusic.size(), 3u);
    for (const Case c : {Case{0, "right", 1}, Case{2, "right", 0}, Case{0, "left", 0}, Case{2, "left", 1},
                         Case{1, "up", 1}, Case{7, "left", 0}, Case{-3, "right", 1}}) {
        SCOPED_TRACE(std::to_string(c.current) + " " + c.direction);
        w.manager->currentMusic = c.current;
        w.manager->nextMusicRadio(c.direction);
        EXPECT_EQ(w.manager->currentMusic, c.expected);
    }
    w.manager->currentMusic = 2;
    // Moving on by itself wraps at the end just as "right" does.
    w.manager->AutoNextMusicRadio();
    EXPECT_EQ(w.manager->currentMusic, 0);
}

TEST(FreePlayGunStore, SellsForTheProfilesMoneyAndRefusesWithoutChargingWhenItCannotDeliver) {
    FreePlayWorld w;
    auto* store = FindObjectOfType<freeplay::GunStore>(true);
    ASSERT_NE(store, nullptr);
    w.manager->actiateGunStoreMode(true);
    EXPECT_STREQ(w.manager->ModeName(), "gunstore");
    EXPECT_FALSE(w.character->activeSelf());
    EXPECT_TRUE(w.Object("gunCanvas")->activeSelf());
    EXPECT_FALSE(w.Object("DynamicCanvas")->activeSelf());

    prefs::Set(prefs::kMoney, 1000);
    EXPECT_FALSE(store->Buy("AK")); // 1500
    EXPECT_EQ(prefs::Get(prefs::kMoney), 1000);

    prefs::Set(prefs::kMoney, 5000);
    EXPECT_TRUE(store->Buy("AK"));
    EXPECT_EQ(prefs::Get(prefs::kMoney), 3500);
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty()); // committed at once
    EXPECT_EQ(w.shooter->WeaponInHand()->label, "AK");
    EXPECT_FALSE(store->Buy("Pistol")); // carried from the start: not sold again, but taken in hand
    EXPECT_EQ(w.shooter->WeaponInHand()->label, "Pistol");
    EXPECT_EQ(prefs::Get(prefs::kMoney), 3500);
    // What cannot be bought says so on its button before it is tapped.
    auto label = [&](const char* name) { return w.Object(name)->GetComponentInChildren<Text>()->text; };
    EXPECT_EQ(label("BuyAK"), "AK  OWNED");
    prefs::Set(prefs::kMoney, 100);
    store->Refresh();
    EXPECT_EQ(label("BuyRifle"), "Rifle  $2200 (short)");
    EXPECT_FALSE(store->Buy("Rifle"));
    EXPECT_EQ(prefs::Get(prefs::kMoney), 100);
    // The hands and all three weapons fit: the Rifle joins the Pistol and the AK, no trade-in.
    prefs::Set(prefs::kMoney, 3500);
    store->Refresh();
    EXPECT_EQ(w.Object("StoreStatus")->GetComponent<Text>()->text.find("trades in"), std::string::npos);
    EXPECT_TRUE(store->Buy("Rifle"));
    EXPECT_EQ(prefs::Get(prefs::kMoney), 1300);
    EXPECT_TRUE(store->Owns("Pistol"));
    EXPECT_TRUE(store->Owns("AK"));
    EXPECT_EQ(w.shooter->WeaponInHand()->label, "Rifle");
    EXPECT_EQ(w.shooter->OccupiedSlots(), 4);
    for (const auto& [key, held] : {std::pair{"Pistol", "Pistol"}, {"AK", "AK"}, {"rifle", "Rifle"}}) {
        EXPECT_TRUE(w.shooter->changeWeapon(key));
        EXPECT_EQ(w.shooter->WeaponInHand()->label, held);
    }
    EXPECT_EQ(prefs::Get(prefs::kFreePlayWeapons), "Pistol:12:48,AK:30:90,Rifle:5:20"); // with the money
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty());
    EXPECT_EQ(label("BuyPistol"), "Pistol  OWNED");

    w.manager->leaveGunStore();
    EXPECT_STREQ(w.manager->ModeName(), "foot");
    EXPECT_TRUE(w.character->activeSelf());
    EXPECT_TRUE(w.Object("MainCamera")->activeSelf());
    EXPECT_FALSE(w.Object("GunStoreCamera")->activeSelf());
    EXPECT_TRUE(w.Object("DynamicCanvas")->activeSelf());
    EXPECT_FALSE(w.Object("gunCanvas")->activeSelf());
}

// Stored numbers outside the list, such as 9 and -4, are worn as look 0.
TEST(FreePlayLooks, TheStoredLookDressesTheCharacterAndThePickerStoresATappedOne) {
    struct Case {
        int stored;
        int worn;
    };
    for (const Case c : {Case{2, 2}, Case{1, 1}, Case{9, 0}, Case{-4, 0}}) {
        SCOPED_TRACE(c.stored);
        testing_support::SceneFixture probe; // a store of its own, written before the world loads
        // The look is taken from the store as the world starts, so it has to be written before the
        // load; this is why the scene is loaded by hand here.
        prefs::Set(prefs::kChosenPlayerCharacter, c.stored);
        scenes::RegisterAll(probe.engine());
        ASSERT_TRUE(probe.engine().LoadSceneNow("FreePlay"));
        probe.Step();
        // The log shows the number as stored, not as worn: for 9 it says 9 although look 0 is put
        // on.
        EXPECT_TRUE(probe.log().Contains("=>>>>>" + std::to_string(c.stored)));
        auto* looks = FindObjectOfType<freeplay::CharacterLooks>();
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->current, c.worn);
    }

    // A finger on the "Agent" button.
    FreePlayWorld w;
    GameObject* button = w.Object("LookAgent");
    ASSERT_NE(button, nullptr);
    const Vector2 at = button->GetComponent<RectTransform>()->ScreenRect().center();
    // A tap needs both phases under the same finger number, with a frame after each so that the
    // button sees the press and then the release.
    w.fixture.input().TouchEvent(3, at, TouchPhase::Began);
    w.fixture.Step();
    w.fixture.input().TouchEvent(3, at, TouchPhase::Ended);
    w.fixture.Step();
    // One tap does three things: it stores the choice, dresses the character and closes the
    // picker.
    EXPECT_EQ(prefs::Get(prefs::kChosenPlayerCharacter), 2);
    EXPECT_EQ(FindObjectOfType<freeplay::CharacterLooks>()->current, 2);
    EXPECT_FALSE(w.Object("LookCanvas")->activeSelf());
}

TEST(FreePlayRange, AHitTargetFallsAndStandsUpAgain) {
    FreePlayWorld w;
    auto* target = FindObjectOfType<freeplay::PracticeTarget>();
    ASSERT_NE(target, nullptr);
    target->TakeDamage(Vector3(0.f), Vector3(0.f, 0.f, 1.f), 18.f);
    // Enough time for the fall to finish, so that the angle can be compared with exactly 90
    // degrees.
    w.fixture.StepSeconds(0.4f);
    EXPECT_TRUE(target->down());
    EXPECT_FLOAT_EQ(target->angle(), 90.f);
    target->TakeDamage(Vector3(0.f), Vector3(0.f, 0.f, 1.f), 18.f); // lying down: counted only
    // Both hits are counted, 2 x 18 = 36, although the second found the target already down.
    EXPECT_EQ(target->hitsTaken, 2);
    EXPECT_FLOAT_EQ(target->damageTaken, 36.f);
    // Counted from the second hit, which does not keep the target from standing up within this
    // time.
    w.fixture.StepSeconds(3.5f);
    EXPECT_FALSE(target->down());
    EXPECT_FLOAT_EQ(target->angle(), 0.f);
}
