#pragma once
// The states of the 11-a-side match flow, as stored in InGameState_Script::state.
#include <cstdint>

namespace soccer {

enum class InGameState : std::int32_t {
    KICK_OFF0 = 0,          // walk-out: both teams enter in two lines
    KICK_OFF = 1,           // set up a kick-off
    KICK_OFF2 = 2,          // kick-off in progress
    PLAYING = 3,            // open play; the match flow does nothing
    MetaEnded = 4,          // match over: both teams held in two lines
    PINALTIE = 5,           // foul near a goal
    FAULT = 6,              // free kick: set up
    FAULT_AIMING = 7,       // free kick: taker waits
    FAULT_REMOVING = 8,     // free kick: run-up and kick
    GOAL = 9,               // goal scored: celebration
    CELEBRATING = 10,       // everybody rests
    REPLAY = 11,            // nothing happens
    THROW_BAND = 12,        // throw-in: set up
    THROW_BAND_AIMING = 13, // throw-in: taker waits
    THROW_BAND_REMOVING = 14,
    THROW_BAND_REMOVED = 15,
    CORNER = 16, // ball over a goal line: corner or goal kick decided, corner set up
    CORNER_AIMING = 17,
    CORNER_REMOVING = 18,
    CORNER_REMOVING_2 = 19,
    CORNER_REMOVED = 20, // corner or free kick done
    THROW_GATE = 21,     // goal kick: set up
    THROW_GATE_RUN = 22,
    THROW_GATE_REMOVING = 23,
};

inline constexpr int kInGameStateCount = 24;

// The state's name as written in the code ("KICK_OFF0", "PLAYING", ...); "?" outside the range.
const char* InGameStateName(InGameState s);

// True for the free-kick, throw-in, corner and goal-kick states (FAULT .. THROW_GATE_REMOVING,
// without GOAL, CELEBRATING and REPLAY).
bool IsRestartState(InGameState s);
// THROW_BAND to THROW_BAND_REMOVED.
bool IsThrowInState(InGameState s);

} // namespace soccer
