// The shared pause panel, the settings screen and the how-to-play card on a phone held upright,
// in every mode: every button a thumb's size, on the screen and clear of the others, every text
// readable, the card's texts one under another and all of the card on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/SettingsScreen.h"
#include "soccer_frontend/KickOffPanel.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;
namespace ts = testing_support;

namespace {

void ExpectThumbSizedAndApart(GameObject& canvas) {
    EXPECT_EQ(ts::TooSmall(canvas, 24.f, 88.f), std::vector<std::string>{});
    const auto buttons = ts::ActiveButtons(canvas);
    EXPECT_GE(buttons.size(), 1u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(ts::Inside(buttons[i].second, ts::WholeScreen())) << buttons[i].first;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(ts::Overlaps(buttons[i].second, buttons[j].second))
                << buttons[i].first << " over " << buttons[j].first;
    }
}

TEST(UprightPanels, ThePausePanelTheSettingsAndTheHowToPlayCardFitAPhoneHeldUprightInEveryMode) {
    for (const auto& screen : ts::UprightScreens())
        for (const char* mode : {"Match", "Training", "Soccer1", "Race", "Course", "FreePlay", "Harbour"}) {
            SCOPED_TRACE(std::string(mode) + " " + screen.what);
            SceneFixture f;
            f.input().SetScreenSize(screen.width, screen.height);
            scenes::RegisterAll(f.engine());
            ASSERT_TRUE(f.engine().LoadSceneNow(mode));
            f.Step(2);
            auto* card = FindObjectOfType<shell::HowToPlayCard>(true);
            ASSERT_NE(card, nullptr);
            card->Close(); // shown by itself on the first start
            if (auto* kickOff = FindObjectOfType<soccer_frontend::KickOffPanel>()) { // first, KICK OFF
                kickOff->KickOffPressed();
                f.StepSeconds(5.f);
            }
            auto* pause = FindObjectOfType<shell::PauseMenu>(true);
            ASSERT_NE(pause, nullptr);
            pause->Pause();
            f.Step();
            ASSERT_TRUE(pause->paused());
            ExpectThumbSizedAndApart(pause->gameObject());

            Find("SettingsButton")->GetComponent<Button>()->Click();
            auto* settings = FindObjectOfType<shell::SettingsScreen>(true);
            ASSERT_TRUE(settings && settings->isOpen());
            ExpectThumbSizedAndApart(settings->gameObject());
            settings->Close();

            Find("HowToPlayButton")->GetComponent<Button>()->Click();
            f.Step();
            ASSERT_TRUE(card->isOpen());
            ExpectThumbSizedAndApart(card->gameObject());
            const Rect panel = card->panel->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(ts::Inside(panel, ts::WholeScreen()));
            std::vector<Rect> texts;
            for (const char* part : {"Title", "KeyboardHeading", "KeyboardText", "MouseHeading", "MouseText",
                                     "TouchHeading", "TouchText", "GoalHeading", "GoalText"}) {
                const Rect r = ts::ScreenRectOf(f.scene(), std::string("HowToPlay") + part);
                EXPECT_TRUE(ts::Inside(r, panel)) << part;
                for (const Rect& other : texts)
                    EXPECT_FALSE(ts::Overlaps(r, other)) << part;
                texts.push_back(r);
            }
        }
}

} // namespace
