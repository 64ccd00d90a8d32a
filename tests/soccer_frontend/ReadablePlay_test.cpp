// The ball drawn big enough to see at any camera distance, and the edge pointer's place for a
// target off screen or behind the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/KickOffPanel.h"
#include "soccer_frontend/ReadablePlay.h"
#include "tests/support/SceneFixture.h"

using soccer_frontend::BallLook;
using soccer_frontend::EdgePointer;

TEST(ReadablePlay, TheBallIsDrawnAtLeastTwelvePixelsAcrossAtAnyDistance) {
    struct Case {
        float depth, screenHeight;
    } cases[] = {{5.f, 720.f}, {30.f, 720.f}, {60.f, 720.f}, {60.f, 1170.f}, {200.f, 600.f}};
    for (const Case& c : cases) {
        const float scale = BallLook::DrawScale(0.22f, c.depth, 60.f, c.screenHeight);
        const float pixelsPerMetre = c.screenHeight / (2.f * c.depth * std::tan(30.f * eng::kDeg2Rad));
        const float drawn = 0.22f * scale * pixelsPerMetre;
        EXPECT_GE(drawn, BallLook::kMinBallPixels * c.screenHeight / 720.f - 1e-3f) << c.depth;
        EXPECT_GE(scale, 1.f);
        if (scale > 1.f) EXPECT_NEAR(drawn, BallLook::kMinBallPixels * c.screenHeight / 720.f, 1e-2f);
    }
    EXPECT_EQ(BallLook::DrawScale(0.22f, 2.f, 60.f, 720.f), 1.f) << "near, the ball is its own size";
    EXPECT_EQ(BallLook::DrawScale(0.22f, -3.f, 60.f, 720.f), 1.f) << "behind the camera";
}

TEST(ReadablePlay, TheEdgePointerSitsOnTheEdgeTowardsATargetOffScreen) {
    const eng::Vector2 size{1280.f, 720.f};
    eng::Vector2 at;
    EXPECT_FALSE(EdgePointer::PointerAt({640.f, 360.f, 10.f}, size, 40.f, at)) << "on screen: no pointer";
    struct Case {
        const char* what;
        eng::Vector3 screen;
        eng::Vector2 expected;
    } cases[] = {
        {"right", {3000.f, 360.f, 10.f}, {1240.f, 360.f}},
        {"below", {640.f, -500.f, 10.f}, {640.f, 40.f}},
        {"under the bottom margin", {640.f, 20.f, 10.f}, {640.f, 40.f}},
        {"behind, seen to the left: it is to the right", {-2000.f, 360.f, -5.f}, {1240.f, 360.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(EdgePointer::PointerAt(c.screen, size, 40.f, at));
        EXPECT_NEAR(at.x, c.expected.x, 0.5f);
        EXPECT_NEAR(at.y, c.expected.y, 0.5f);
    }
}

// In a match the pointers stay away while the ball and the controlled player are in view.
TEST(ReadablePlay, NoPointerWhileTheBallAndThePlayerAreInView) {
    for (const char* scene : {"Match"}) {
        SCOPED_TRACE(scene);
        testing_support::SceneFixture f;
        eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow(scene));
        if (auto* kickOff = f.scene().FindObjectOfType<soccer_frontend::KickOffPanel>())
            kickOff->KickOffPressed();
        f.StepSeconds(2.f);
        f.input().KeyEvent(eng::KeyCode::W, true); // a run with the ball
        f.StepSeconds(6.f);
        f.input().KeyEvent(eng::KeyCode::W, false);
        f.Step();
        eng::Camera* cam = eng::Camera::main();
        ASSERT_TRUE(cam);
        const eng::Vector3 ball = cam->WorldToScreenPoint(f.scene().Find("Ball")->transform().position());
        ASSERT_GT(ball.z, 0.f);
        ASSERT_GT(ball.x, 100.f);
        ASSERT_LT(ball.x, 1180.f);
        ASSERT_GT(ball.y, 100.f);
        ASSERT_LT(ball.y, 620.f);
        EXPECT_FALSE(f.scene().Find("BallPointer")) << ball.x << "," << ball.y;
        EXPECT_FALSE(f.scene().Find("PlayerPointer"));
    }
}

// A target on the screen but under a control (SHOOT, the mini-map) gets its pointer just above
// that control (below the score strip at the top); one clear of every control gets none.
TEST(ReadablePlay, APointHiddenUnderAControlIsPointedAtFromAboveIt) {
    const std::vector<eng::Rect> covers{{{1100.f, 50.f}, {140.f, 140.f}},
                                        {{440.f, 10.f}, {400.f, 96.f}},
                                        {{490.f, 652.f}, {300.f, 56.f}},
                                        {{565.f, 604.f}, {150.f, 30.f}}}; // the clock, just under the strip
    struct Case {
        eng::Vector2 screen;
        bool pointed;
        eng::Vector2 at;
    };
    const Case cases[] = {
        {{1170.f, 120.f}, true, {1170.f, 220.f}}, // under SHOOT
        {{600.f, 50.f}, true, {600.f, 136.f}},    // under the mini-map
        {{640.f, 360.f}, false, {}},              // in the open
        {{1000.f, 120.f}, false, {}},             // beside a control
        {{600.f, 690.f}, true, {600.f, 574.f}},   // under the score strip: below it and the clock
        {{500.f, 690.f}, true, {500.f, 622.f}},   // beside the clock: below the strip only
    };
    for (const Case& c : cases) {
        eng::Vector2 at{-1.f, -1.f};
        EXPECT_EQ(soccer_frontend::EdgePointer::AboveCover(c.screen, covers, 30.f, at, 720.f), c.pointed)
            << c.screen.x << "," << c.screen.y;
        if (c.pointed) EXPECT_EQ(at, c.at);
    }
}

// A target walked under the stick (bottom left) gets its tag above the stick, not under it; one in
// the open gets none.
TEST(ReadablePlay, ATargetUnderTheStickIsPointedAtFromAboveIt) {
    testing_support::SceneFixture f;
    EdgePointer* edge = nullptr;
    kits::Joystick* stick = nullptr;
    eng::GameObject* target = nullptr;
    eng::RectTransform* tag = nullptr;
    f.Build([&](eng::Scene& s) {
        auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 20.f, -20.f});
        cam.Add<eng::Camera>();
        cam.transform().LookAt(eng::Vector3(0.f));
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<eng::RectTransform>();
        auto& c = canvas.Add<eng::Canvas>();
        target = &s.Spawn("Target");
        tag = &canvas.Child("Tag").Add<eng::RectTransform>();
        tag->sizeDelta = {86.f, 40.f};
        tag->anchorMin = tag->anchorMax = {0.5f, 0.5f};
        stick = &s.Spawn("Joystick").Add<kits::Joystick>();
        edge = &canvas.Child("Holder").Add<EdgePointer>();
        edge->target = eng::Ref<eng::GameObject>(target);
        edge->pointer = eng::Ref<eng::RectTransform>(*tag);
        edge->canvas = eng::Ref<eng::Canvas>(c);
        edge->stick = eng::Ref<kits::Joystick>(*stick);
    });
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    auto groundAt = [&](eng::Vector2 screen) {
        const eng::Ray ray = cam->ViewportPointToRay({screen.x / 1280.f, screen.y / 720.f});
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    };
    target->transform().SetPosition(groundAt({640.f, 360.f}));
    f.Step();
    EXPECT_FALSE(tag->gameObject().activeSelf()) << "in the open: no tag";
    const eng::Vector2 centre = stick->CenterOnScreen();
    target->transform().SetPosition(groundAt(centre));
    f.Step();
    ASSERT_TRUE(tag->gameObject().activeSelf()) << "no tag for a target under the stick";
    const eng::Rect shown = tag->ScreenRect();
    EXPECT_GT(shown.min.y, centre.y + stick->RadiusOnScreen()) << "the tag sits above the stick";
    EXPECT_NEAR(shown.center().x, centre.x, 1.f);
}

