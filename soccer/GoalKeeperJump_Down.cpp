/*
 * Orders a low dive when the ball enters, with the side taken from this object's tag rather than
 * its name.
 */
#include "soccer/GoalKeeperJump_Down.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Collider.h"
#include "soccer/GoalKeeper_Script.h"

namespace soccer {

// Both tags lead to flat dives; for another tag dive is left untouched and no order is given.
bool GoalKeeperJump_Down::DiveFor(const std::string& volumeTag, GoalKeeper_State& dive) {
    if (volumeTag == "GoalKeeper_Jump_Left")
        dive = GoalKeeper_State::JUMP_LEFT_FLAT;
    else if (volumeTag == "GoalKeeper_Jump_Right")
        dive = GoalKeeper_State::JUMP_RIGHT_FLAT;
    else
        return false;
    return true;
}

void GoalKeeperJump_Down::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ball") || !goalKeeper) return;
    GoalKeeper_State dive{};
    if (DiveFor(gameObject().tag, dive)) goalKeeper->Dive(dive);
}

} // namespace soccer
