// The dressed match scene's panels as a player meets them: the kick-off panel holding the
// walk-out until its button, the pause panel from the back key and the pause button with its way
// out of the match, the settings screen and the how-to-play card reached from the pause panel (the
// card also showing by itself on the first match only), and a screen where nothing covers a
// control or a display of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/AdsManager.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsScreen.h"
#include "soccer/InGameState_Script.h"
#include "soccer_frontend/RotatingBillboardScript.h"
#include "tests/soccer_frontend/MatchRig.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using soccer::InGameState;
using testing_support::SceneFixture;

namespace {

bool Up(SceneFixture& f, const char* name) {
    GameObject* o = f.scene().Find(name);
    return o && o->activeInHierarchy();
}

void Click(SceneFixture& f, const char* name) {
    GameObject* o = f.scene().Find(name);
    ASSERT_TRUE(o) << name;
    ASSERT_TRUE(o->GetComponent<Button>()) << name;
    o->GetComponent<Button>()->Click();
}

void PressKey(SceneFixture& f, KeyCode k) {
    f.input().KeyEvent(k, true);
    f.Step();
    f.input().KeyEvent(k, false);
    f.Step();
}

struct Dressed {
    soccer::InGameState_Script* flow = nullptr;
    kits::Joystick* stick = nullptr;
};

// A match after the first: the how-to-play card does not open by itself.
Dressed OpenMatch(SceneFixture& f) {
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step();
    return {FindObjectOfType<soccer::InGameState_Script>(), FindObjectOfType<kits::Joystick>()};
}

} // namespace

TEST(MatchPanels, TheWalkOutWaitsForTheKickOffButtonWithTheStickAndPauseAway) {
    SceneFixture f;
    Dressed d = OpenMatch(f);
    ASSERT_TRUE(d.flow && d.stick);
    f.StepSeconds(8.f);
    EXPECT_TRUE(Up(f, "KickOffPanel"));
    EXPECT_EQ(d.flow->state, InGameState::KICK_OFF0);
    ASSERT_TRUE(d.flow->players.at(0) && d.flow->KICK_OFF0_P1);
    EXPECT_LT(
        Distance(d.flow->players[0]->transform().position(), d.flow->KICK_OFF0_P1->transform().position()),
        0.01f)
        << "the first player left its walk-out mark";
    EXPECT_FALSE(d.stick->visible);
    EXPECT_FALSE(Up(f, "PauseButton"));
    EXPECT_TRUE(Up(f, "MatchDayBackButton")) << "MATCH DAY has a way back";

    Click(f, "KickOffButton");
    f.Step();
    EXPECT_FALSE(Up(f, "KickOffPanel"));
    f.StepSeconds(3.f);
    EXPECT_NE(d.flow->state, InGameState::KICK_OFF0);
    EXPECT_TRUE(d.stick->visible);
    EXPECT_TRUE(Up(f, "PauseButton"));
}

// Before the kick-off the back key (or the card's Back) leaves for the soccer menu, with no pause
// and no result; the back key that closes the first-start card does not also leave.
TEST(MatchPanels, TheBackKeyOnMatchDayLeavesForTheSoccerMenu) {
    {
        SceneFixture f; // a fresh store: the card is up over the kick-off panel
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
        f.Step();
        ASSERT_TRUE(FindObjectOfType<shell::HowToPlayCard>()->isOpen());
        PressKey(f, KeyCode::Escape);
        EXPECT_EQ(f.engine().ActiveSceneName(), "Match") << "the card's back key only closed it";
        EXPECT_TRUE(Up(f, "KickOffPanel"));
        PressKey(f, KeyCode::Escape);
        f.Step();
        EXPECT_FALSE(Up(f, "PausePanel")) << "no pause over the kick-off panel";
        EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
        EXPECT_EQ(f.engine().report().count("match_result"), 0u);
    }
    SceneFixture f;
    OpenMatch(f);
    Click(f, "MatchDayBackButton");
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
}

TEST(MatchPanels, TheBackKeyPausesAndResumesAndQuitMatchLeavesForTheMenuWithoutRewards) {
    SceneFixture f;
    Dressed d = OpenMatch(f);
    Click(f, "KickOffButton");
    f.StepSeconds(5.f);
    const match_test::Profile before = match_test::ReadProfile();
    auto* ads = f.scene().Find(kits::AdsManager::kObjectName)->GetComponent<kits::AdsManager>();

    PressKey(f, KeyCode::Escape);
    EXPECT_TRUE(Up(f, "PausePanel"));
    EXPECT_TRUE(Time::paused());
    EXPECT_FALSE(d.stick->visible);
    EXPECT_TRUE(ads->bannerVisible()); // the banner stands over the paused match only
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Up(f, "PausePanel"));
    EXPECT_FALSE(Time::paused());
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_TRUE(d.stick->visible);

    Click(f, "PauseButton");
    EXPECT_TRUE(Up(f, "PausePanel"));
    Click(f, "QuitMatchButton");
    EXPECT_TRUE(Up(f, "BackQuestion")) << "Quit match asks first";
    EXPECT_EQ(f.scene().Find("BackQuestion")->GetComponent<Image>()->color.a, 1.f)
        << "the buttons under the question do not show through it";
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Up(f, "BackQuestion"));
    EXPECT_TRUE(Up(f, "PausePanel")) << "the back key on the question stays paused";
    Click(f, "QuitMatchButton");
    Click(f, "BackYesButton");
    f.StepSeconds(1.f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
    EXPECT_FALSE(Time::paused());
    EXPECT_EQ(match_test::ReadProfile(), before);
    EXPECT_EQ(f.engine().report().count("match_result"), 0u);
}

