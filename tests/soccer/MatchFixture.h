#pragma once
// A small match for the soccer tests: the main camera with the match flow and its markers, the
// ball, and whichever outfield players a test asks for, each with the animation states the
// match code starts. Everything is wired as the match scene wires it; a test then moves pieces
// and states by hand.
#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "tests/support/SceneFixture.h"

namespace soccer_test {

struct PlayerSpec {
    std::string name;  // "playerTeam_7", "OponentPlayer_3": the shirt number follows "_"
    bool human = true; // tag "PlayerTeam1", else "OponentTeam"
    soccer::TypePlayer role = soccer::TypePlayer::DEFENDER;
    eng::Vector3 position{0.f};
};

struct MiniMatch {
    eng::GameObject* camera = nullptr;
    soccer::InGameState_Script* flow = nullptr;
    soccer::SoccerBallController* ball = nullptr;
    std::vector<soccer::SoccerPlayerController*> humans;
    std::vector<soccer::SoccerPlayerController*> cpus;
    eng::GameObject* marker = nullptr; // "PlayerSelected"
};

// `physics`: the ball gets its body and collider, the players kinematic bodies.
MiniMatch BuildMiniMatch(testing_support::SceneFixture& f, const std::vector<PlayerSpec>& specs,
                         bool physics = false);

// Lets the flow run its state machine from the next frame on (past the start-up gate) in `s`.
void Enter(MiniMatch& m, soccer::InGameState s);

} // namespace soccer_test
