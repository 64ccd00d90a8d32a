// The dressed match scene's panels as a player meets them: the kick-off panel holding the
// walk-out until its button, the pause panel from the back key and the pause button with its way
// out of the match, and a screen where nothing covers a control or a display of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "kits/AdsManager.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"
#include "soccer/InGameState_Script.h"
#include "soccer_frontend/PausePanel.h"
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

Dressed OpenMatch(SceneFixture& f) {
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
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Up(f, "PausePanel")) << "no pause over the kick-off panel";

    Click(f, "KickOffButton");
    f.Step();
    EXPECT_FALSE(Up(f, "KickOffPanel"));
    f.StepSeconds(3.f);
    EXPECT_NE(d.flow->state, InGameState::KICK_OFF0);
    EXPECT_TRUE(d.stick->visible);
    EXPECT_TRUE(Up(f, "PauseButton"));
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
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(d.stick->visible);
    EXPECT_TRUE(ads->bannerVisible()); // the banner stands over the paused match only
    PressKey(f, KeyCode::Escape);
    EXPECT_FALSE(Up(f, "PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_TRUE(d.stick->visible);

    Click(f, "PauseButton");
    EXPECT_TRUE(Up(f, "PausePanel"));
    Click(f, "QuitMatchButton");
    f.StepSeconds(1.f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "Menu");
    EXPECT_EQ(Time::timeScale(), 1.f);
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
        for (const char* name : {"ResumeButton", "QuitMatchButton", "PausedText"})
            EXPECT_FALSE(testing_support::Overlaps(banner, testing_support::ScreenRectOf(f.scene(), name)))
                << name;
        Click(f, "ResumeButton");
        f.Step();
    }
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