// In play, and paused, at every screen shape: the match's controls and displays lie on the screen
// and none covers another (the joystick's circle counts as a control).
TEST(MatchPanels, NothingCoversAControlOrADisplayAtAnyScreenShape) {
    SceneFixture f;
    OpenMatch(f);
    Click(f, "KickOffButton");
    f.StepSeconds(3.f);
    const std::vector<std::string> inPlay{"ScorePanel",   "MiniMap",     "PassButton", "ShootButton",
                                          "TackleButton", "PauseButton", "Help",       "ClockPanel",
                                          "FlagPlyr1",    "FlagPlyr2"};
    auto* stick = FindObjectOfType<kits::Joystick>();
    for (const auto& screen : testing_support::LayoutScreens()) {
        SCOPED_TRACE(screen.what);
        f.input().SetScreenSize(screen.width, screen.height);
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& name : inPlay) {
            const Rect r = testing_support::ScreenRectOf(f.scene(), name);
            EXPECT_GT(r.size.x, 0.f) << name;
            EXPECT_TRUE(testing_support::Inside(r, testing_support::WholeScreen())) << name;
            rects.emplace_back(name, r);
        }
        const float reach = stick->RadiusOnScreen() * stick->grabRadiusScale;
        rects.emplace_back("Joystick", Rect{stick->CenterOnScreen() - Vector2(reach), Vector2(2.f * reach)});
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The flags and the clock hang on the score strip's edges by design.
                const bool strip = rects[i].first == "ScorePanel" &&
                                   (rects[j].first == "ClockPanel" || rects[j].first.rfind("Flag", 0) == 0);
                if (!strip) {
                    EXPECT_FALSE(testing_support::Overlaps(rects[i].second, rects[j].second))
                        << rects[i].first << " over " << rects[j].first;
                }
            }

        Click(f, "PauseButton");
        f.Step();
        const Rect banner = testing_support::ScreenRectOf(f.scene(), "Banner");
        for (const char* name :
             {"ResumeButton", "QuitMatchButton", "PausedText", "SettingsButton", "HowToPlayButton"}) {
            const Rect r = testing_support::ScreenRectOf(f.scene(), name);
            EXPECT_TRUE(testing_support::Inside(r, testing_support::WholeScreen())) << name;
            EXPECT_FALSE(testing_support::Overlaps(banner, r)) << name;
        }
        Click(f, "ResumeButton");
        f.Step();
    }
}

TEST(MatchPanels, TheFirstMatchShowsTheHowToPlayCardOnceAndItsBackKeyDoesNotPause) {
    SceneFixture f; // a fresh store
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step();
    auto* card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isOpen());
    EXPECT_TRUE(Up(f, "KickOffPanel")); // under the card, waiting
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(card->isOpen());
    EXPECT_EQ(PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey("Match")), 1);
    Click(f, "KickOffButton");
    f.StepSeconds(2.f);
    EXPECT_FALSE(Up(f, "PausePanel"));
    EXPECT_FALSE(Time::paused());

    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step(3);
    card = FindObjectOfType<shell::HowToPlayCard>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->isOpen());
}

