/*
 * Copies the bot's outputs into the input each physics step, negating the brake, once both
 * references are set.
 */
#include "freeplay/PoliceDriver.h"

#include "driving/InputManager.h"
#include "kits/PoliceCar.h"

namespace freeplay {

void PoliceDriver::FixedUpdate() {
    if (!bot || !input) return;
    input->Horizontal = bot->steer;
    input->forward = bot->throttle;
    input->backward = -bot->brake;
}

} // namespace freeplay
