#pragma once
// Plays the light side by itself through the pointer: it picks a move with a shallow search and
// a little seeded noise (a fair club player: the hard computer has the better of it, the easy one
// not), taps the piece and then the square it ends on. It reads the board and never writes game
// state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::checkers {

class CheckersBoard;

class CheckersAutoplayer : public eng::Component {
public:
    eng::Ref<CheckersBoard> board;
    eng::Ref<MiniGame> game;
    int searchDepth = 4;
    int noise = 10;
    int pauseFrames = 20;

    void Update() override;

private:
    PointerHand m_hand;
    int m_playedAt = -1; // the ply it last moved at
    int m_waited = 0;    // frames since, while the board still waits for it
};

} // namespace minigames::checkers
