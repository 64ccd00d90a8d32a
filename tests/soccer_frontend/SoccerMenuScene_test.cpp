// The soccer menu as a player meets it: the hub's soccer button opens it, it waits without input,
// taps on its buttons (through the input layer) make the choices the match then shows, and a
// tournament match played to full time comes back to the chart with one tap.
#include <gtest/gtest.h>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/TexturePainter.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/MenuManager.h"
#include "soccer_frontend/SoccerMenuAutoplayer.h"
#include "soccer_frontend/TeamTables.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using soccer_frontend::MenuManager;
using testing_support::SceneFixture;
namespace prefs = shell::prefs;

namespace {

template <class F> bool StepUntil(SceneFixture& f, F done, double seconds) {
    const double until = f.engine().time().gameTime + seconds;
    while (!done()) {
        if (f.engine().time().gameTime >= until) return false;
        f.Step();
    }
    return true;
}

// A finger down and up on the named button, a frame each.
bool Tap(SceneFixture& f, const char* name) {
    eng::GameObject* o = f.scene().Find(name);
    if (!o) {
        ADD_FAILURE() << "no active " << name;
        return false;
    }
    const eng::Vector2 at = o->GetComponent<eng::RectTransform>()->ScreenRect().center();
    // A fade left by the previous scene covers the screen for a moment.
    if (!StepUntil(
            f, [&] { return eng::ui::HitTest(f.scene(), at) == o; }, 5.)) {
        ADD_FAILURE() << name << " cannot be reached";
        return false;
    }
    f.input().TouchEvent(7, at, eng::TouchPhase::Began);
    f.Step();
    f.input().TouchEvent(7, at, eng::TouchPhase::Ended);
    f.Step();
    return true;
}

bool OpenFromHub(SceneFixture& f) {
    if (!f.engine().LoadSceneNow("Menu")) return false;
    f.Step();
    if (!Tap(f, "MatchButton")) return false;
    if (!StepUntil(
            f, [&] { return f.engine().ActiveSceneName() == "SoccerMenu"; }, 5.))
        return false;
    return true;
}

MenuManager* Menu(SceneFixture& f) {
    return f.scene().FindObjectOfType<MenuManager>();
}

} // namespace

TEST(SoccerMenuScene, OpensFromTheHubWaitsWithoutInputAndTapsChooseTheMatch) {
    SceneFixture f;
    eng::TexturePainter::RegisterStandardTextures();
    scenes::RegisterAll(f.engine());
    prefs::Set(prefs::kChosenStadiumNumber, 1);
    ASSERT_TRUE(OpenFromHub(f));
    f.StepSeconds(10.f); // nobody touches anything: the menu stays, showing the stored defaults
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
    MenuManager* m = Menu(f);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->p1FlagNameTxt->text, "Tunisia");
    EXPECT_EQ(m->p2FlagNameTxt->text, "Finland");
    EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), 64);
    EXPECT_EQ(prefs::Get(prefs::kChosenStadiumNumber), 1); // kept across the opening

    ASSERT_TRUE(Tap(f, "p2LeagueRight")); // the second side browses la Liga
    ASSERT_TRUE(Tap(f, "p2FlagRight"));
    ASSERT_TRUE(Tap(f, "TimeRight"));
    ASSERT_TRUE(Tap(f, "p2OutfitRight"));
    EXPECT_EQ(m->P2CurrentLeague, 1);
    const std::string opponent = m->p2FlagNameTxt->text;
    EXPECT_EQ(m->TimeTxt->text, "10 Min");
    EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), 1);
    EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), m->P2CurrentFlag);
    EXPECT_EQ(prefs::Get(prefs::kChosenTime), 1);
    EXPECT_EQ(prefs::Get(prefs::kP2chosenSkinNumber), 4);
    f.StepSeconds(2.f);
    EXPECT_GT(m->p2ATTACKERSSlider->value(), 0.f);

    ASSERT_TRUE(Tap(f, "PlayButton"));
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "Match"; }, 2.));
    f.Step();
    auto* match = f.scene().FindObjectOfType<soccer_frontend::MatchManager>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->Player2FlagStr, opponent);
    EXPECT_EQ(soccer::Timer::chosenTime, 600);
}

