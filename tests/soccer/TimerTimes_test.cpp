// The match clock against times worked out by hand from its documented rules (first tick 0.9 s
// after the clock starts, then one every 0.4 s, 14.4 units a tick for a 300-second match, 120
// units to the displayed minute, whole seconds), written as plain numbers.
#include <gtest/gtest.h>

#include "engine_interface/ui/Ui.h"
#include "soccer/Timer.h"
#include "tests/support/SceneFixture.h"

using soccer::Timer;

TEST(TimerTimes, TicksAndTheDisplayFollowTheGameClock) {
    testing_support::SceneFixture f(1.f / 100.f); // frames at every hundredth of a second
    Timer* clock = nullptr;
    eng::Text* label = nullptr;
    Timer::chosenTime = 300;
    f.Build([&](eng::Scene& s) {
        auto& o = s.Spawn("Clock");
        clock = &o.Add<Timer>();
        label = &o.Add<eng::Text>();
        clock->timerLabel = eng::Ref<eng::Text>(label);
    });
    clock->StartCountingKickOff();
    struct Check {
        float at;    // seconds of game time since the clock's first frame
        float units; // Timer::time
        const char* shown;
    } checks[] = {
        {0.85f, 0.f, ""},          // before the first tick
        {0.95f, 14.4f, "00 : 07"}, // the first tick, at 0.9 s
        {1.25f, 14.4f, "00 : 07"},
        {1.35f, 28.8f, "00 : 14"},   // the second, at 1.3 s
        {2.05f, 43.2f, "00 : 21"},   // 0.9, 1.3, 1.7
        {10.05f, 331.2f, "02 : 45"}, // 23 ticks: 2 minutes and 45.6 seconds
    };
    float now = 0.f;
    for (const Check& c : checks) {
        f.StepSeconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(Timer::time, c.units, 0.01f);
        EXPECT_EQ(label->text, c.shown);
    }
}
