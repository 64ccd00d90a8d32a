#pragma once
// Plays the slots by itself through the pointer: it taps Spin whenever the reels stand, and
// taps "Cash out" after a number of spins. It reads the machine and never writes game state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::slotmachine {

class SlotMachineBoard;

class SlotMachineAutoplayer : public eng::Component {
public:
    eng::Ref<SlotMachineBoard> board;
    eng::Ref<MiniGame> game;
    int spinsBeforeCashOut = 40;
    int pauseFrames = 30; // frames between a stop and the next tap

    void Update() override;

private:
    PointerHand m_hand;
};

} // namespace minigames::slotmachine
