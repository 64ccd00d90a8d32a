// The flick-soccer shop: purchases with the flick wallet (exact money, too little, the bought item
// after the reload, the formation lock it lifts), the back keys of the shop screens, the coin packs
// of a build without payments, and the pulse.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine_interface/core/WallClock.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/Shop.h"
#include "kits/FreeCoins.h"
#include "scenes/Scenes.h"
#include "tests/support/SceneFixture.h"

using eng::Vector3;
using testing_support::SceneFixture;

namespace {

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        scenes::RegisterAll(f.engine());
    }
    void Open(const char* scene) {
        ASSERT_TRUE(f.engine().LoadSceneNow(scene));
        f.Step();
    }
    void Tap(const char* name) {
        eng::GameObject* o = eng::Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Vector3 s = eng::Camera::main()->WorldToScreenPoint(o->transform().position());
        f.input().PointerMove({s.x, s.y});
        f.input().PointerButton(0, true);
        f.Step();
        f.input().PointerButton(0, false);
        f.Step();
    }
    void Key(eng::KeyCode k) {
        f.input().KeyEvent(k, true);
        f.Step();
        f.input().KeyEvent(k, false);
        f.Step();
    }
    SceneFixture f;
};

} // namespace

TEST_F(Shop, ExactMoneyBuysAFormationWhichTurnsGreenAndOpensInTheSetUp) {
    eng::PlayerPrefs::SetInt("PlayerMoney", 150); // formation 1 costs 150
    Open("ShopFormation-cx");
    f.WatchUncommittedWrites();
    Tap("shopItem_1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("shopItem-1"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("shopFormation-1"), 1);
    EXPECT_FALSE(f.TakeUncommittedWrites()) << "money and item committed at once";
    f.StepSeconds(1.6f); // the shop reloads itself
    ASSERT_EQ(f.engine().ActiveSceneName(), "ShopFormation-cx");
    eng::GameObject* item = eng::Find("shopItem_1");
    EXPECT_EQ(item->GetComponent<eng::MeshRenderer>()->material().color, eng::Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_FALSE(item->GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(eng::Find("PlayerMoneyText")->GetComponent<eng::TextMesh>()->text, "0");

    // The set-up no longer locks it.
    Open("Config-cx");
    auto* config = eng::FindObjectOfType<flick::ConfigController>();
    config->checkFormationLockState(config->p1FormationLock, 1);
    EXPECT_FALSE(config->p1FormationLock->activeSelf());
    config->checkFormationLockState(config->p1FormationLock, 2);
    EXPECT_TRUE(config->p1FormationLock->activeSelf());
}

TEST_F(Shop, TooLittleMoneyBuysNothingAndTeamsDoNotTouchFormationKeys) {
    eng::PlayerPrefs::SetInt("PlayerMoney", 399); // a team costs 400
    Open("ShopTeam-cx");
    Tap("shopItem_1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 399);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("shopItem-104"));
    f.StepSeconds(2.f);
    EXPECT_TRUE(eng::FindObjectOfType<flick::ShopController>()->canTap); // no animation either
    EXPECT_EQ(eng::Find("ShopMessage")->GetComponent<eng::TextMesh>()->text,
              "NOT ENOUGH COINS: 1 MORE NEEDED");
    Tap("Btn-Coins");
    f.StepSeconds(0.6f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "BuyCoinPack-cx");

    eng::PlayerPrefs::SetInt("PlayerMoney", 1000);
    Open("ShopTeam-cx");
    Tap("shopItem_1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 600);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("shopItem-104"), 1);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("shopFormation-104"));
}

// A second tap after the press animation but before the reload, or on an item already owned,
// buys nothing more.
TEST_F(Shop, OneTapBuysOnceUntilTheReloadAndOwnedItemsAreNotSoldAgain) {
    eng::PlayerPrefs::SetInt("PlayerMoney", 1000);
    Open("ShopTeam-cx");
    Tap("shopItem_1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 600);
    f.StepSeconds(0.4f); // the press has played out; the reload comes at 1.5 s
    Tap("shopItem_1");
    Tap("shopItem_2");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 600);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("shopItem-108"));

    // An owned item whose key is set behind the shop's back (another screen) is not sold again.
    f.StepSeconds(1.2f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "ShopTeam-cx");
    eng::PlayerPrefs::SetInt("shopItem-108", 1);
    Tap("shopItem_2");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 600);
    Tap("shopItem_3");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 200);
}

// A team the shop sells is locked in the set-up (and the start shut) until it is bought; a free
// team is never locked.
TEST_F(Shop, ASoldTeamIsLockedInTheSetUpUntilBought) {
    eng::PlayerPrefs::SetInt("PlayerMoney", 400);
    Open("Config-cx");
    auto* config = eng::FindObjectOfType<flick::ConfigController>();
    for (int i = 0; i < 3; ++i) { // team 0 to team 4 (past 1, the other side's), one of the sold ones
        Tap("p1-TBR");
        f.StepSeconds(0.3f);
    }
    ASSERT_EQ(config->p1TeamCounter, 4);
    EXPECT_TRUE(config->p1TeamLock->activeSelf());
    EXPECT_FALSE(config->StartOpen());
    Tap("p1-TBR"); // team 5 is free
    f.StepSeconds(0.3f);
    EXPECT_FALSE(config->p1TeamLock->activeSelf());

    Open("ShopTeam-cx");
    Tap("shopItem_1"); // team 4
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 0);
    Open("Config-cx");
    config = eng::FindObjectOfType<flick::ConfigController>();
    EXPECT_EQ(config->p1TeamCounter, 0) << "the set-up remembers only what was started";
    for (int i = 0; i < 3; ++i) {
        Tap("p1-TBR");
        f.StepSeconds(0.3f);
    }
    EXPECT_EQ(config->p1TeamCounter, 4);
    EXPECT_FALSE(config->p1TeamLock->activeSelf());
    EXPECT_TRUE(config->StartOpen());
}

TEST_F(Shop, BackKeysAndButtonsOfTheShopScreens) {
    struct Case {
        const char* scene;
        const char* back; // where escape goes
    } cases[] = {{"ShopFormation-cx", "Shop-cx"},
                 {"ShopTeam-cx", "Shop-cx"},
                 {"Shop-cx", "Menu-cx"},
                 {"BuyCoinPack-cx", "Menu-cx"}};
    for (const Case& c : cases) {
        Open(c.scene);
        Key(eng::KeyCode::Escape);
        f.Step();
        EXPECT_EQ(f.engine().ActiveSceneName(), c.back) << c.scene;
    }
    Open("Shop-cx");
    Tap("shopItem_2");
    f.StepSeconds(0.6f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "ShopTeam-cx");
    Tap("Btn-Back");
    f.StepSeconds(1.1f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Shop-cx");
}

TEST_F(Shop, CoinPacksSayPaymentsAreUnavailableAndGrantNothing) {
    eng::PlayerPrefs::SetInt("PlayerMoney", 20);
    Open("BuyCoinPack-cx");
    Tap("coinPack_2");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 20);
    EXPECT_EQ(eng::Find("PurchaseMessage")->GetComponent<eng::TextMesh>()->text,
              "PURCHASES ARE NOT AVAILABLE IN THIS VERSION");
}

TEST(ShopPulse, GrowsFirstAboveOneShrinksFirstBelowAndRepeats) {
    for (float intensity : {1.2f, 0.8f}) {
        SceneFixture f;
        flick::ScaleAnimator* pulse = nullptr;
        f.Build([&](eng::Scene& s) {
            pulse = &s.Spawn("Pulse").Scale({2.f, 1.f, 3.f}).Add<flick::ScaleAnimator>();
            pulse->intensity = intensity;
        });
        f.StepSeconds(0.35f);
        const Vector3 mid = pulse->transform().localScale();
        EXPECT_EQ(mid.x > 2.f, intensity > 1.f) << intensity;
        EXPECT_FLOAT_EQ(mid.z, 3.f);
        f.StepSeconds(0.4f); // the top (or bottom) of the pulse, after about 0.67 s
        EXPECT_NEAR(pulse->transform().localScale().x, 2.f * intensity, 0.05f);
        f.StepSeconds(0.7f);
        EXPECT_NEAR(pulse->transform().localScale().x, 2.f, 0.05f);
        f.StepSeconds(0.4f); // and again
        EXPECT_NE(pulse->transform().localScale().x, 2.f);
    }
}

// The free-coins bonus on the main menu follows the wall clock (set by the test).
TEST_F(Shop, FreeCoinsPayOncePerFourHoursOfWallTime) {
    eng::WallClock::Set(1'800'000'000);
    eng::PlayerPrefs::SetInt("PlayerMoney", 10);
    Open("Menu-cx");
    f.StepSeconds(1.1f);
    auto* bonus = eng::Find("FreeCoinsButton")->GetComponent<kits::FreeCoins>();
    EXPECT_EQ(bonus->LabelText(), "FREE COINS");
    f.WatchUncommittedWrites();
    Tap("FreeCoinsButton");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), 110);
    EXPECT_FALSE(f.TakeUncommittedWrites()) << "the coins waited for the frame's commit";
    EXPECT_EQ(eng::Find("PlayerMoneyText")->GetComponent<eng::TextMesh>()->text, "110");
    f.StepSeconds(1.2f);
    EXPECT_EQ(eng::Find("FreeCoinsText")->GetComponent<eng::TextMesh>()->text, "NEXT IN 4H 00M");

    struct Step {
        std::int64_t advance; // seconds of wall time before the claim
        bool pays;
    } steps[] = {
        {60, false},            // a minute later
        {4 * 3600 - 61, false}, // a second short of four hours
        {1, true},              // four hours after the first
        {-3600, false},         // the clock set back an hour: no payment, and it waits from here
        {4 * 3600 - 1, false},
        {1, true},
    };
    int money = 110;
    for (const Step& s : steps) {
        eng::WallClock::Advance(s.advance);
        EXPECT_EQ(bonus->Claim(), s.pays) << s.advance;
        if (s.pays) money += bonus->bonus;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), money);
    }
    // A damaged stored time counts as never paid.
    eng::PlayerPrefs::SetString(kits::FreeCoins::kKey, "soon");
    EXPECT_TRUE(bonus->Claim());
    // A wallet at the top of the range stays there.
    eng::PlayerPrefs::SetInt("PlayerMoney", std::numeric_limits<std::int32_t>::max() - 1);
    eng::WallClock::Advance(4 * 3600);
    EXPECT_TRUE(bonus->Claim());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), std::numeric_limits<std::int32_t>::max());
    eng::WallClock::UseSystem();
}
