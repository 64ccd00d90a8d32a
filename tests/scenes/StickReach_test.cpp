// The on-screen stick of every mode that shows one from the start takes the press that goes down
// on it: no widget lies over it (a press on a widget is the interface's alone), wide and upright.
// (The match's stick shows after the kick-off.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

TEST(StickReach, APressOnEveryModesStickSteers) {
    std::vector<testing_support::ScreenSize> screens = testing_support::LayoutScreens();
    screens.push_back(testing_support::UprightScreens().front());
    for (const char* scene : {"Race", "Course", "FreePlay", "Demo"})
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string(scene) + " at " + screen.what);
            SceneFixture f;
            PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(scene), 1);
            scenes::RegisterAll(f.engine());
            f.input().SetScreenSize(screen.width, screen.height);
            ASSERT_TRUE(f.engine().LoadSceneNow(scene));
            f.StepSeconds(1.f);
            auto sticks = f.scene().FindObjectsOfType<kits::Joystick>();
            ASSERT_FALSE(sticks.empty());
            kits::Joystick& stick = *sticks.front();
            const Vector2 c = stick.CenterOnScreen();
            GameObject* over = ui::HitTest(f.scene(), c);
            EXPECT_EQ(over, nullptr) << "over the stick: " << (over ? over->name : "");
            f.input().PointerMove(c);
            f.input().PointerButton(0, true);
            f.Step();
            f.input().PointerMove(c + Vector2(stick.RadiusOnScreen() * 0.8f, 0.f));
            f.Step(2);
            EXPECT_GT(f.input().GetAxis(stick.horizontalAxis), 0.5f);
            f.input().PointerButton(0, false);
            f.Step(2);
        }
}
