// The main menu as a player uses it: taps through the pointer, typed text, the panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/AdsManager.h"
#include "scenes/Scenes.h"
#include "shell/BrivoGameManager.h"
#include "shell/DemoScript.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Layout.h"

using namespace eng;
using shell::BrivoGameManager;
using shell_test::Tap;
using testing_support::SceneFixture;

namespace {

class Menu : public ::testing::Test {
protected:
    Menu() { scenes::RegisterAll(f.engine()); }
    void Open() {
        f.engine().LoadSceneNow("Menu");
        f.Step();
    }
    Text& TextOf(const std::string& name) {
        GameObject* o = f.scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Text>();
    }
    SceneFixture f{0.05f};
};

} // namespace

TEST_F(Menu, StartsTheGameAndShowsTheFreshProfile) {
    EXPECT_STREQ(scenes::DefaultScene(), "Menu");
    Open();
    ASSERT_TRUE(BrivoGameManager::instance);
    auto* ads = f.scene().Find("AdsManager")->GetComponent<kits::AdsManager>();
    EXPECT_TRUE(ads->bannerVisible());
    f.StepSeconds(5.1f);
    EXPECT_EQ(TextOf("PointsTxt").text, "10XP");
    EXPECT_EQ(TextOf("WinsTxt").text, "0");
    EXPECT_EQ(TextOf("moneyTxt").text, "4000");
}

TEST_F(Menu, TypingANameAndTappingSaveStoresAndShowsIt) {
    Open();
    Tap(f, "UserNameInputField");
    ui::TypeText(f.scene(), "Mira");
    Tap(f, "SaveNameButton");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName"), "Mira");
    EXPECT_EQ(TextOf("UserNameText").text, "Mira");
}

TEST_F(Menu, AStoredNameShowsFromTheFirstFrame) {
    PlayerPrefs::SetString("PlayerUserName", "Ann");
    Open();
    EXPECT_EQ(TextOf("UserNameText").text, "Ann");
    EXPECT_EQ(f.scene().Find("UserNameInputField")->GetComponent<InputField>()->text, "Ann");
    Tap(f, "SaveNameButton"); // saving without typing keeps the name
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName"), "Ann");
}

