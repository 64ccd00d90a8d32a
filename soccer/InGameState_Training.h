#pragma once
// The training pitch's match flow: the human side's players against the computer keeper, with a
// reduced set of restarts. It is the match flow (players, ball and pitch volumes talk to it as
// they do in a match) with these differences:
// - it keeps the keepers and the state the scene gives it, and the human side always kicks off;
// - its frame gate is the scene value: with timeToChangeState below 0 the state handlers run on
//   every frame (nothing here changes it; a pause a goal volume writes runs out as in a match),
//   with 0 or more (the creation default) the flow stays idle;
// - the kick-off hands the ball to the receiver at once; only the computer keeper is sent home;
// - goals and celebrations rest only the human side; throw-ins and goal kicks are the match's;
// - there are no free kicks or corners: a ball over the human side's goal line (a corner in a
//   match) is a goal kick instead, so play always goes on;
// - with nobody at the keys play still goes on (there is no computer side to take the ball): a
//   human player who holds the ball without moving for kIdlePassSeconds passes it on (as PASS
//   does), and a loose ball that lies still as long is rolled to the nearest human player;
// - its sanity check only brings the ball back to the centre spot and lets the training camera
//   pick the player to follow; there is no mini-map and no score display.
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Ref.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"

namespace soccer {

class InGameState_Training : public InGameState_Script {
public:
    eng::Ref<Camera_Script> cam_script; // scene: the training camera (its replacement pick)

    static constexpr float kIdlePassSeconds = 5.f;

    void Start() override;
    void Update() override;

    // Brings back a ball outside the playable volume to the centre spot (state unchanged).
    void checkEveryThingOK();

private:
    void RunTrainingState();
    void RunTrainingKickOff();
    void RunTrainingKickOff2();
    void RunTrainingGoal();
    void RestHumanSide();

    void PassOnWhenIdle();

    bool m_runs = false;         // the scene gave a negative timeToChangeState
    float m_heldStill = 0.f;     // the still time at the last nudge (a nudge every kIdlePassSeconds)
    eng::LogOnChange m_stateLog; // "state : ..." is told once per state, not on every check
};

} // namespace soccer
