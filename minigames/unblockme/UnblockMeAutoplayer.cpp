/*
 * Plays one drag at a time, and only when the hand is idle and no block is being dragged. The tray
 * is solved afresh before each drag, so no plan is kept that could go stale.
 */
#include "minigames/unblockme/UnblockMeAutoplayer.h"

#include "minigames/unblockme/UnblockMeBoard.h"

namespace minigames::unblockme {

using namespace eng;

void UnblockMeAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game) return;
    if (game->finished()) {
        if (game->againButton) m_hand.Tap(ScreenCentre(*game->againButton->GetComponent<RectTransform>()));
        m_hand.Wait(pauseFrames);
        return;
    }
    if (board->dragging()) return;
    // The first move of a shortest solution from where the tray stands now.
    auto solution = Solve(board->puzzle());
    if (!solution || solution->path.empty()) return;
    const Move m = solution->path.front();
    const Block& b = board->puzzle().blocks()[m.block];
    Vector2 from = board->CellCentre(static_cast<float>(b.row), static_cast<float>(b.col));
    float cell = board->CellPixels();
    // Rows count downward but screen y grows upward, hence the minus. A delta of 2 down ends two
    // cell sizes lower.
    Vector2 to = from + (b.horizontal ? Vector2(m.delta * cell, 0.f) : Vector2(0.f, -m.delta * cell));
    m_hand.Drag(from, to, 8);
    m_hand.Wait(pauseFrames);
}

} // namespace minigames::unblockme
