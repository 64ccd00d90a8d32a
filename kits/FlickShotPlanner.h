#pragma once
// Predicts flick shots on the board by geometry: a launched unit slides straight at the ball,
// pushes it along the line of centres, and the ball slides on until the felt stops it. Blockers
// are the other pieces, met when a path passes closer than the two radii. The computer opponent
// ranks its candidate shots with this; it touches nothing in the scene.
#include <vector>

#include "engine_interface/core/Math.h"

namespace kits {

struct FlickPiece {
    eng::Vector2 pos{0.f};
    float radius = 0.8f;
};

struct FlickShot {
    int unit = -1;         // index into the shooter list
    eng::Vector2 dir{0.f}; // launch direction, unit length
    float impulse = 0.f;   // N s
    float score = -1e9f;   // higher is better
    bool goal = false;     // predicted to end in the attacked goal
};

struct FlickBoardView {
    std::vector<FlickPiece> shooters; // the side's own units
    std::vector<FlickPiece> others;   // everything else but the ball
    eng::Vector2 ball{0.f};
    int attack = -1; // +1: the side shoots at the goal at positive x
};

struct FlickPlannerSettings {
    int targetsPerUnit = 5;               // aim points across the goal mouth
    int fanDirections = 12;               // other ball directions tried, evenly round the circle
    std::vector<float> powers{0.7f, 1.f}; // fractions of the full impulse tried
    float fullImpulse = 27.f;             // N s at full power
    bool directShots = true;              // also every unit straight through the ball's centre
    bool lookAhead = true;                // weigh the other side's best reply (off in the shoot-out)
    bool plainStrike = true;              // without a sure goal, strike through the ball at the goal
};

// Where the ball would end and whether it would go in, for a ball pushed at `ballSpeed` along `dir`.
struct BallOutcome {
    eng::Vector2 end{0.f};
    bool goal = false;    // wholly past the attacked goal line inside the mouth
    bool ownGoal = false; // into the side's own goal
};

BallOutcome PredictBall(const FlickBoardView& view, eng::Vector2 dir, float ballSpeed);
// The ball's speed after a unit arriving at `unitSpeed` along `unitDir` strikes it along `lineOfCentres`.
float StruckBallSpeed(float unitSpeed, eng::Vector2 unitDir, eng::Vector2 lineOfCentres);
// The way the ball leaves when a unit moving along `unitDir` strikes it along `lineOfCentres`.
eng::Vector2 StruckBallDirection(eng::Vector2 unitDir, eng::Vector2 lineOfCentres);
// Whether a piece of `radius` can slide from `a` to `b` without meeting any of `pieces` (skipping `skip`).
bool PathClear(eng::Vector2 a, eng::Vector2 b, float radius, const std::vector<FlickPiece>& pieces,
               int skip = -1);
// How surely the other side scores from a ball resting at `ball` (0 none .. 1 an open shot): every
// one of `rivals` tries a full-power strike at the goal it attacks (`-attack` of the view), with
// `blockers` in the way.
float ReplyThreat(eng::Vector2 ball, int attack, const std::vector<FlickPiece>& rivals,
                  const std::vector<FlickPiece>& blockers, float fullImpulse);
// The index of the piece nearest `to` (0 for an empty list).
size_t NearestPiece(const std::vector<FlickPiece>& pieces, eng::Vector2 to);
// The best shot of every candidate (always returns a shot when there is a shooter).
FlickShot PlanShot(const FlickBoardView& view, const FlickPlannerSettings& settings);

} // namespace kits
