#pragma once
// The shoot-out's kick and dive rules. Both sides kick from the ball spot at the goal at positive x;
// a kick sends the ball straight along its aim (the kicker's pull for a person, a chosen spot of
// the goal for the computer) with a small aim error, so where the ball goes is where the player
// pointed, give or take. The keeper on the keeper spot dives across the goal: the computer's
// keeper picks a side and a reach at the kick (by strength), a person's keeper dives where a swipe
// on it points.
#include "engine_interface/core/Math.h"

namespace kits::penalty {

inline constexpr float kDiveReach = 2.2f; // metres the keeper's centre may dive either way
inline constexpr float kNearDive = 0.6f;  // the short dive's reach
inline constexpr float kSwipeDiveSeconds = 0.3f;

// Ball speed (m/s) of a kick from the launch impulse (N s) it was pulled with.
float KickSpeed(float impulse);
// Where a ball from `from` heading along `dir` crosses the line x = `lineX`; false when it heads
// away from the line.
bool CrossingY(eng::Vector2 from, eng::Vector2 dir, float lineX, float& y);
// `dir` turned by `degrees` in the board's plane.
eng::Vector2 Turned(eng::Vector2 dir, float degrees);

// The computer keeper's dive for a kick whose ball passes the keeper's line at `passY`, from
// `keeperY`: with its strength's chance it reads the kick and dives to where the ball passes (as
// far as its reach), else it guesses one of a side's near or far dives or stays. Draws from the
// engine's seeded random numbers.
struct Dive {
    float targetY = 0.f;
    float delay = 0.f;   // seconds of reaction before it moves
    float seconds = 0.f; // the dive's length
};
Dive ChooseDive(int strength, float keeperY, float passY);
// The keeper's place along its line after `t` seconds of a dive from `fromY` (eased, then held).
float DiveY(const Dive& dive, float fromY, float t);

// The computer kicker: an aim offset across the mouth (metres from the middle, either side) and the
// aim error and ball speed by strength.
float KickerAimOffset(int strength);
float KickerAimError(int strength); // degrees, either way
float KickerSpeed(int strength);
// A person's aim error (degrees, either way) by the team's aim figure.
float PersonAimError(float aimFigure);

} // namespace kits::penalty
