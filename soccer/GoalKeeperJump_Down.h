#pragma once
// A low dive volume beside a keeper (a child of it): the ball entering it sends the keeper into
// the low dive named by this volume's tag ("GoalKeeper_Jump_Left", "GoalKeeper_Jump_Right").
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "soccer/GoalKeeper_State.h"

namespace soccer {

class GoalKeeper_Script;

class GoalKeeperJump_Down : public eng::Component {
public:
    eng::Ref<GoalKeeper_Script> goalKeeper; // scene: the keeper this volume commands

    void OnTriggerEnter(eng::Collider& other) override;
    static bool DiveFor(const std::string& volumeTag, GoalKeeper_State& dive);
};

} // namespace soccer
