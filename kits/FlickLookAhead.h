#pragma once
// The computer side's match planner: every candidate shot is played out on a scratch copy of the
// board (FlickBoardSim), and the board it leaves is judged by the other side's best direct replies,
// played out the same way. It prefers a goal that goes in even with its aim error, then a board
// where no reply of the other side scores, with the ball as far up the board as it can get it.
#include "kits/FlickShotPlanner.h"

namespace kits {

struct FlickLookAheadSettings {
    FlickPlannerSettings shots; // the candidates: aim points, fan, powers, full impulse
    float rivalImpulse = 27.f;  // N s of the other side's full launch
    float aimError = 1.f;       // degrees either way the launch may turn (its strength's error)
    int repliesChecked = 8;     // best boards whose replies are played out
    int repliesPerRival = 4;    // replies tried for each of the other side's units
};

FlickShot PlanShotAhead(const FlickBoardView& view, const FlickLookAheadSettings& settings);

} // namespace kits
