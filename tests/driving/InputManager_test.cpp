// The car's three inputs by driver type.
#include <gtest/gtest.h>

#include <vector>

#include "driving/InputManager.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using driving::InputManager;

// Runs the input component alone on a spawned object: a test sets the driver type and the
// fixture's simulated axes, tilt or keys, steps some frames and reads the three values a car would
// be driven by. On a PC the sign of the vertical axis picks forward or backward, and the backward
// value stays negative. On a phone the tilt does this instead, so a vertical axis of 0.9 with a
// tilt of 0.3 gives 0.3 forward.
TEST(InputManager, FillsItsValuesByDriverType) {
    struct Case {
        driving::playerType type;
        float vertical, tiltY;
        float forward, backward;
    } cases[] = {
        {driving::human_pc, -0.4f, 0.f, 0.f, -0.4f},     {driving::human_pc, 0.f, 0.f, 0.f, 0.f},
        {driving::human_pc, 0.7f, 0.f, 0.7f, 0.f},       {driving::human_mobile, 0.9f, 0.3f, 0.3f, 0.f},
        {driving::human_mobile, 0.f, -0.5f, 0.f, -0.5f},
    };
    for (const Case& k : cases) {
        testing_support::SceneFixture fx;
        InputManager* im = nullptr;
        fx.Build([&](Scene& s) { im = &s.Spawn("Car").Add<InputManager>(); });
        im->_playerType = k.type;
        // A value that neither axis supplies, so the phone cases can tell "left alone" from
        // "written".
        im->Horizontal = 0.25f;
        fx.input().SetVirtualAxis("Vertical", k.vertical);
        fx.input().SetVirtualAxis("Horizontal", -0.6f);
        fx.input().SetAcceleration({0.f, k.tiltY, -1.f});
        fx.Step();
        EXPECT_FLOAT_EQ(im->forward, k.forward) << k.type << " " << k.vertical;
        EXPECT_FLOAT_EQ(im->backward, k.backward) << k.type << " " << k.vertical;
        // The phone's tilt never steers.
        EXPECT_FLOAT_EQ(im->Horizontal, k.type == driving::human_pc ? -0.6f : 0.25f);
    }
}

TEST(InputManager, ABotKeepsWhatItsDriverWrote) {
    testing_support::SceneFixture fx;
    InputManager* im = nullptr;
    fx.Build([&](Scene& s) { im = &s.Spawn("Car").Add<InputManager>(); });
    im->_playerType = driving::bot;
    im->forward = 0.8f;
    im->backward = -0.1f;
    im->Horizontal = 0.3f;
    // A held key gives the manager something to overwrite the bot's values with, and five frames
    // give it the chance.
    fx.input().KeyEvent(KeyCode::S, true);
    fx.Step(5);
    EXPECT_FLOAT_EQ(im->forward, 0.8f);
    EXPECT_FLOAT_EQ(im->backward, -0.1f);
    EXPECT_FLOAT_EQ(im->Horizontal, 0.3f);
    EXPECT_EQ(im->ReturnPlayerType(), driving::bot);
}

// The keys beyond the axes reach the car through the same input: handbrake, boost, reset and
// the two-pedal moves. A computer car's input is its driver's alone.
TEST(InputManager, TheReaderFillsHandbrakeBoostResetAndPedalMovesFromTheKeys) {
    struct Case {
        driving::playerType type;
        std::vector<KeyCode> held;
        bool handbrake, boost, burnout, burnoutLowSpeed, reverseKey;
    } cases[] = {
        {driving::human_pc, {KeyCode::Space}, true, false, false, false, false},
        {driving::human_pc, {KeyCode::LeftShift}, false, true, false, false, false},
        {driving::human_pc, {KeyCode::W, KeyCode::S}, false, false, true, false, true},
        {driving::human_pc, {KeyCode::UpArrow, KeyCode::DownArrow}, false, false, false, true, true},
        {driving::human_mobile, {KeyCode::Space, KeyCode::LeftShift}, true, true, false, false, false},
        {driving::bot, {KeyCode::Space, KeyCode::LeftShift, KeyCode::S}, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        testing_support::SceneFixture fx;
        InputManager* im = nullptr;
        fx.Build([&](Scene& s) { im = &s.Spawn("Car").Add<InputManager>(); });
        im->_playerType = k.type;
        for (KeyCode key : k.held)
            fx.input().KeyEvent(key, true);
        fx.input().KeyEvent(KeyCode::R, true);
        fx.Step();
        EXPECT_EQ(im->handbrake, k.handbrake) << k.type;
        EXPECT_EQ(im->boost, k.boost) << k.type;
        EXPECT_EQ(im->burnout, k.burnout) << k.type;
        EXPECT_EQ(im->burnoutLowSpeed, k.burnoutLowSpeed) << k.type;
        EXPECT_EQ(im->reverseKey, k.reverseKey) << k.type;
        EXPECT_EQ(im->reset, k.type != driving::bot) << k.type; // the frame of the press
        fx.Step();
        EXPECT_FALSE(im->reset) << "a held R asks once";
    }
}

TEST(InputManager, SteeringKeysEaseInAndOutWhileTheStickActsAtOnce) {
    testing_support::SceneFixture fx; // 60 frames a second
    InputManager* im = nullptr;
    fx.Build([&](Scene& s) { im = &s.Spawn("Car").Add<InputManager>(); });
    fx.input().KeyEvent(KeyCode::D, true);
    fx.Step();
    EXPECT_GT(im->Horizontal, 0.f);
    EXPECT_LT(im->Horizontal, 0.2f); // a tap is a touch of steering, not full lock
    // After a quarter of a second more the value has reached full lock and is held there, not
    // beyond it.
    fx.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(im->Horizontal, 1.f);
    // Straight across to the other key, then let go: back to the centre in a few frames.
    fx.input().KeyEvent(KeyCode::D, false);
    fx.input().KeyEvent(KeyCode::LeftArrow, true);
    // From 1 to -1 is twice the way from the centre to full lock, hence the longer time.
    fx.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(im->Horizontal, -1.f);
    fx.input().KeyEvent(KeyCode::LeftArrow, false);
    fx.StepSeconds(0.15f);
    // Exactly zero: the return stops at the centre and does not swing past it.
    EXPECT_FLOAT_EQ(im->Horizontal, 0.f);
    fx.input().SetVirtualAxis("Horizontal", 0.5f); // the on-screen stick
    // One frame is enough for the axis value to arrive whole, where a key would still be easing
    // in.
    fx.Step();
    EXPECT_FLOAT_EQ(im->Horizontal, 0.5f);
}
