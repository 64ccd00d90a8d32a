// The touch-size setting reaches every on-screen control of every mode: each mode's buttons,
// pedals, pause button and stick are built at 100 % and at 160 %, and each grows by the same
// factor (a full panel up to its own limit), stays on the screen and clear of the controls shown
// with it, whatever layout the mode applies on its first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"
#include "shell/GameSettings.h"
#include "shell/PrefsKeys.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;
namespace prefs = shell::prefs;
namespace ts = testing_support;

namespace {

struct Measure {
    std::vector<Rect> controls;
    float stickRadius = 0.f;
};

Measure Build(const std::string& scene, const std::vector<std::string>& controls, int percent, int width,
              int height) {
    SceneFixture f;
    prefs::Set(prefs::kTouchControlSize.key, percent);
    f.input().SetScreenSize(width, height);
    scenes::RegisterAll(f.engine());
    f.engine().LoadSceneNow(scene);
    f.Step(2); // layouts that move the controls upright run on the first frames
    Measure m;
    for (const std::string& name : controls) {
        // Some show only later (the pause button after the kick-off, GET IN near a car).
        GameObject* o = f.scene().FindIncludingInactive(name);
        RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        const Rect r = rt ? rt->ScreenRect() : Rect{};
        EXPECT_GT(r.size.x, 0.f) << scene << ": no control " << name;
        m.controls.push_back(r);
    }
    if (auto* stick = FindObjectOfType<kits::Joystick>(true)) m.stickRadius = stick->RadiusOnScreen();
    return m;
}

TEST(TouchSize, EveryModesControlsGrowByTheSettingAndStayOnScreen) {
    struct Mode {
        const char* scene;
        std::vector<std::string> controls; // shown together
        bool stick;
        float grows = 1.6f; // what 160 % gives them
    };
    const Mode modes[] = {
        {"Match", {"ShootButton", "PassButton", "TackleButton", "PauseButton"}, true},
        {"Training", {"ShootButton", "PassButton", "TackleButton", "PauseButton"}, true},
        {"Race", {"GasPedal", "BrakePedal", "RewindBtn", "PauseButton"}, true},
        {"Course", {"AccelBtn", "BrakeBtn", "NitroBtn", "PauseButton"}, true},
        // The on-foot panel is full: it stops at 120 %, and GET IN with it.
        {"FreePlay",
         {"FireButton", "AimButton", "JumpButton", "RunButton", "ReloadButton", "StepLeftButton",
          "StepRightButton", "WeaponAK", "WeaponPISTOL", "GetInButton"},
         true,
         1.2f},
        {"FreePlay", {"PauseButton"}, true},
        {"FreePlay", {"LiftUpButton", "LiftDownButton", "YawLeftButton", "YawRightButton"}, true},
        {"FreePlay", {"GasButton", "BrakeButton"}, true},
        {"Soccer1", {"PauseButton"}, false},
        {"Harbour", {"AheadKey", "PauseButton"}, false},
    };
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{540, 1170}})
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(mode.scene) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            const Measure built = Build(mode.scene, mode.controls, 100, screen.width, screen.height);
            const Measure large = Build(mode.scene, mode.controls, 160, screen.width, screen.height);
            ASSERT_EQ(built.controls.size(), large.controls.size());
            const Rect whole{{0.f, 0.f}, {float(screen.width), float(screen.height)}};
            for (size_t i = 0; i < built.controls.size(); ++i) {
                EXPECT_NEAR(large.controls[i].size.x, built.controls[i].size.x * mode.grows, 0.5f)
                    << mode.controls[i];
                EXPECT_NEAR(large.controls[i].size.y, built.controls[i].size.y * mode.grows, 0.5f)
                    << mode.controls[i];
                EXPECT_TRUE(ts::Inside(large.controls[i], whole)) << mode.controls[i];
            }
            for (size_t i = 0; i < large.controls.size(); ++i)
                for (size_t j = i + 1; j < large.controls.size(); ++j)
                    EXPECT_FALSE(ts::Overlaps(large.controls[i], large.controls[j]))
                        << mode.controls[i] << " over " << mode.controls[j];
            if (mode.stick) {
                EXPECT_GT(built.stickRadius, 0.f);
                EXPECT_NEAR(large.stickRadius, built.stickRadius * 1.6f, 0.5f);
            }
        }
}

} // namespace
