// The on-screen stick driven headless through the input layer, as tests and autoplayers do.
#include <gtest/gtest.h>

#include "engine_interface/input/Input.h"
#include "kits/Joystick.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace eng;

class JoystickDrag : public testing::Test {
protected:
    void SetUp() override {
        // The screen size must be set before the centre and radius are read, because the stick's
        // placement scales with it.
        fx.input().SetScreenSize(1280, 720);
        fx.Build([this](Scene& s) { stick = &s.Spawn("Stick").Add<kits::Joystick>(); });
        fx.Step();
        // Both values are kept for the 1280 by 720 screen; a test that changes the screen size has
        // to ask the stick again.
        c = stick->CenterOnScreen();
        r = stick->RadiusOnScreen();
    }
    // These are the input layer's combined axes, so held keys count in them as well as the stick.
    Vector2 Axes() { return {fx.input().GetAxis("Horizontal"), fx.input().GetAxis("Vertical")}; }

    testing_support::SceneFixture fx;
    kits::Joystick* stick = nullptr;
    Vector2 c{0.f};
    float r = 0.f;
};

TEST_F(JoystickDrag, MouseDragGivesTheDeflectionClampedToTheRim) {
    struct Case {
        Vector2 offset; // in radii from the centre
        Vector2 expected;
    } cases[] = {
        {{1.f, 0.f}, {1.f, 0.f}},   {{-0.5f, 0.f}, {-0.5f, 0.f}}, {{0.f, 0.25f}, {0.f, 0.25f}},
        {{3.f, 4.f}, {0.6f, 0.8f}}, // beyond the rim: the direction, at length 1
        {{0.02f, 0.f}, {0.f, 0.f}}, // inside the dead zone
    };
    // The press has to land on the stick to take it; after that the pointer may go beyond the rim.
    // An offset of (3, 4) has length 5, so it reads as (0.6, 0.8).
    fx.input().PointerMove(c);
    fx.input().PointerButton(0, true);
    fx.Step();
    ASSERT_TRUE(stick->dragging());
    for (const Case& k : cases) {
        fx.input().PointerMove(c + k.offset * r);
        fx.Step(2); // moved in one frame, read in the next
        EXPECT_NEAR(Axes().x, k.expected.x, 1e-3f) << k.offset.x << "," << k.offset.y;
        EXPECT_NEAR(Axes().y, k.expected.y, 1e-3f) << k.offset.x << "," << k.offset.y;
    }
    fx.input().PointerButton(0, false);
    fx.Step(2);
    EXPECT_FALSE(stick->dragging());
    EXPECT_EQ(Axes(), Vector2(0.f));
}

TEST_F(JoystickDrag, APressAwayFromTheStickDoesNotTakeIt) {
    fx.input().PointerMove({900.f, 500.f});
    fx.input().PointerButton(0, true);
    fx.Step();
    // Moving a full radius would give full deflection if the press had taken the stick.
    fx.input().PointerMove({900.f + r, 500.f});
    fx.Step(2);
    EXPECT_FALSE(stick->dragging());
    EXPECT_EQ(fx.input().GetAxis("Horizontal"), 0.f);
}

TEST_F(JoystickDrag, TheFingerThatTookTheStickKeepsItWhileAnotherTaps) {
    fx.input().TouchEvent(3, c, TouchPhase::Began);
    fx.Step();
    fx.input().TouchEvent(3, c + Vector2(0.f, -r), TouchPhase::Moved);
    fx.input().TouchEvent(8, {1000.f, 400.f}, TouchPhase::Began); // a second finger elsewhere
    fx.Step(2);
    EXPECT_NEAR(fx.input().GetAxis("Vertical"), -1.f, 1e-3f);
    // Lifting finger 8 must not let go of the stick, which finger 3 still holds at the lower rim;
    // only the end of finger 3 brings the axis back to 0.
    fx.input().TouchEvent(8, {1000.f, 400.f}, TouchPhase::Ended);
    fx.Step(2);
    EXPECT_NEAR(fx.input().GetAxis("Vertical"), -1.f, 1e-3f);
    fx.input().TouchEvent(3, c + Vector2(0.f, -r), TouchPhase::Ended);
    fx.Step(2);
    EXPECT_EQ(fx.input().GetAxis("Vertical"), 0.f);
}

TEST_F(JoystickDrag, KeysAndStickAddUpWithinOne) {
    fx.input().KeyEvent(KeyCode::RightArrow, true);
    fx.input().PointerMove(c);
    fx.input().PointerButton(0, true);
    fx.Step();
    fx.input().PointerMove(c + Vector2(-0.25f * r, 0.f));
    fx.Step(2);
    // The held key gives 1 and the stick -0.25, which makes 0.75. With the stick at its right rim
    // the sum would be 2, and the axis stops at 1.
    EXPECT_NEAR(fx.input().GetAxis("Horizontal"), 0.75f, 1e-3f);
    fx.input().PointerMove(c + Vector2(r, 0.f));
    fx.Step(2);
    EXPECT_EQ(fx.input().GetAxis("Horizontal"), 1.f);
}

TEST_F(JoystickDrag, SwitchingTheStickOffLetsGo) {
    fx.input().PointerMove(c);
    fx.input().PointerButton(0, true);
    fx.Step();
    fx.input().PointerMove(c + Vector2(r, 0.f));
    fx.Step(2);
    ASSERT_EQ(fx.input().GetAxis("Horizontal"), 1.f);
    // The button is still held down here, so the axis can only drop to 0 because the stick was
    // switched off.
    stick->SetEnabled(false);
    fx.Step();
    EXPECT_EQ(fx.input().GetAxis("Horizontal"), 0.f);
}

TEST_F(JoystickDrag, PlacementFollowsTheScreenHeight) {
    fx.input().SetScreenSize(2560, 1440);
    // The stick's own centre and radius are in units of a screen 720 high, so at 1440 both double.
    EXPECT_FLOAT_EQ(stick->CenterOnScreen().x, stick->center.x * 2.f);
    EXPECT_FLOAT_EQ(stick->RadiusOnScreen(), stick->radius * 2.f);
}

} // namespace
