#pragma once
// A volume along a goal line, just behind it. The ball going in outside the goal mouth
// (|x| > 4.6 m) during open play is out over the goal line: the match flow is put into CORNER and
// then decides between a corner and a goal kick from this volume's tag ("Corner_Oponent" marks the
// computer side's goal line) and the last toucher. A player without the ball who runs in is sent home.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class Corner_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> downPosition, upPosition; // scene: the two corner-flag points of this line
    eng::Ref<eng::GameObject> area;                     // scene: the penalty area at this end (a box volume)
    eng::Ref<eng::GameObject> point_throw_gate;         // scene: this end's goal-kick point
    eng::Ref<eng::GameObject> goalKeeper;               // scene: the keeper of this end
    eng::Ref<SoccerBallController> sphere;              // found before the first frame
    eng::Ref<InGameState_Script> inGame; // the match flow on the main camera, found before the first frame

    static constexpr float kGoalMouthHalfWidth = 4.6f; // metres

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    // What a body entering does, by its object.
    void BodyEntered(eng::GameObject& body);
};

// A player of either side without the ball that ran out of the pitch during open play is sent
// home (and cannot be selected for 0.5 s). Shared by the goal-line and touch-line volumes.
void SendStrayHome(eng::GameObject& body, const InGameState_Script& flow, const SoccerBallController* ball);

// The match flow on the main camera, or null.
InGameState_Script* MainCameraFlow();

} // namespace soccer