TEST_F(Menu, EveryButtonDoesWhatItSays) {
    Open();
    Tap(f, "RateUsButton");
    Tap(f, "MoreGamesButton");
    ASSERT_EQ(f.engine().openedUrls.size(), 2u);
    EXPECT_EQ(f.engine().openedUrls[0], "market://details?id=" + Application::productName());
    EXPECT_EQ(f.engine().openedUrls[1].rfind("market://details?id=", 0), 0u);

    // About shows the splash card over the menu; its Back button hides it again.
    GameObject* splash = f.scene().FindIncludingInactive("CanvasSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->activeSelf());
    Tap(f, "AboutButton");
    EXPECT_TRUE(splash->activeSelf());
    Tap(f, "RateUsButton"); // covered by the card: the tap does not get through
    EXPECT_EQ(f.engine().openedUrls.size(), 2u);
    Tap(f, "SplashBackButton");
    EXPECT_FALSE(splash->activeSelf());

    // Achievements opens its panel, which shows the stored counters.
    PlayerPrefs::SetInt("wins", 2);
    GameObject* panel = f.scene().FindIncludingInactive("AchievementsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    Tap(f, "AchievementsButton");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(TextOf("fightWon").text, "2/10");
    for (const char* uncounted : {"fight", "cardUnlocked", "playersUpgrade"})
        EXPECT_FALSE(f.scene().FindIncludingInactive(uncounted)) << uncounted << ": no mode counts it";
    EXPECT_EQ(TextOf("moneySpent").text, "-");
    EXPECT_EQ(f.log().Count("Just ENABLED"), 1);
    Tap(f, "CloseAchievementsButton");
    EXPECT_FALSE(panel->activeSelf());

    Tap(f, "CloseBannerButton");
    EXPECT_FALSE(f.scene().Find("AdsManager")->GetComponent<kits::AdsManager>()->bannerVisible());

    EXPECT_FALSE(f.engine().QuitRequested());
    Tap(f, "QuitButton");
    EXPECT_TRUE(f.engine().QuitRequested());
}

// Links go through the platform's opener; when it cannot open one, the menu and the banner say so.
TEST_F(Menu, ALinkThePlatformCannotOpenIsReportedOnScreen) {
    std::vector<std::string> asked;
    bool opens = true;
    f.engine().onOpenUrl = [&](const std::string& url) {
        asked.push_back(url);
        return opens;
    };
    Open();
    Tap(f, "RateUsButton");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "market://details?id=" + Application::productName());
    GameObject* message = f.scene().Find("LinkMessage");
    EXPECT_EQ(message, nullptr) << "no message for a link that opened";

    opens = false;
    Tap(f, "MoreGamesButton");
    message = f.scene().Find("LinkMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<Text>()->text, "Could not open the link");
    f.StepSeconds(3.1f);
    EXPECT_EQ(f.scene().Find("LinkMessage"), nullptr); // gone after a moment

    Tap(f, "Banner");
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(f.scene().Find("BannerText")->GetComponent<Text>()->text, "Could not open the link");
    f.engine().onOpenUrl = nullptr;
}

// A mode's button appears once its scene is installed, and fades into it.
TEST_F(Menu, ModeButtonsFollowTheInstalledScenes) {
    Open();
    // Every mode of this build is installed, so each has its button.
    for (const char* button : {"MatchButton", "FlickSoccerButton", "RacingButton", "CourseButton",
                               "FreePlayButton", "HarbourButton", "MiniGamesButton"})
        EXPECT_NE(f.scene().Find(button), nullptr) << button;
    EXPECT_EQ(f.scene().Find("NoModesText"), nullptr);

    f.engine().RegisterScene("Race", [](Scene& s) { s.Spawn("RaceTrack"); });
    Open();
    ASSERT_NE(f.scene().Find("RacingButton"), nullptr);
    Tap(f, "RacingButton");
    f.StepSeconds(1.2f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Race");
    EXPECT_FALSE(f.scene().FindObjectsOfType<BrivoGameManager>(true).empty()); // the manager came along
}

// With every mode installed, the six mode buttons sit inside their panel and clear of each other,
// and no button of the menu covers another or leaves the screen, whatever the screen's shape; on a
// phone held upright every button is a thumb's size and every text readable.
TEST_F(Menu, SixModesAndTheMenuButtonsFitEveryScreen) {
    for (const char* scene : {"Menu-cx", "Race", "Course", "FreePlay", "Harbour"})
        f.engine().RegisterScene(scene, [](Scene& s) { s.Spawn("Empty"); });
    Open();
    const std::vector<std::string> modes{"MatchButton",    "FlickSoccerButton", "RacingButton",
                                         "CourseButton",   "FreePlayButton",    "HarbourButton",
                                         "MiniGamesButton"};
    const std::vector<std::string> others{"ProfilePanel", "RateUsButton",   "MoreGamesButton",
                                          "AboutButton",  "QuitButton",     "Title",
                                          "Subtitle",     "SettingsButton", "Banner"};
    std::vector<testing_support::ScreenSize> screens = testing_support::LayoutScreens();
    for (const auto& s : testing_support::UprightScreens())
        screens.push_back(s);
    screens.push_back({1280, 720, "1280x720 again, turned back from upright"});
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        f.input().SetScreenSize(screen.width, screen.height);
        f.Step(); // the upright layout follows the screen's shape
        if (screen.height > screen.width) {
            // Held upright, a thumb's buttons and readable text.
            EXPECT_EQ(testing_support::TooSmall(*f.scene().Find("MenuCanvas"), 24.f, 90.f),
                      std::vector<std::string>{});
            EXPECT_EQ(testing_support::TooSmall(*f.scene().Find("AdsBanner"), 24.f, 0.f),
                      std::vector<std::string>{});
        }
        const Rect panel = testing_support::ScreenRectOf(f.scene(), "ModesPanel");
        EXPECT_TRUE(testing_support::Inside(panel, testing_support::WholeScreen()));
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& name : modes) {
            const Rect r = testing_support::ScreenRectOf(f.scene(), name);
            EXPECT_TRUE(testing_support::Inside(r, panel)) << name;
            rects.emplace_back(name, r);
        }
        for (const auto& name : others) {
            const Rect r = testing_support::ScreenRectOf(f.scene(), name);
            EXPECT_TRUE(testing_support::Inside(r, testing_support::WholeScreen())) << name;
            rects.emplace_back(name, r);
        }
        rects.emplace_back("ModesPanel", panel);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const bool modeInPanel = rects[j].first == "ModesPanel" && i < modes.size();
                if (!modeInPanel) {
                    EXPECT_FALSE(testing_support::Overlaps(rects[i].second, rects[j].second))
                        << rects[i].first << " over " << rects[j].first;
                }
            }
    }
}

