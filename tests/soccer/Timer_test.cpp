// The match clock: its display, its advance per tick, its paused start, and a half that lasts
// half the chosen length of game time whatever the frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/Timer.h"
#include "tests/support/SceneFixture.h"

using soccer::Timer;

TEST(TimerDisplay, RoundsHalvesAwayFromZeroAndShowsTwoDigits) {
    struct Case {
        float minutes, seconds;
        const char* shown;
    } cases[] = {
        {0.f, 7.f, "00 : 07"},
        {44.5f, 11.f, "45 : 11"}, // time 5351: floor(5351 / 60) * 0.5 and 5351 mod
                                  // 60
        {0.5f, 59.6f, "01 : 60"}, // seconds show 60 just before they wrap
        {12.f, 0.4f, "12 : 00"},
        {90.f, 0.f, "90 : 00"},
        {120.5f, 30.5f, "121 : 31"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Timer::Format(c.minutes, c.seconds), c.shown) << c.minutes << " " << c.seconds;
}

// A whole match of ticks, at each match length: the display never runs backwards and its seconds
// stay 00 to 59 (the minutes and seconds fields alone read 07:55 then 07:10, and 33 : 60).
TEST(TimerDisplay, NeverRunsBackwardsAndSecondsStayBelowSixty) {
    for (int length : {300, 600, 1500}) {
        SCOPED_TRACE(length);
        const float step = Timer::UnitsPerTick(length);
        int last = -1;
        for (float units = 0.f; units <= Timer::kUnitsPerMatch; units += step) {
            const std::string shown = Timer::Shown(units);
            const int minutes = std::stoi(shown.substr(0, shown.find(' ')));
            const int seconds = std::stoi(shown.substr(shown.rfind(' ') + 1));
            ASSERT_LE(seconds, 59) << shown;
            ASSERT_GE(minutes * 60 + seconds, last) << shown;
            last = minutes * 60 + seconds;
        }
        EXPECT_EQ(Timer::Shown(Timer::kUnitsPerMatch), "90 : 00");
        EXPECT_EQ(Timer::Shown(5400.f), "45 : 00");
        EXPECT_EQ(Timer::Shown(959.f), "07 : 59");
        EXPECT_EQ(Timer::Shown(960.f), "08 : 00");
    }
}

TEST(TimerAdvance, NinetyMinutesTakeTheChosenLength) {
    struct Case {
        int chosen;
        float perTick;
    } cases[] = {{300, 14.4f},  {600, 7.2f}, {900, 4.8f}, {1200, 3.6f},
                 {1500, 2.88f}, {0, 14.4f},  {-5, 14.4f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Timer::UnitsPerTick(c.chosen), c.perTick) << c.chosen;
        if (c.chosen > 0) { // 10800 units in C seconds of 0.4-second ticks
            EXPECT_NEAR(Timer::UnitsPerTick(c.chosen) * (c.chosen / Timer::kTickSeconds), 10800.f, 0.01f);
        }
    }
}

namespace {

struct ClockRun {
    double minute45 = -1, minute90 = -1, started = 0;
};

// A clock on its own, started at its first frame, run until minute 90 at a given frame time.
ClockRun RunClock(float frameSeconds, int chosen) {
    testing_support::SceneFixture f(frameSeconds);
    Timer* clock = nullptr;
    f.Build([&](eng::Scene& s) {
        auto& o = s.Spawn("Clock");
        clock = &o.Add<Timer>();
        clock->timerLabel = eng::Ref<eng::Text>(o.Add<eng::Text>());
    });
    Timer::chosenTime = chosen;
    f.Step();
    clock->StartCountingKickOff();
    ClockRun run;
    run.started = f.engine().time().gameTime;
    const double limit = run.started + chosen * 1.2 + 5.;
    while (f.engine().time().gameTime < limit && run.minute90 < 0) {
        f.Step();
        if (run.minute45 < 0 && Timer::Realtime >= 45.f)
            run.minute45 = f.engine().time().gameTime - run.started;
        if (Timer::Realtime >= 90.f) run.minute90 = f.engine().time().gameTime - run.started;
    }
    return run;
}

} // namespace

TEST(TimerAdvance, HalfTimeArrivesAfterTheSameGameTimeAtEveryFrameRate) {
    const ClockRun at30 = RunClock(1.f / 30.f, 300);
    const ClockRun at60 = RunClock(1.f / 60.f, 300);
    const ClockRun at144 = RunClock(1.f / 144.f, 300);
    for (const ClockRun* r : {&at30, &at60, &at144}) {
        ASSERT_GT(r->minute45, 0.);
        ASSERT_GT(r->minute90, 0.);
        // Half the chosen length to minute 45, all of it to minute 90 (plus the first tick's
        // delay and the tick that publishes the minute).
        EXPECT_NEAR(r->minute45, 150. + Timer::kFirstTickSeconds, 0.85);
        EXPECT_NEAR(r->minute90, 300. + Timer::kFirstTickSeconds, 0.85);
    }
    EXPECT_NEAR(at30.minute45, at60.minute45, Timer::kTickSeconds);
    EXPECT_NEAR(at144.minute45, at60.minute45, Timer::kTickSeconds);
    EXPECT_NEAR(at30.minute90, at144.minute90, Timer::kTickSeconds);

    const ClockRun longest = RunClock(1.f / 60.f, 1500);
    EXPECT_NEAR(longest.minute45, 750. + Timer::kFirstTickSeconds, 0.85);
}

TEST(TimerLifecycle, PausedUntilStartedAndFreshInEveryMatchScene) {
    // What a previous match of the same run left behind.
    Timer::Realtime = 90.f;
    Timer::time = 10900.f;
    Timer::chosenTime = 300;
    testing_support::SceneFixture f(1.f / 60.f);
    Timer* clock = nullptr;
    eng::Text* label = nullptr;
    f.Build([&](eng::Scene& s) {
        auto& o = s.Spawn("Clock");
        clock = &o.Add<Timer>();
        label = &o.Add<eng::Text>();
        clock->timerLabel = eng::Ref<eng::Text>(label);
    });
    EXPECT_EQ(Timer::Realtime, 0.f); // a new match does not start at its full time
    EXPECT_EQ(Timer::time, 0.f);
    EXPECT_EQ(Timer::chosenTime, 300); // written by the match set-up, not the clock
    EXPECT_TRUE(clock->pauseTimer);

    f.StepSeconds(10.f);
    EXPECT_EQ(Timer::time, 0.f);
    EXPECT_TRUE(label->text.empty());

    clock->StartCounting();
    f.StepSeconds(4.05f); // ten ticks
    EXPECT_NEAR(Timer::time, 144.f, 14.5f);
    EXPECT_EQ(label->text, Timer::Shown(Timer::time));
    EXPECT_EQ(clock->minutes, std::floor(Timer::time / 60.f) * 0.5f);
    EXPECT_FLOAT_EQ(clock->seconds, std::fmod(Timer::time, 60.f));

    // Realtime is the minute of the previous tick.
    const float before = clock->minutes;
    clock->tiktok();
    EXPECT_EQ(Timer::Realtime, before);

    clock->StartCountingKickOff(); // from zero again
    EXPECT_EQ(Timer::time, 0.f);
    clock->pauseTimer = true;
    f.StepSeconds(2.f);
    EXPECT_EQ(Timer::time, 0.f);
}
