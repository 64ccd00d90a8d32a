// The match held upright: thumb-sized action buttons, readable score, clock and hints, a MATCH DAY
// panel with a Back a thumb finds, nothing covering another control, everything back in its wide
// place when the phone turns; and a lens wide enough to show the lines around the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "kits/Joystick.h"
#include "scenes/MatchUpright.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/SoccerBallController.h"
#include "tests/support/Layout.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

const std::vector<std::string> kInPlay{"ScorePanel",  "MiniMap", "PassButton", "ShootButton", "TackleButton",
                                       "PauseButton", "Help",    "ClockPanel", "FlagPlyr1",   "FlagPlyr2"};

float TextPixels(SceneFixture& f, const char* name) {
    GameObject* o = f.scene().Find(name);
    if (!o) return 0.f;
    const auto* t = o->GetComponent<Text>();
    const auto* rt = o->GetComponent<RectTransform>();
    const auto* canvas = o->GetComponentInParent<Canvas>();
    return t && rt && canvas ? static_cast<float>(t->fontSize) * canvas->ScaleFactor() * rt->ControlScale()
                             : 0.f;
}

std::map<std::string, Rect> Rects(SceneFixture& f, const std::vector<std::string>& names) {
    std::map<std::string, Rect> out;
    for (const auto& n : names)
        out[n] = testing_support::ScreenRectOf(f.scene(), n);
    return out;
}

void Click(SceneFixture& f, const char* name) {
    GameObject* o = f.scene().Find(name);
    ASSERT_TRUE(o && o->GetComponent<Button>()) << name;
    o->GetComponent<Button>()->Click();
}

} // namespace

TEST(MatchUpright, ThumbSizedControlsReadableDisplaysNothingCoveredAndBackToWide) {
    for (const auto& screen : testing_support::UprightScreens()) {
        SCOPED_TRACE(screen.what);
        SceneFixture f;
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
        f.Step();

        // MATCH DAY: Back and KICK OFF a thumb finds, on the screen, apart, readable.
        f.input().SetScreenSize(screen.width, screen.height);
        f.Step();
        const std::vector<std::string> card{"KickOffPanel",       "MatchDayBackButton", "KickOffTitle",
                                            "KICK_OFF_FlagPlyr1", "KICK_OFF_FlagPlyr2", "KickOffButton"};
        auto day = Rects(f, card);
        for (const auto& [name, r] : day)
            EXPECT_TRUE(testing_support::Inside(r, testing_support::WholeScreen())) << name;
        EXPECT_GE(day["MatchDayBackButton"].size.y, 60.f);
        EXPECT_GE(day["KickOffButton"].size.y, 80.f);
        for (size_t i = 1; i < card.size(); ++i)
            for (size_t j = i + 1; j < card.size(); ++j)
                EXPECT_FALSE(testing_support::Overlaps(day[card[i]], day[card[j]]))
                    << card[i] << " over " << card[j];
        EXPECT_GE(TextPixels(f, "KickOffTitle"), 30.f);
        EXPECT_GE(TextPixels(f, "MatchDayBackButtonText"), 20.f);

        f.input().SetScreenSize(1280, 720);
        f.Step();
        Click(f, "KickOffButton");
        f.StepSeconds(3.f);
        const auto wide = Rects(f, kInPlay);

        f.input().SetScreenSize(screen.width, screen.height);
        f.Step();
        auto up = Rects(f, kInPlay);
        auto* stick = FindObjectOfType<kits::Joystick>();
        ASSERT_TRUE(stick);
        const float reach = stick->RadiusOnScreen() * stick->grabRadiusScale;
        std::vector<std::pair<std::string, Rect>> all(up.begin(), up.end());
        all.emplace_back("Joystick", Rect{stick->CenterOnScreen() - Vector2(reach), Vector2(2.f * reach)});
        for (const auto& [name, r] : all) {
            EXPECT_GT(r.size.x, 0.f) << name;
            EXPECT_TRUE(testing_support::Inside(r, testing_support::WholeScreen())) << name;
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const auto& a = all[i].first;
                const auto& b = all[j].first;
                // The flags and the clock hang on the score strip's edges by design.
                const bool strip = (a == "ScorePanel" || b == "ScorePanel") &&
                                   (a == "ClockPanel" || b == "ClockPanel" || a.rfind("Flag", 0) == 0 ||
                                    b.rfind("Flag", 0) == 0);
                if (!strip)
                    EXPECT_FALSE(testing_support::Overlaps(all[i].second, all[j].second))
                        << a << " over " << b;
            }
        for (const char* b : {"PassButton", "ShootButton", "TackleButton"}) {
            EXPECT_GE(up[b].size.x, 90.f) << b;
            EXPECT_GE(up[b].size.y, 90.f) << b;
        }
        EXPECT_GE(TextPixels(f, "score_eq1_t"), 28.f);
        EXPECT_GE(TextPixels(f, "TimerText"), 16.f);
        EXPECT_GE(TextPixels(f, "Help"), 16.f);
        EXPECT_GE(TextPixels(f, "ShootButtonText"), 18.f);

        // Turned wide again, everything is where it was.
        f.input().SetScreenSize(1280, 720);
        f.Step();
        for (const auto& [name, r] : Rects(f, kInPlay)) {
            EXPECT_EQ(r.min, wide.at(name).min) << name;
            EXPECT_EQ(r.size, wide.at(name).size) << name;
        }
    }
}

TEST(MatchUpright, TheLensWidensOnlyUpright) {
    using scenes::match::UprightLens;
    struct Case {
        float aspect, expectAtLeast, expectAtMost;
    } cases[] = {
        {16.f / 9.f, 55.f, 55.f},      // wide: the lens as built
        {540.f / 1170.f, 90.f, 100.f}, // a tall phone: wider, capped
        {720.f / 1280.f, 80.f, 100.f},
        {1.f, 55.f, 60.f},
    };
    for (const Case& c : cases) {
        const float fov = UprightLens::FieldOfView(55.f, c.aspect, 56.f, 100.f);
        EXPECT_GE(fov, c.expectAtLeast) << c.aspect;
        EXPECT_LE(fov, c.expectAtMost) << c.aspect;
    }

    // In play at 540x1170, 15 m either side of the ball and 25 m ahead of it are on the screen (the
    // lens as built showed a 30 m slice there).
    SceneFixture f;
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
    scenes::RegisterAll(f.engine());
    f.input().SetScreenSize(540, 1170);
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step();
    Click(f, "KickOffButton");
    f.StepSeconds(4.f);
    Camera* lens = Camera::main();
    auto* ball = FindObjectOfType<soccer::SoccerBallController>();
    ASSERT_TRUE(lens && ball);
    const Vector3 at = ball->transform().position();
    for (const Vector3 d : {Vector3(-15.f, 0.f, 0.f), Vector3(15.f, 0.f, 0.f), Vector3(0.f, 0.f, 25.f),
                            Vector3(-25.f, 0.f, 25.f)}) {
        const Vector3 v = lens->WorldToViewportPoint(at + d);
        EXPECT_TRUE(v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f)
            << d.x << "," << d.z << " -> " << v.x << "," << v.y;
    }
}
