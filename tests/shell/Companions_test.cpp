// The manager's companions and platform hooks: the achievements panel, scene switches (plain and
// through the screen fade), quitting on the back key's release, store links and the banner.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/AdsManager.h"
#include "kits/ScreenFade.h"
#include "shell/Shell.h"
#include "tests/shell/ShellTestSupport.h"

using namespace eng;
using testing_support::SceneFixture;

// A row's text is rewritten only if its counter's key is in the store, so a stored 0 reads "0/5"
// while an absent counter keeps the "-" it was built with.
TEST(Achievements, RowsShowOnlyTheStoredCountersWithTheirGoals) {
    SceneFixture f;
    PlayerPrefs::SetInt("fight", 3);
    PlayerPrefs::SetInt("wins", 12); // past the goal: shown as stored
    PlayerPrefs::SetInt("playersUpgrade", 0);
    Ref<shell::AcheivementsManager> panel;
    Ref<Text> texts[5];
    f.Build([&](Scene& s) {
        auto& o = s.Spawn("AchievementsPanel");
        auto& a = o.Add<shell::AcheivementsManager>();
        // The order of these member pointers fixes what each texts index means below: 0 is
        // moneySpent, 2 is fightWon, 4 is playersUpgrade. The fightWon row is fed by the "wins"
        // key, which is why texts[2] expects 12/10.
        Ref<Text> shell::AcheivementsManager::*fields[5] = {
            &shell::AcheivementsManager::moneySpent, &shell::AcheivementsManager::fight,
            &shell::AcheivementsManager::fightWon, &shell::AcheivementsManager::cardUnlocked,
            &shell::AcheivementsManager::playersUpgrade};
        for (int i = 0; i < 5; ++i) {
            auto& t = o.Child("row" + std::to_string(i)).Add<Text>();
            t.text = "-";
            a.*fields[i] = texts[i] = Ref<Text>(t);
        }
        panel = Ref<shell::AcheivementsManager>(a);
    });
    // Building the scene does not log the enable message; it appears with the first step.
    EXPECT_FALSE(f.log().Contains("Just ENABLED"));
    f.Step();
    EXPECT_EQ(texts[0]->text, "-");
    EXPECT_EQ(texts[1]->text, "3/10");
    EXPECT_EQ(texts[2]->text, "12/10");
    EXPECT_EQ(texts[3]->text, "-");
    EXPECT_EQ(texts[4]->text, "0/5");
    EXPECT_EQ(f.log().Count("Just ENABLED"), 1);

    PlayerPrefs::SetInt("moneySpent", 120);
    // Only the panel's reference is cleared. texts[4] still points at the live text, so it can
    // show that the row kept "0/5" although the store now holds 4.
    panel->playersUpgrade = nullptr; // a missing text is skipped
    PlayerPrefs::SetInt("playersUpgrade", 4);
    panel->getAcheivements();
    EXPECT_EQ(texts[0]->text, "120/500");
    EXPECT_EQ(texts[4]->text, "0/5");
    f.Step(5);
    // Neither the direct getAcheivements() call nor five more frames count as another enable.
    EXPECT_EQ(f.log().Count("Just ENABLED"), 1);
}

class SceneSwitch : public ::testing::Test {
protected:
    // The fixture member f is constructed before this body runs, so the engine is ready for the
    // registrations. Both scenes must be registered before any test asks for them by name.
    SceneSwitch() {
        f.engine().RegisterScene("Start", [](Scene& s) { s.Spawn("StartThing"); });
        f.engine().RegisterScene("Target", [](Scene& s) { s.Spawn("TargetThing"); });
        f.engine().LoadSceneNow("Start");
    }
    SceneFixture f{0.02f};
};

TEST_F(SceneSwitch, ByNameWithoutAManagerAndFromButtons) {
    ASSERT_FALSE(shell::BrivoGameManager::instance);
    shell::BrivoGameManager::LoadSceneByName("Target");
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Target");

    GameObject* holder = nullptr;
    f.Build([&](Scene& s) { holder = &s.Spawn("Buttons"); });
    // The component is used straight after being added, before it has lived through a frame.
    holder->Add<shell::LoadScene>().LoadSceneName("Start");
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Start");

    shell::BrivoGameManager::LoadSceneByName("NoSuchScene"); // logged, nothing loaded
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Start");
    EXPECT_TRUE(f.log().Contains("NoSuchScene"));
}

