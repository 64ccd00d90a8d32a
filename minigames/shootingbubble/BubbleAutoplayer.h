#pragma once
// Shoots bubbles by itself through the pointer: it tries a fan of aims, follows each flight with
// the grid's own trace, and takes the one that pops and drops the most (or, failing that, lands
// its bubble beside one of its colour), then presses on the field along that aim and lets go.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::shootingbubble {

class BubbleBoard;

class BubbleAutoplayer : public eng::Component {
public:
    eng::Ref<BubbleBoard> board;
    eng::Ref<MiniGame> game;
    int pauseFrames = 20;

    void Update() override;

private:
    PointerHand m_hand;
};

} // namespace minigames::shootingbubble
