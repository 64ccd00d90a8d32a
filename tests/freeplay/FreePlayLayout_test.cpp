// The world's interface on every screen shape: the on-foot controls, the stick, the status line
// and the look picker shown as the world starts all lie on the screen and clear of each other.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "kits/Joystick.h"
#include "tests/freeplay/FreePlayWorld.h"
#include "tests/support/Layout.h"

using namespace eng;
using freeplay_tests::FreePlayWorld;
namespace ts = testing_support;

namespace {

TEST(FreePlayLayout, TheFootControlsTheStatusLineAndTheLookPickerFitEveryScreen) {
    FreePlayWorld w;
    const std::vector<std::string> names{
        "FireButton",     "AimButton",       "ReloadButton", "JumpButton",      "RunButton",
        "StepLeftButton", "StepRightButton", "WeaponHANDS",  "WeaponPISTOL",    "WeaponAK",
        "WeaponRIFLE",    "GetInButton",     "PauseButton",  "RadioPrevButton", "RadioNextButton",
        "RadioOffButton", "MoneyText",       "AmmoText",     "ModeText",        "Star0",
        "LookPanel"};
    // Beside a car, so the get-in button shows.
    GameObject* car = w.Object("CarRed");
    ASSERT_NE(car, nullptr);
    w.router->LastCarCollidedWith = car;
    w.character->transform().SetPosition(car->transform().position() + Vector3(2.f, 0.f, 0.f));
    w.fixture.Step();
    auto* stick = FindObjectOfType<kits::Joystick>();
    ASSERT_NE(stick, nullptr);
    std::vector<ts::ScreenSize> screens = ts::LayoutScreens();
    screens.push_back({540, 1170, "phone upright"});
    float firstRatio = -1.f;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        w.fixture.input().SetScreenSize(screen.width, screen.height);
        w.fixture.Step(); // an upright screen takes the upright layout
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& name : names) {
            const Rect r = ts::ScreenRectOf(w.fixture.scene(), name);
            ASSERT_GT(r.size.x, 0.f) << name << " is not showing";
            EXPECT_TRUE(ts::Inside(r, ts::WholeScreen())) << name;
            rects.emplace_back(name, r);
        }
        const float radius = stick->RadiusOnScreen();
        rects.emplace_back("Joystick",
                           Rect{stick->CenterOnScreen() - Vector2(radius), Vector2(2.f * radius)});
        EXPECT_TRUE(ts::Inside(rects.back().second, ts::WholeScreen()));
        // The stick keeps its size beside the buttons (upright too): the same share of FIRE's width.
        const float fire = ts::ScreenRectOf(w.fixture.scene(), "FireButton").size.x;
        if (firstRatio < 0.f) firstRatio = radius / fire;
        EXPECT_NEAR(radius / fire, firstRatio, 0.05f * firstRatio);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(ts::Overlaps(rects[i].second, rects[j].second))
                    << rects[i].first << " over " << rects[j].first;
    }
}

} // namespace