// The pause panel's Settings and How to play buttons: the match stays paused, with the stick and
// the pause button away, while either is up; the back key closes it back to the pause panel, and
// only the next back key resumes.
TEST(MatchPanels, ThePausePanelOpensTheSettingsAndTheCardAndTheMatchStaysPaused) {
    SceneFixture f;
    Dressed d = OpenMatch(f);
    Click(f, "KickOffButton");
    f.StepSeconds(3.f);
    auto* pause = FindObjectOfType<shell::PauseMenu>();
    auto* screen = FindObjectOfType<shell::SettingsScreen>(true);
    auto* card = FindObjectOfType<shell::HowToPlayCard>(true);
    ASSERT_TRUE(pause && screen && card);
    struct Case {
        const char* button;
        bool (*open)(shell::SettingsScreen&, shell::HowToPlayCard&);
    } cases[] = {
        {"SettingsButton", [](shell::SettingsScreen& s, shell::HowToPlayCard&) { return s.isOpen(); }},
        {"HowToPlayButton", [](shell::SettingsScreen&, shell::HowToPlayCard& c) { return c.isOpen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PressKey(f, KeyCode::Escape);
        ASSERT_TRUE(pause->paused());
        Click(f, c.button);
        f.Step(2);
        EXPECT_TRUE(c.open(*screen, *card));
        EXPECT_FALSE(Up(f, "PausePanel"));
        EXPECT_TRUE(pause->paused());
        EXPECT_TRUE(Time::paused());
        EXPECT_FALSE(Up(f, "PauseButton"));
        EXPECT_FALSE(d.stick->visible);
        PressKey(f, KeyCode::Escape);
        EXPECT_FALSE(c.open(*screen, *card));
        EXPECT_TRUE(Up(f, "PausePanel"));
        EXPECT_TRUE(pause->paused());
        EXPECT_TRUE(Time::paused());
        PressKey(f, KeyCode::Escape);
        EXPECT_FALSE(Up(f, "PausePanel"));
        EXPECT_FALSE(Time::paused());
        EXPECT_TRUE(d.stick->visible);
    }
}

// A keyboard player gets on with Enter: it presses KICK OFF and, at half time, CONTINUE, but never
// through the how-to-play card or the pause panel drawn over the button.
TEST(MatchPanels, EnterKicksOffAndContinuesButNotThroughACardOrThePause) {
    SceneFixture f; // a fresh store: the card is up over the kick-off panel
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step();
    PressKey(f, KeyCode::Return);
    EXPECT_TRUE(Up(f, "KickOffPanel")) << "pressed through the card";
    PressKey(f, KeyCode::Escape);
    PressKey(f, KeyCode::Return);
    EXPECT_FALSE(Up(f, "KickOffPanel"));

    for (int i = 0; i < 200 * 60 && !Up(f, "HalfPanel"); ++i)
        f.Step();
    ASSERT_TRUE(Up(f, "HalfPanel"));
    PressKey(f, KeyCode::Return);
    f.Step();
    EXPECT_FALSE(Up(f, "HalfPanel"));
    // In play, J passes through its button; paused, the pause panel is over it.
    auto* pause = FindObjectOfType<shell::PauseMenu>();
    ASSERT_TRUE(pause);
    f.StepSeconds(2.f);
    int clicks = 0;
    Find("PassButton")->GetComponent<Button>()->AddListener([&clicks] { ++clicks; });
    PressKey(f, KeyCode::J);
    EXPECT_EQ(clicks, 1);
    PressKey(f, KeyCode::Escape);
    ASSERT_TRUE(pause->paused());
    PressKey(f, KeyCode::J);
    EXPECT_EQ(clicks, 1) << "the pass button pressed under the pause panel";
}

// With --autoplay on a fresh store the panels' autoplayer closes the card through the input
// layer, and the kick-off comes on the same frame as in a match without the card (so a seed plays
// the same match either way).
TEST(MatchPanels, TheAutoplayerClosesTheFirstStartCardAndKicksOffOnTime) {
    auto kickOffFrame = [](bool seen) {
        SceneFixture f;
        f.engine().settings().autoplay = true;
        if (seen) PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
        scenes::RegisterAll(f.engine());
        EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
        for (int frame = 0; frame < 600; ++frame) {
            f.Step();
            if (!Up(f, "KickOffPanel")) {
                auto* card = FindObjectOfType<shell::HowToPlayCard>(true);
                EXPECT_TRUE(card && !card->isOpen());
                EXPECT_EQ(PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey("Match")), 1);
                return frame;
            }
        }
        ADD_FAILURE() << "no kick-off in 10 s";
        return -1;
    };
    const int withCard = kickOffFrame(false);
    EXPECT_GT(withCard, 0);
    EXPECT_EQ(withCard, kickOffFrame(true));
}

// Behind each goal, two boards of turning prisms with the three house advertisements, each board
// starting in its own pattern and naming it on its label.
TEST(MatchPanels, TheStadiumHasTurningBoardsAlongTheTouchLine) {
    SceneFixture f;
    OpenMatch(f);
    const auto boards = f.scene().FindObjectsOfType<soccer_frontend::RotatingBillboardScript>();
    ASSERT_EQ(boards.size(), 3u);
    std::vector<size_t> parts;
    std::vector<std::string> labels;
    for (auto* b : boards) {
        parts.push_back(b->AdvertisementParts.size());
        EXPECT_FALSE(b->Advertisement1.empty());
        EXPECT_GT(std::abs(b->transform().position().x), 40.f) << "beyond a touch line";
        auto* label = b->transform().Find(b->gameObject().name + "_Label");
        ASSERT_TRUE(label);
        labels.push_back(label->gameObject().GetComponent<TextMesh>()->text);
        auto* part = b->AdvertisementParts[0].Get();
        ASSERT_TRUE(part);
        const std::string face = part->GetComponent<MeshRenderer>()->materials.at(0).mainTexture;
        EXPECT_TRUE(face == b->Advertisement1 || face == b->Advertisement2 || face == b->Advertisement3)
            << face;
    }
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<size_t>{4, 4, 5}));
    std::sort(labels.begin(), labels.end());
    EXPECT_TRUE(std::adjacent_find(labels.begin(), labels.end()) == labels.end())
        << "two boards share a pattern";
}
