#pragma once
// The flick-soccer board, named once: a felt table in the x-y plane (z is depth, the camera looks
// along +z from z = -10), goals at both ends of the x axis. The side that defends the goal at
// negative x is the first side ("Player"); the other side defends the goal at positive x.
#include <cmath>

#include "engine_interface/core/Math.h"

namespace kits::board {

inline constexpr float kHalfLength = 17.f;   // metres from the centre spot to each goal line (x)
inline constexpr float kCentreY = -0.75f;    // the board's middle line in y (formations are laid on it)
inline constexpr float kHalfWidth = 8.5f;    // metres from the middle line to each side wall (y)
inline constexpr float kGoalHalfMouth = 3.f; // half the goal mouth (y)
inline constexpr float kGoalDepth = 1.8f;    // metres the net reaches behind the goal line
inline constexpr float kWallThickness = 2.f; // thick enough that nothing tunnels at full speed
inline constexpr float kPieceDepth = -0.5f;  // depth of the units, ball and drag helpers
inline constexpr float kCameraDepth = -10.f; // the camera's depth: the board lies 10 in front of it

inline constexpr float kUnitRadius = 0.8f;
inline constexpr float kUnitMass = 2.f; // kg: a full-power launch (about 34 N s) starts at about 17 m/s
inline constexpr float kBallRadius = 0.45f;
inline constexpr float kBallMass = 0.45f; // kg
// Felt friction: a sliding piece loses this much speed per second (Coulomb friction times the
// board's pull), so it comes to rest in a finite time like a puck. A full launch slides about
// v^2 / (2 a) = 22 metres, two thirds of the board.
inline constexpr float kUnitFelt = 6.6f; // m/s^2
inline constexpr float kBallFelt = 2.5f; // m/s^2
// Restitution of each collider; two touching colliders bounce with the product of theirs.
inline constexpr float kPieceBounce = 0.9f;
inline constexpr float kWallBounce = 0.7f;
// What the physics step makes of those at game speeds (a launched unit sinks into the ball within
// one step and the solver takes much of the bounce out), measured on the board: the shot planner
// predicts with these.
inline constexpr float kPieceOnPiece = 0.15f; // unit striking the ball
inline constexpr float kBallOnWall = kPieceBounce * kWallBounce;

inline constexpr float kGoalLineX = kHalfLength;
inline float MouthBottom() {
    return kCentreY - kGoalHalfMouth;
}
inline float MouthTop() {
    return kCentreY + kGoalHalfMouth;
}

// The board's raised rim: within kRimWidth of a wall face the felt slopes up, so a slow ball
// there is pushed back towards the open board (harder than the felt holds it, so it never comes
// to rest against a wall); a fast one runs over it. The goal mouths have no rim.
inline constexpr float kRimWidth = 1.6f;
inline constexpr float kRimPush = 3.f;     // m/s^2
inline constexpr float kRimMaxSpeed = 3.f; // m/s
inline eng::Vector2 RimPush(eng::Vector2 p, eng::Vector2 v) {
    eng::Vector2 a(0.f);
    if (v.x * v.x + v.y * v.y >= kRimMaxSpeed * kRimMaxSpeed) return a;
    const float dy = p.y - kCentreY;
    if (kHalfWidth - std::fabs(dy) < kRimWidth) a.y = dy > 0.f ? -kRimPush : kRimPush;
    if (std::fabs(dy) >= kGoalHalfMouth && kHalfLength - std::fabs(p.x) < kRimWidth)
        a.x = p.x > 0.f ? -kRimPush : kRimPush;
    return a;
}

// Where a unit must meet the ball to send it along `aim` (unit length): just behind it, or the
// ball's centre when a wall leaves no room behind it (then the unit goes straight at the ball).
inline eng::Vector2 StrikeContact(eng::Vector2 ball, eng::Vector2 aim) {
    const eng::Vector2 c = ball - aim * (kUnitRadius + kBallRadius);
    if (std::fabs(c.y - kCentreY) > kHalfWidth - kUnitRadius || std::fabs(c.x) > kHalfLength - kUnitRadius)
        return ball;
    return c;
}

// The goal a side attacks: +1 for the side defending negative x (it shoots at positive x).
inline eng::Vector3 GoalCentre(int attackDirection) {
    return {attackDirection * (kGoalLineX + kGoalDepth * 0.5f), kCentreY, kPieceDepth};
}

} // namespace kits::board
