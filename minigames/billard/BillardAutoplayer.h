#pragma once
// Plays the player's side by itself through the pointer: the same geometry the computer uses
// picks a pot (or a safety), and it presses on the table behind the cue ball and pulls back as far
// as the shot's speed needs, with a small seeded error, then lets go; with the ball in hand it
// first drags the cue ball to where the easiest pot is. It writes no game state.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Pointer.h"

namespace minigames::billard {

class BillardGame;

class BillardAutoplayer : public eng::Component {
public:
    eng::Ref<BillardGame> table;
    eng::Ref<MiniGame> game;
    int pauseFrames = 30;
    float aimError = 0.8f; // degrees, about either way

    void Update() override;

private:
    PointerHand m_hand;
};

} // namespace minigames::billard
