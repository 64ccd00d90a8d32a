#pragma once
// Runs the maze by itself through swipes: a breadth-first search from the runner's tile to the
// nearest dot (or a frightened chaser close by), keeping clear of the tiles around the chasers
// that can catch it; with no safe way it steps to the open neighbour farthest from them. When the
// way it wants differs from the one asked for, it swipes. It reads the game and writes nothing.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"
#include "minigames/pzcman/ChaseGame.h"

namespace minigames::pzcman {

class PzcmanBoard;

// The way the autoplayer would go from where the game stands (for the component and its tests).
Dir PlanWay(const ChaseGame& game, int dangerTiles);

class PzcmanAutoplayer : public eng::Component {
public:
    eng::Ref<PzcmanBoard> board;
    eng::Ref<MiniGame> game;
    int dangerTiles = 2; // tiles around a chaser it treats as closed

    void Update() override;

private:
    PointerHand m_hand;
};

} // namespace minigames::pzcman
