#pragma once
// Frame and game time. Game logic reads time only from here, never from the wall clock,
// so a headless run with a fixed frame time and a seed repeats exactly.
#include <cstdint>

namespace eng {

// The longest frame stepped whole: a longer one is shortened to this (a stall must not throw
// the game forward by seconds at once), so game time then runs behind the frame time.
inline constexpr float kMaximumDeltaTime = 0.3333333f;

struct TimeState {
    double gameTime = 0.0;     // seconds of scaled game time since start
    double unscaledTime = 0.0; // seconds of frame time since start
    double fixedTime = 0.0;    // game time at the current/last physics step
    float deltaTime = 0.f;     // scaled frame time of this frame, seconds
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;                      // 0 pauses game time, timed calls and routines waits
    float fixedDeltaTime = 0.02f;               // seconds of game time per physics step
    float maximumDeltaTime = kMaximumDeltaTime; // a longer frame is shortened to this before scaling
    int maxFixedStepsPerFrame = 8;              // catch-up cap; the rest of the backlog is dropped
    std::int64_t frameCount = 0;                // frames started so far; the first frame is frame 1
    int targetFrameRate = 60; // frames per second the app aims for (-1: as fast as possible)
    bool inFixedStep = false; // true while physics-step hooks run
    // The engine pause (Time::SetPaused): game time, physics, timed calls and everything that
    // did not opt to run while paused stand still. Cleared by a scene load.
    bool paused = false;
    bool inPausedHook = false; // true while an opted-in component's hook runs during a pause
    double fixedAccumulator = 0.0;
};

// Static view of the current engine's time.
struct Time {
    static float deltaTime(); // the physics step length inside physics-step hooks
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Slow motion and other effects only: a pause is SetPaused, never a time scale of 0.
    static void SetTimeScale(float scale);
    // The engine pause. While paused only components with ProcessMode::Always run their hooks,
    // routines and animation; inside their hooks deltaTime() is the (unscaled) frame time.
    static bool paused();
    static void SetPaused(bool paused);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace eng
