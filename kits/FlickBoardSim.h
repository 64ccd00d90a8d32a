#pragma once
// A scratch copy of the flick board's physics for looking ahead: the pieces as flat discs on the
// felt, the walls, the goal pockets and the corner chamfers, stepped like the board (the felt's
// speed loss, then contacts found where the pieces stand, then the move) at the board's physics
// rate. It is tuned to what the board does at game speeds, not to what the materials say (see the
// restitution values below), and a test holds it to the real board. It touches nothing in the
// scene, so the computer side can try a shot as often as it likes.
#include <vector>

#include "engine_interface/core/Math.h"

namespace kits {

struct SimDisc {
    eng::Vector2 pos{0.f};
    eng::Vector2 vel{0.f};
    float radius = 0.8f;
    float mass = 2.f;
    float felt = 6.6f; // m/s^2 of speed lost to the felt
};

struct SimOutcome {
    int goal = 0;         // +1: the ball came to lie wholly in the goal at positive x; -1 at negative x
    int steps = 0;        // physics steps run
    bool settled = false; // everything came to rest (or a goal ended it)
};

class FlickBoardSim {
public:
    static constexpr float kStep = 0.02f; // the board's physics step
    // Bounce of a piece on a piece, and of a piece on a wall, as the board's physics turns out
    // at game speeds (a fast piece sinks into another within a step and loses most of its bounce),
    // and the share of an overlap undone each step.
    float pieceRestitution = 0.f;
    float wallRestitution = 0.f;
    float overlapRecovery = 0.8f;

    // discs[ball] is the ball; the goal is judged on it.
    std::vector<SimDisc> discs;
    int ball = 0;

    // One physics step. Returns +1 or -1 when the ball lies wholly in a goal after it.
    int Step();
    // Steps until a goal, or everything is at rest, or `maxSteps`.
    SimOutcome Run(int maxSteps = 300);
    bool AtRest() const;

private:
    void Walls(SimDisc& d) const;
};

// Whether a disc of `radius` centred at `p` lies wholly inside the goal pocket at the `side` end.
bool InGoal(eng::Vector2 p, float radius, int side);

} // namespace kits
