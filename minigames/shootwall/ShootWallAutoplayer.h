#pragma once
// Kicks by itself through the pointer: for the target worth most it searches the drags whose
// predicted flight meets the wall where that target will be, adds a small aim error drawn from
// the seeded random source, and drags that way from below the wall. It writes no game state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::shootwall {

class ShootWallGame;

class ShootWallAutoplayer : public eng::Component {
public:
    eng::Ref<ShootWallGame> wall;
    eng::Ref<MiniGame> game;
    float aimError = 10.f; // reference pixels either way
    int pauseFrames = 30;

    void Update() override;

private:
    PointerHand m_hand;
    int m_target = 0;
};

} // namespace minigames::shootwall
