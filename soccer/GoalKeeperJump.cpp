/*
 * Turns the ball's entry into a dive order: the volume's own name is mapped by DiveFor, and the
 * keeper it is bound to gets the result through Dive.
 */
#include "soccer/GoalKeeperJump.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/physics/Collider.h"
#include "soccer/GoalKeeper_Script.h"

namespace soccer {

// The match is exact, and dive is written only when the result is true, so callers must test the
// result before using it.
bool GoalKeeperJump::DiveFor(const std::string& volumeName, GoalKeeper_State& dive) {
    if (volumeName == "Trigger_Up_Left")
        dive = GoalKeeper_State::JUMP_LEFT;
    else if (volumeName == "Trigger_Down_Left")
        dive = GoalKeeper_State::JUMP_LEFT_FLAT;
    else if (volumeName == "Trigger_Up_Right")
        dive = GoalKeeper_State::JUMP_RIGHT;
    else if (volumeName == "Trigger_Down_Right")
        dive = GoalKeeper_State::JUMP_RIGHT_FLAT;
    else
        return false;
    return true;
}

void GoalKeeperJump::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    eng::Log("Ball");
    GoalKeeper_State dive{};
    if (!DiveFor(gameObject().name, dive)) return;
    const bool left = dive == GoalKeeper_State::JUMP_LEFT || dive == GoalKeeper_State::JUMP_LEFT_FLAT;
    // The high dive to the right is not announced.
    if (dive != GoalKeeper_State::JUMP_RIGHT) eng::Log(left ? "Left" : "Right");
    // Checked after the logging, so a volume without a keeper still logs.
    if (!goalKeeper) return;
    goalKeeper->Dive(dive);
}

} // namespace soccer
