/*
 * Plays one shot at a time: every aim in the fan is tried out on the current grid, and the best
 * one becomes a press on the field.
 */
#include "minigames/shootingbubble/BubbleAutoplayer.h"

#include <cmath>

#include "minigames/shootingbubble/BubbleBoard.h"

namespace minigames::shootingbubble {

using namespace eng;

void BubbleAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game || game->finished() || board->inFlight()) return;
    const BubbleGrid& grid = board->grid();
    const int colour = board->loadedColour();
    float bestScore = -1e9f;
    Vector2 bestDir{0.f, -1.f};
    for (float deg = 15.f; deg <= 165.f; deg += 2.5f) {
        Vector2 dir{std::cos(deg * kDeg2Rad), -std::sin(deg * kDeg2Rad)};
        auto path = grid.Trace(board->Launcher(), dir);
        Cell cell = grid.Settle(path.back());
        if (!cell.valid()) continue;
        // Placing on a copy leaves the board's own grid untouched.
        BubbleGrid trial = grid;
        Outcome o = trial.Place(cell, colour);
        // Three popped and two fallen at row 4 score 30 + 40 - 0.8 = 69.2.
        float score = 10.f * o.popped + 20.f * o.fell - 0.2f * cell.row;
        for (Cell n : grid.Neighbours(cell))
            score += grid.at(n) == colour ? 3.f : 0.f;
        if (o.lost) score -= 1000.f;
        if (score > bestScore) {
            bestScore = score;
            bestDir = dir;
        }
    }
    // The board aims at the pointer's position, so pressing and releasing on one point is enough.
    Vector2 at = board->ToScreen(board->Launcher() + bestDir * 5.f);
    m_hand.Drag(at, at, 2);
    m_hand.Wait(pauseFrames);
}

} // namespace minigames::shootingbubble
