#pragma once
// The match clock. It advances a process-wide match time in ticks of 0.4 s of game time, shows it
// as two-digit minutes and seconds, and publishes the minute for the match set-up, which ends the
// first half at minute 45 and the match at minute 90.
//
// Units: `time` counts clock units, 120 per displayed minute and 2 per displayed second; `minutes`
// (floor(time / 60) * 0.5, what the match set-up reads) and `seconds` (time mod 60) keep their old
// meaning, but the display is made from the units themselves (Shown), so it never runs backwards
// and its seconds stay 00 to 59. One tick adds 4320 / chosenTime units, so the 90 displayed
// minutes (10800 units) take `chosenTime` seconds of game time whatever the frame rate.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/InGameState.h"

namespace soccer {

class InGameState_Script;

// The clock stands still while no football is played: the walk-out and the kick-off set-up (until
// the ball is in play), a goal's banner and celebration, and the line-up of a whistle.
bool ClockRunsIn(InGameState s);

class Timer : public eng::Component {
public:
    static constexpr float kTickSeconds = 0.4f;      // game time between ticks
    static constexpr float kFirstTickSeconds = 0.9f; // game time from the first frame to the first tick
    static constexpr float kUnitsPerMatch = 10800.f; // clock units in 90 displayed minutes
    static constexpr float kUnitsPerMinute = 120.f;  // clock units in one displayed minute
    static constexpr int kDefaultChosenTime = 300;   // used while no valid match length was written

    // Shared by the whole process (the match set-up reads and writes them).
    static float Realtime; // displayed minutes at the previous tick, 0..90+ (45 half time, 90 full time)
    static float time;     // match time in clock units
    static int chosenTime; // match length in seconds of game time: 300, 600, 900, 1200 or 1500

    eng::Ref<eng::Text> timerLabel;    // scene: the clock display
    eng::Ref<InGameState_Script> flow; // the match flow (found at the start when not set)
    bool pauseTimer = true;            // the clock does not advance; the match starts it
    float seconds = 0.f;               // time mod 60, 0..60
    float minutes = 0.f;               // floor(time / 60) * 0.5, displayed minutes
    float fraction = 0.f;              // kept for scene bindings; nothing reads it

    static float CTime() { return time; }
    static void SetCTime(float value) { time = value; }

    // A new match scene starts from minute 0: the shared values of a previous match in the same
    // run must not end this one's first half at its first minute check.
    void Awake() override;
    void Start() override;

    // Bound to scene events: the kick-off starts the clock from zero; StartCounting resumes it.
    void StartCountingKickOff();
    void StartCounting();
    // One clock tick (every 0.4 s of game time; nothing while paused).
    void tiktok();

    // Clock units added by one tick for a match length in seconds (non-positive: the default).
    static float UnitsPerTick(int chosenSeconds);
    // "MM : SS" from displayed minutes and seconds, each rounded half away from zero, two digits
    // at least.
    static std::string Format(float minutes, float seconds);
    // The display of a clock time in units: whole displayed minutes and seconds, "45 : 00".
    static std::string Shown(float clockUnits);
};

} // namespace soccer