// A player beyond a line, up a bank at the foot of a stand, is drawn standing on the bank's slope
// (its body's feet where a ray down meets the bank beside it), not sunk inside the bank.
TEST(ReadablePlay, APlayerOnABankBeyondTheLinesIsDrawnOnItsSlope) {
    testing_support::SceneFixture f;
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    if (auto* kickOff = f.scene().FindObjectOfType<soccer_frontend::KickOffPanel>())
        kickOff->KickOffPressed();
    f.StepSeconds(5.f);
    eng::GameObject* player = f.scene().Find("playerTeam_7");
    ASSERT_TRUE(player);
    eng::Transform* body = player->transform().Find("SM_T-pose 1");
    ASSERT_TRUE(body);
    struct Case {
        eng::Vector3 at, beside; // a place beyond a line, and a step along the bank from it
    } cases[] = {{{43.5f, 1.45f, 5.f}, {0.f, 0.f, 1.f}},
                 {{-44.f, 1.45f, -20.f}, {0.f, 0.f, 1.f}},
                 {{8.f, 1.45f, 74.f}, {1.f, 0.f, 0.f}},
                 {{-6.f, 1.45f, -74.5f}, {1.f, 0.f, 0.f}},
                 {{20.f, 1.45f, 30.f}, {1.f, 0.f, 0.f}}}; // on the pitch
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.z);
        player->transform().SetPosition(c.at);
        f.Step();
        const eng::Vector3 now = player->transform().position();
        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(
            now + c.beside * 1.2f + eng::Vector3(0.f, 20.f, 0.f), eng::Vector3(0.f, -1.f, 0.f), hit, 40.f,
            eng::Physics::DefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(body->position().y, hit.point.y, 0.15f)
            << "the grass or bank there is at " << hit.point.y;
    }
}