TEST_F(SceneSwitch, FadeCoversTheScreenLoadsAndClearsAgainEvenWhilePaused) {
    Ref<shell::DemoScript> demo;
    f.Build([&](Scene& s) {
        auto& d = s.Spawn("PlayButton").Add<shell::DemoScript>();
        d.scene = "Target";
        demo = Ref<shell::DemoScript>(d);
    });
    EXPECT_EQ(demo->loadToColor, Color::White());
    Time::SetTimeScale(0.f); // the fade runs on frame time
    demo->GoFade();
    demo->GoFade(); // a second tap during the fade starts nothing more
    ASSERT_EQ(f.scene().FindObjectsOfType<kits::ScreenFade>().size(), 1u);
    auto* fade = f.scene().FindObjectOfType<kits::ScreenFade>();
    // The reference is kept apart from the fade so that it can still be tested once the fade has
    // removed its objects; it then reads as false.
    Ref<Image> cover = fade->cover;

    // Starting below any valid alpha lets the first comparison pass even if the cover is still
    // fully transparent.
    float lastAlpha = -1.f;
    int frames = 0;
    // The limit of 200 frames, 4 s at 0.02 s each, ends the loop if the load never comes. The
    // cover is also checked on the frame that switches scenes, so it has to survive the load.
    while (f.engine().ActiveSceneName() == "Start" && frames < 200) {
        f.Step();
        ++frames;
        ASSERT_TRUE(cover);
        EXPECT_GE(cover->color.a, lastAlpha); // darkening only, until the load
        lastAlpha = cover->color.a;
    }
    EXPECT_EQ(f.engine().ActiveSceneName(), "Target");
    // Fifty frames of 0.02 s make 1 s; the tolerance accepts 48 to 52 frames.
    EXPECT_NEAR(frames * 0.02f, 1.f, 0.05f); // one second per half at speed 1
    EXPECT_FLOAT_EQ(cover->color.a, 1.f);
    EXPECT_EQ(cover->color.r, 1.f);    // white, the script's colour
    EXPECT_TRUE(cover->raycastTarget); // taps do not reach the scene below
    ASSERT_NE(f.scene().Find("TargetThing"), nullptr);

    // The clearing half takes another second, and the extra 0.1 s leaves room for the cover's
    // removal.
    f.StepSeconds(1.1f);
    EXPECT_FALSE(cover); // cleared and gone
    EXPECT_FALSE(kits::ScreenFade::IsFading());
    EXPECT_EQ(f.engine().ActiveSceneName(), "Target"); // loaded once
}

TEST_F(SceneSwitch, AFadeIntoASceneThatPausesAtOnceStillClears) {
    // A first-start card pauses the new scene as it opens; the cover must still fade away.
    f.engine().RegisterScene("Carded", [](Scene& s) {
        s.Spawn("Card");
        Time::SetPaused(true);
    });
    ASSERT_TRUE(kits::ScreenFade::Fade("Carded", Color::Black(), 1.f));
    f.StepSeconds(1.1f);
    ASSERT_EQ(f.engine().ActiveSceneName(), "Carded");
    EXPECT_TRUE(Time::paused());
    f.StepSeconds(1.1f);
    EXPECT_FALSE(kits::ScreenFade::IsFading()) << "the cover stays over the paused scene";
    Time::SetPaused(false);
}

TEST_F(SceneSwitch, AFadeWithoutSpeedLoadsAtOnce) {
    // With speed 0 there is no darkening phase to wait for: a single step both loads the scene and
    // ends the fade.
    EXPECT_TRUE(kits::ScreenFade::Fade("Target", Color::Black(), 0.f));
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "Target");
    EXPECT_FALSE(kits::ScreenFade::IsFading());
}

TEST(ExitScriptTest, QuitsWhenTheBackKeyIsReleased) {
    SceneFixture f;
    f.Build([](Scene& s) { s.Spawn("Exit").Add<shell::ExitScript>(); });
    f.Step();
    f.input().KeyEvent(KeyCode::Escape, true);
    // Holding the key over several frames must not quit, which tells the release apart from the
    // press.
    f.Step(3);
    EXPECT_FALSE(f.engine().QuitRequested());
    f.input().KeyEvent(KeyCode::Escape, false);
    f.Step();
    EXPECT_TRUE(f.engine().QuitRequested());
}

TEST(StoreLinks, RateOpensThisAppAndEveryMoreGamesButtonTheSamePage) {
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s); });
    w.gm->RateUs();
    // The index does not select a page: 0, 3 and even -1 lead to the same link, so an out-of-range
    // value is harmless here.
    w.gm->openUrl(0);
    w.gm->openUrl(3);
    w.gm->openUrl(-1);
    const auto& urls = f.engine().openedUrls;
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[0], "market://details?id=" + Application::productName());
    EXPECT_EQ(urls[1], "market://details?id=" + w.gm->moreGamesPackageId);
    EXPECT_NE(urls[1], urls[0]);
    EXPECT_EQ(urls[2], urls[1]);
    EXPECT_EQ(urls[3], urls[1]);
}

TEST(Banner, ShowAdsFindsTheBannerByObjectNameAndItCanBeClosed) {
    SceneFixture f;
    shell_test::ManagerWidgets w;
    f.Build([&](Scene& s) { w = shell_test::SpawnManager(s); });
    w.gm->showAds(); // no "AdsManager" object: nothing happens
    GameObject* adsObj = nullptr;
    f.Build([&](Scene& s) { adsObj = &s.Spawn("AdsManager"); });
    w.gm->showAds(); // an object without the banner component: nothing happens
    EXPECT_FALSE(f.log().Contains("Banner shown"));

    // The earlier calls that found nothing leave the manager able to find the banner now that the
    // component exists.
    auto& ads = adsObj->Add<kits::AdsManager>();
    w.gm->showAds();
    w.gm->showAds(); // already up
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannersShown(), 1);
    EXPECT_TRUE(f.log().Contains("Banner shown: " + ads.bannerUnitId));

    shell_test::Tap(f, "Banner");
    ASSERT_EQ(f.engine().openedUrls.size(), 1u);
    EXPECT_EQ(f.engine().openedUrls[0], ads.houseUrl);
    shell_test::Tap(f, "CloseBannerButton");
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(f.engine().openedUrls.size(), 1u); // the close button opens nothing
    w.gm->showAds();
    // The counter follows actual showings, not calls: five showAds() calls have given two, since
    // two found no banner and one found it already up.
    EXPECT_EQ(ads.bannersShown(), 2);
}