// Held upright the main screen shows one column at a time under its tabs, the tournament's team
// choice and chart one column: on every page every button is a thumb's size, on the screen and
// clear of the others, every text readable, and taps still make the choices.
TEST(SoccerMenuScene, HeldUprightEveryPageHasThumbSizedButtonsAndReadableText) {
    for (const auto& screen : testing_support::UprightScreens()) {
        SCOPED_TRACE(screen.what);
        SceneFixture f;
        f.input().SetScreenSize(screen.width, screen.height);
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("SoccerMenu"));
        f.Step(2);
        eng::GameObject& canvas = *f.scene().Find("SoccerMenuCanvas");
        auto check = [&](const char* page, size_t buttonsAtLeast = 5, bool upright = true) {
            SCOPED_TRACE(page);
            if (upright) EXPECT_EQ(testing_support::TooSmall(canvas, 24.f, 88.f), std::vector<std::string>{});
            const auto buttons = testing_support::ActiveButtons(canvas);
            EXPECT_GE(buttons.size(), buttonsAtLeast);
            for (size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_TRUE(testing_support::Inside(buttons[i].second, testing_support::WholeScreen()))
                    << buttons[i].first;
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(testing_support::Overlaps(buttons[i].second, buttons[j].second))
                        << buttons[i].first << " over " << buttons[j].first;
            }
        };
        check("match");
        ASSERT_TRUE(Tap(f, "OpponentTab"));
        EXPECT_EQ(f.scene().Find("MiddleColumn"), nullptr); // one column at a time
        check("opponent");
        ASSERT_TRUE(Tap(f, "p2LeagueRight"));
        EXPECT_EQ(Menu(f)->P2CurrentLeague, 1);
        ASSERT_TRUE(Tap(f, "YourTeamTab"));
        check("your team");
        ASSERT_TRUE(Tap(f, "MatchTab"));
        ASSERT_TRUE(Tap(f, "EUFAButton"));
        check("tournament team");
        ASSERT_TRUE(Tap(f, "EUFABackButton"));
        ASSERT_TRUE(Tap(f, "TimeRight"));
        EXPECT_EQ(Menu(f)->TimeTxt->text, "10 Min");

        // A tournament under way: its chart, and the question before a restart.
        prefs::Set(prefs::kEUFAPlayerLeague, 2);
        prefs::Set(prefs::kEUFAPlayerFlag, 1);
        prefs::Set(prefs::kEUFAMatchPlayed, 1);
        eng::PlayerPrefs::SetInt("EUFAScore-0", 201);
        ASSERT_TRUE(Tap(f, "EUFAButton"));
        ASSERT_TRUE(Menu(f)->EUFA2ndScreen->activeInHierarchy());
        check("chart", 3);
        for (const char* text : {"EUFATableTxt", "EUFAResultsTxt", "GroupOpponentName2"})
            EXPECT_TRUE(testing_support::Inside(testing_support::ScreenRectOf(f.scene(), text),
                                                testing_support::WholeScreen()))
                << text;
        ASSERT_TRUE(Tap(f, "RestartEUFAButton"));
        check("restart question");
        ASSERT_TRUE(Tap(f, "RestartNoButton"));
        EXPECT_TRUE(MenuManager::TournamentOn());

        // Turned wide again: the three columns side by side, no tabs.
        ASSERT_TRUE(Tap(f, "EUFABackButton"));
        f.input().SetScreenSize(1280, 720);
        f.Step();
        for (const char* column : {"p1Column", "MiddleColumn", "p2Column"})
            EXPECT_NE(f.scene().Find(column), nullptr) << column;
        EXPECT_EQ(f.scene().Find("MenuTabs"), nullptr);
        check("wide", 20, false);
    }
}

