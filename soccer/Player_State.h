/*
 * Pure data for the player code: two enumerations with explicit 32-bit values, so a stored number
 * keeps its meaning when an enumerator is inserted.
 */
#pragma once
// The states and roles of an outfield player (SoccerPlayerController::state, ::playerType).
#include <cstdint>

namespace soccer {

enum class Player_State : std::int32_t {
    KICK_OFF = 0,
    RESTING = 1,
    GO_ORIGIN = 2,
    CHANGE_DIRECTION = 3,
    WALKING = 4,
    KickOFFWALKING = 5,
    CONTROLLING = 6,
    PASSING = 7,
    SHOOTING = 8,
    CELEBRATING = 9,
    MOVE_AUTOMATIC = 10,
    ONE_STEP_BACK = 11,
    STOLE_BALL = 12,
    OPONENT_ATTACK = 13,
    PICK_BALL = 14,
    TACKLE = 15,
    SURROUND = 16,
    STOLE_BALL_TRAINING = 17,
    THROW_BAND = 18,
    THROW_CORNER = 19,
};

// Independent of Player_State: equal numbers in the two enumerations are unrelated.
enum class TypePlayer : std::int32_t {
    DEFENDER = 0,
    MIDDLER = 1,
    ATTACKER = 2,
};

} // namespace soccer
