#pragma once
// A dive volume in front of a goal: the ball entering it sends the keeper into the dive named by
// this volume's object ("Trigger_Up_Left", "Trigger_Down_Left", "Trigger_Up_Right",
// "Trigger_Down_Right"; any other name does nothing).
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "soccer/GoalKeeper_State.h"

namespace soccer {

class GoalKeeper_Script;

class GoalKeeperJump : public eng::Component {
public:
    eng::Ref<GoalKeeper_Script> goalKeeper; // scene: the keeper this volume commands

    void OnTriggerEnter(eng::Collider& other) override;
    // The dive for a volume name, or false when the name is none of the four.
    static bool DiveFor(const std::string& volumeName, GoalKeeper_State& dive);
};

} // namespace soccer
