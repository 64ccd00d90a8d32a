#pragma once
// Stacks bricks by itself through the pointer: it taps the field when the sliding brick is about
// to line up with the top of the tower, give or take an aim error drawn from the seeded random
// source that grows with the height, so its towers end as a player's do.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::homelaybricks {

class HomeLayBricksBoard;

class HomeLayBricksAutoplayer : public eng::Component {
public:
    eng::Ref<HomeLayBricksBoard> board;
    eng::Ref<MiniGame> game;
    float aimError = 0.35f; // units at the start, growing by a tenth per brick

    void Update() override;

private:
    PointerHand m_hand;
    int m_aimedAt = -1; // the tower height the current aim is for
    float m_offset = 0.f;
};

} // namespace minigames::homelaybricks