TEST(SoccerMenuScene, ATournamentMatchComesBackToTheChartWithOneTap) {
    SceneFixture f(1.f / 60.f, 5);
    eng::TexturePainter::RegisterStandardTextures();
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(OpenFromHub(f));
    ASSERT_TRUE(Tap(f, "EUFAButton"));
    MenuManager* m = Menu(f);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsEUFA);
    EXPECT_TRUE(m->EUFA1stScreen->activeInHierarchy());
    EXPECT_EQ(m->P1CurrentLeague, 1); // never the world teams
    ASSERT_TRUE(Tap(f, "EUFALeagueRight"));
    ASSERT_TRUE(Tap(f, "EUFAFlagRight"));
    const int league = m->P1CurrentLeague, team = m->P1CurrentFlag;
    EXPECT_EQ(league, 2);
    f.engine().settings().autoplay = true; // the match scene plays itself (this menu is built already)
    ASSERT_TRUE(Tap(f, "StartEufaTournamentButton"));
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "Match"; }, 2.));
    EXPECT_EQ(prefs::Get(prefs::kEUFAMatchPlayed), 0);
    EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), 10);
    EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), 4);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), league);

    // The match runs to full time by itself; its continue (the first tap) goes back to the
    // soccer menu.
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "SoccerMenu"; }, 900.));
    f.engine().settings().autoplay = false;
    f.Step();
    m = Menu(f);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->EUFA2ndScreen->activeInHierarchy()); // the chart, with the player's club
    EXPECT_EQ(m->P1CurrentLeague, league);
    EXPECT_EQ(m->P1CurrentFlag, team);
    EXPECT_EQ(m->p1FlagImg_AGroup->sprite,
              soccer_frontend::LeagueTeams(league)[static_cast<std::size_t>(team)]);
    ASSERT_TRUE(Tap(f, "StartEUFAMatchButton"));
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "Match"; }, 2.));
    EXPECT_EQ(prefs::Get(prefs::kEUFAMatchPlayed), 1);
    EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), 10);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), league);
    EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), team);
}

// Mid-tournament the EUFA button opens the chart with the results; a restart asks first; the main
// screen's Play still plays the menu's own remembered teams.
TEST(SoccerMenuScene, MidTournamentTheChartShowsResultsAndARestartAsks) {
    SceneFixture f;
    eng::TexturePainter::RegisterStandardTextures();
    scenes::RegisterAll(f.engine());
    prefs::Set(prefs::kEUFAPlayerLeague, 2);
    prefs::Set(prefs::kEUFAPlayerFlag, 1);
    prefs::Set(prefs::kEUFAMatchPlayed, 1);
    eng::PlayerPrefs::SetInt("EUFAScore-0", 201);
    eng::PlayerPrefs::SetInt("EUFAScore-1", 3);
    prefs::Set(prefs::kMenuOpponentLeague, 1);
    prefs::Set(prefs::kMenuOpponentFlag, 3);
    ASSERT_TRUE(OpenFromHub(f));
    MenuManager* m = Menu(f);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->P2CurrentLeague, 1);
    EXPECT_EQ(m->p2FlagNameTxt->text,
              soccer_frontend::TeamDisplayName(soccer_frontend::LeagueTeams(1)[3], 1)); // remembered
    ASSERT_TRUE(Tap(f, "EUFAButton"));
    ASSERT_TRUE(m->EUFA2ndScreen->activeInHierarchy());
    EXPECT_NE(m->EUFAResultsTxt->text.find(" 2-1 "), std::string::npos) << m->EUFAResultsTxt->text;
    EXPECT_NE(m->EUFAResultsTxt->text.find(" 0-3 "), std::string::npos) << m->EUFAResultsTxt->text;
    EXPECT_NE(m->EUFATableTxt->text.find("  2 1 0 1  2-4  3\n"), std::string::npos) << m->EUFATableTxt->text;

    ASSERT_TRUE(Tap(f, "RestartEUFAButton"));
    ASSERT_NE(f.scene().Find("RestartQuestion"), nullptr);
    ASSERT_TRUE(Tap(f, "RestartNoButton"));
    EXPECT_EQ(f.scene().Find("RestartQuestion"), nullptr);
    EXPECT_TRUE(MenuManager::TournamentOn());
    EXPECT_TRUE(m->EUFA2ndScreen->activeInHierarchy());
    ASSERT_TRUE(Tap(f, "RestartEUFAButton"));
    ASSERT_TRUE(Tap(f, "RestartYesButton"));
    EXPECT_FALSE(MenuManager::TournamentOn());
    EXPECT_TRUE(m->EUFA1stScreen->activeInHierarchy());
    EXPECT_EQ(m->P1CurrentLeague, 2); // the last tournament's club is offered again

    ASSERT_TRUE(Tap(f, "EUFABackButton"));
    ASSERT_TRUE(Tap(f, "PlayButton"));
    EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), 1);
    EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), 3);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), 0);
}

TEST(SoccerMenuScene, TheAutoplayerMakesChoicesAndStartsTheMatch) {
    SceneFixture f;
    eng::TexturePainter::RegisterStandardTextures();
    f.engine().settings().autoplay = true;
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("SoccerMenu"));
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "Match"; }, 10.));
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), 1);
    EXPECT_EQ(prefs::Get(prefs::kChosenStadiumNumber), 1);
}
