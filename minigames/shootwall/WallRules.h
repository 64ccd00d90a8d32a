#pragma once
// The wall-kicking rules, free of any scene. Footballs are kicked from a spot kKickDistance
// metres in front of a wall; a drag on the screen sets the kick: its sideways part the aim, its
// length the power (a longer drag kicks harder and higher). Round targets hang on the wall and
// slide from side to side, a little on the first level and further, faster (and, on the last
// levels, smaller) after; a wind pushes the ball sideways. A round is ten balls; hitting enough
// targets in a round moves on to the next level, missing too many ends the game; clearing the
// last level wins it.
#include <vector>

#include "engine_interface/core/Math.h"

namespace minigames::shootwall {

inline constexpr float kKickDistance = 12.f; // metres from the spot to the wall's face
inline constexpr float kBallRadius = 0.11f;  // metres
inline constexpr float kWallHalfWidth = 5.f; // metres
inline constexpr float kWallHeight = 4.5f;   // metres
inline constexpr float kGravity = 9.81f;     // metres per second squared, downwards
inline constexpr int kBallsPerRound = 10;
inline constexpr int kHitsToAdvance = 4;
inline constexpr int kLevels = 5;

// The kick a drag gives: `drag` in reference pixels, x to the right and y up the screen.
// Nothing (a zero velocity) for a drag shorter than kMinDrag or pointing back down.
inline constexpr float kMinDrag = 30.f;
inline constexpr float kFullDrag = 320.f; // reference pixels for a full-power kick
eng::Vector3 KickVelocity(eng::Vector2 drag);

// Where a ball kicked from `spot` with `velocity` meets the wall's plane (x across, y up), with
// no drag and `wind` pushing it sideways (metres per second squared, + to the right), and when
// (seconds); false when it falls short or flies away from the wall.
bool PredictWallHit(const eng::Vector3& spot, const eng::Vector3& velocity, eng::Vector2& hit, float& seconds,
                    float wind = 0.f);
// The wind of a round: a sideways push from the first level on, stronger level by level, its
// side and strength drawn from `draw` (0..1) and `side` (either way).
float RoundWind(int level, float draw, bool right);

struct Target {
    eng::Vector2 home{0.f}; // metres on the wall: x across from the middle, y up from the ground
    float radius = 0.5f;    // metres
    int points = 10;
    float swing = 0.f;  // metres either side of home it slides
    float period = 4.f; // seconds for a full slide there and back
    float phase = 0.f;  // 0..1 of the period at time 0
    eng::Vector2 At(float seconds) const;
};

// The targets of a level (1-based): sliding a little on the first, further and faster after.
std::vector<Target> LevelTargets(int level);

// The target a ball meeting the wall at `hit` strikes at `seconds`, or -1. The ball counts when
// its centre is within the target's radius plus half the ball.
int TargetHit(const std::vector<Target>& targets, eng::Vector2 hit, float seconds);

} // namespace minigames::shootwall
