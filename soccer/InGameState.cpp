/*
 * Gives match states their text names and sorts them into groups by numeric value. The functions
 * keep no state, but all of them rely on the enum's order: the name table is indexed by it and the
 * groups are ranges of it, so renumbering a state affects both.
 */
#include "soccer/InGameState.h"

#include <array>
#include <cstddef>

namespace soccer {

// Entry i must name the state with value i. Too few names would still compile and leave null
// pointers at the end. The returned text is static, so callers need not free it.
const char* InGameStateName(InGameState s) {
    static constexpr std::array<const char*, kInGameStateCount> kNames{"KICK_OFF0",
                                                                       "KICK_OFF",
                                                                       "KICK_OFF2",
                                                                       "PLAYING",
                                                                       "MetaEnded",
                                                                       "PINALTIE",
                                                                       "FAULT",
                                                                       "FAULT_AIMING",
                                                                       "FAULT_REMOVING",
                                                                       "GOAL",
                                                                       "CELEBRATING",
                                                                       "REPLAY",
                                                                       "THROW_BAND",
                                                                       "THROW_BAND_AIMING",
                                                                       "THROW_BAND_REMOVING",
                                                                       "THROW_BAND_REMOVED",
                                                                       "CORNER",
                                                                       "CORNER_AIMING",
                                                                       "CORNER_REMOVING",
                                                                       "CORNER_REMOVING_2",
                                                                       "CORNER_REMOVED",
                                                                       "THROW_GATE",
                                                                       "THROW_GATE_RUN",
                                                                       "THROW_GATE_REMOVING"};
    int i = static_cast<int>(s);
    // The bounds test comes before the indexing: 23 gives the last name, while -1 and 24 give "?".
    return i >= 0 && i < kInGameStateCount ? kNames[static_cast<std::size_t>(i)] : "?";
}

bool IsThrowInState(InGameState s) {
    // Both ends count, so values 12 to 15 pass. The flow's Update relies on this to leave
    // CanNotifyBand alone during a throw-in.
    return s >= InGameState::THROW_BAND && s <= InGameState::THROW_BAND_REMOVED;
}

bool IsRestartState(InGameState s) {
    // Two ranges are needed because values 9 to 11 lie between the restarts. FAULT_AIMING (7)
    // passes the first, CORNER (16) the second, and CELEBRATING (10) neither. PINALTIE (5) falls
    // just below the first range and has its own case in RunState.
    int i = static_cast<int>(s);
    bool freeKick =
        i >= static_cast<int>(InGameState::FAULT) && i <= static_cast<int>(InGameState::FAULT_REMOVING);
    bool later = i >= static_cast<int>(InGameState::THROW_BAND) &&
                 i <= static_cast<int>(InGameState::THROW_GATE_REMOVING);
    return freeKick || later;
}

} // namespace soccer
