#include "minigames/checkers/CheckersAutoplayer.h"

#include "engine_interface/core/Random.h"
#include "minigames/checkers/CheckersBoard.h"

namespace minigames::checkers {

void CheckersAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game || game->finished()) return;
    if (board->board().toMove() != Side::Light) return;
    // Taps that did not make the move (they cannot, but a stuck player helps nobody) are tried again.
    if (board->plies() == m_playedAt && ++m_waited < 90) return;
    m_waited = 0;
    SearchResult r = Search(
        board->board(),
        {.maxDepth = searchDepth, .nodeBudget = 20000, .noise = noise, .seed = eng::Random::NextU32()});
    if (r.move.from < 0) return;
    m_playedAt = board->plies();
    m_hand.Wait(pauseFrames);
    m_hand.Tap(board->SquareCentre(r.move.from));
    m_hand.Wait(pauseFrames / 2);
    m_hand.Tap(board->SquareCentre(r.move.to()));
}

} // namespace minigames::checkers
