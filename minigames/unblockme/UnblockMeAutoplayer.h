#pragma once
// Plays the puzzle by itself through the pointer a player uses: it solves the tray it sees with
// the breadth-first solver, drags each block of the solution in turn, and taps the end panel's
// button to go on to the next level. It reads the board and never writes game state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::unblockme {

class UnblockMeBoard;

class UnblockMeAutoplayer : public eng::Component {
public:
    eng::Ref<UnblockMeBoard> board;
    eng::Ref<MiniGame> game;
    int pauseFrames = 12; // frames between two drags, so a watcher can follow

    void Update() override;

private:
    PointerHand m_hand;
};

} // namespace minigames::unblockme
