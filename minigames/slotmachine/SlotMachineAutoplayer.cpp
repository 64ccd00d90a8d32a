/*
 * Waits until the hand is idle and the reels stand, then taps the centre of the spin button, or of
 * the cash-out button once enough spins are made, and pauses.
 */
#include "minigames/slotmachine/SlotMachineAutoplayer.h"

#include "minigames/slotmachine/SlotMachineBoard.h"

namespace minigames::slotmachine {

using namespace eng;

void SlotMachineAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game || game->finished() || board->spinning()) return;
    const Ref<Button>& button =
        board->spins() >= spinsBeforeCashOut ? board->cashOutButton : board->spinButton;
    if (!button) return;
    m_hand.Tap(ScreenCentre(*button->GetComponent<RectTransform>()));
    m_hand.Wait(pauseFrames);
}

} // namespace minigames::slotmachine