// The Quit? question's Stay sits over Harbour's button at 1280x720: staying closes the question
// and opens nothing, by mouse or finger, held or quick, wide or upright; a second tap there then
// opens Harbour.
TEST_F(Menu, StayOnTheQuitQuestionOpensNothingUnderIt) {
    std::vector<testing_support::ScreenSize> screens{{1280, 720, "1280x720"}};
    screens.push_back(testing_support::UprightScreens().front());
    for (const auto& screen : screens)
        for (const bool finger : {false, true})
            for (const bool quick : {false, true}) {
                SCOPED_TRACE(std::string(screen.what) + (finger ? ", finger" : ", mouse") +
                             (quick ? ", quick" : ""));
                f.input().SetScreenSize(screen.width, screen.height);
                Open();
                f.Step(); // the upright layout follows the screen's shape
                GameObject* ask = f.scene().FindIncludingInactive("QuitPanel");
                ASSERT_TRUE(ask);
                f.input().KeyEvent(KeyCode::Escape, true);
                f.Step();
                f.input().KeyEvent(KeyCode::Escape, false);
                f.Step();
                ASSERT_TRUE(ask->activeSelf());
                const Vector2 stay =
                    f.scene().Find("QuitNoButton")->GetComponent<RectTransform>()->ScreenRect().center();
                ASSERT_EQ(ui::HitTest(f.scene(), stay), f.scene().Find("QuitNoButton"));
                auto tap = [&] {
                    for (const bool down : {true, false}) {
                        if (finger)
                            f.input().TouchEvent(0, stay, down ? TouchPhase::Began : TouchPhase::Ended);
                        else {
                            f.input().PointerMove(stay);
                            f.input().PointerButton(0, down);
                        }
                        if (!quick || !down) f.Step();
                    }
                    f.Step();
                };
                int others = 0; // clicks on any button but Stay
                for (Button* b : f.scene().FindObjectsOfType<Button>(true))
                    if (b->gameObject().name != "QuitNoButton") b->AddListener([&others] { ++others; });
                tap();
                EXPECT_FALSE(ask->activeSelf());
                EXPECT_EQ(others, 0);
                GameObject* under = ui::HitTest(f.scene(), stay);
                auto* mode = under ? under->GetComponent<shell::DemoScript>() : nullptr;
                if (screen.width == 1280) ASSERT_TRUE(mode && under->name == "HarbourButton");
                f.StepSeconds(3.f);
                EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
                EXPECT_FALSE(f.engine().QuitRequested());
                if (!mode) continue; // upright, the question covers no mode's button
                const std::string modeScene = mode->scene;
                tap();
                f.StepSeconds(3.f);
                EXPECT_EQ(SceneManager::ActiveSceneName(), modeScene);
            }
}
