// The world's interface on every screen shape: the on-foot controls, the stick, the status line
// and the look picker shown as the world starts all lie on the screen and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "kits/Joystick.h"
#include "minigames/Catalogue.h"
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

// The mini-game signs the view camera shows, with their screen boxes.
std::vector<std::pair<std::string, Rect>> ShownSpotSigns(FreePlayWorld& w) {
    const Camera* cam = Camera::main();
    std::vector<std::pair<std::string, Rect>> shown;
    if (!cam) return shown;
    for (const ui::PlacedTextMesh& p :
         ui::PlaceTextMeshes(w.fixture.scene(), *cam, static_cast<float>(Screen::height()))) {
        const std::string name = p.text->gameObject().name;
        for (const auto& game : minigames::Catalogue())
            if (name == std::string(game.sign) + "Sign" && p.box.center().x > 0.f &&
                p.box.center().x < static_cast<float>(Screen::width()))
                shown.emplace_back(name, p.box);
    }
    return shown;
}

// The character starts facing the row of mini-game spots, and their signs never run together:
// from the spawn on a wide and an upright screen, and from far along the row, where the far
// signs give way to the nearer ones.
TEST(FreePlayLayout, TheSpawnFacesTheMiniGameSignsAndTheyNeverOverlap) {
    FreePlayWorld w;
    struct View {
        ts::ScreenSize screen;
        Vector3 at;
        float yaw;
        size_t fewest; // signs that must show
    };
    const std::vector<View> views{
        {{1280, 720, "spawn 1280x720"}, Vector3(0.f), -1.f, 4},
        {{800, 600, "spawn 800x600"}, Vector3(0.f), -1.f, 3},
        {{540, 1170, "spawn upright"}, Vector3(0.f), -1.f, 1},
        {{1280, 720, "far along the row"}, Vector3(45.f, 0.f, -12.f), 255.f, 1},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.screen.what);
        if (v.yaw >= 0.f) {
            w.character->transform().SetPosition(v.at);
            w.character->transform().SetEulerAngles(Vector3(0.f, v.yaw, 0.f));
        }
        w.fixture.input().SetScreenSize(v.screen.width, v.screen.height);
        w.fixture.Step(30); // the orbit camera settles behind the character
        const auto shown = ShownSpotSigns(w);
        EXPECT_GE(shown.size(), v.fewest);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(ts::Overlaps(shown[i].second, shown[j].second))
                    << shown[i].first << " over " << shown[j].first;
    }
}

} // namespace
