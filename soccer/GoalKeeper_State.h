#pragma once
// The states of a goalkeeper. The match flow sends its keepers to RESTING, GO_ORIGIN and
// THROW_GATE; the keepers' own behaviour drives the rest.
#include <cstdint>

namespace soccer {

enum class GoalKeeper_State : std::int32_t {
    RESTING = 0,
    GO_ORIGIN = 1,
    WALKAROUND = 2,
    STOLE_BALL = 3,
    GET_BALL_DOWN = 4,
    UP_WITH_BALL = 5,
    PASS_HAND = 6,
    PASSING = 7,
    SHOOTING = 8,
    THROW_GATE = 9,
    JUMP_LEFT = 10,
    JUMP_RIGHT = 11,
    JUMP_LEFT_FLAT = 12,
    JUMP_RIGHT_FLAT = 13,
    CONTROLLING = 14,
    THROW_BALL = 15,
    CHANGE_DIRECTION = 16,
};

} // namespace soccer
