#include "soccer/Corner_Script.h"

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/physics/Collider.h"
#include "soccer/InGameState_Script.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;

InGameState_Script* MainCameraFlow() {
    GameObject* cam = eng::FindWithTag("MainCamera");
    return cam ? cam->GetComponent<InGameState_Script>() : nullptr;
}

void SendStrayHome(GameObject& body, const InGameState_Script& flow, const SoccerBallController* ball) {
    if (!body.CompareTag("PlayerTeam1") && !body.CompareTag("OponentTeam")) return;
    // Without a ball to ask, a player counts as not carrying it and is sent home as well.
    if (flow.state != InGameState::PLAYING || (ball && ball->IsOwner(&body))) return;
    if (SoccerPlayerController* p = PlayerOf(&body)) {
        p->state = Player_State::GO_ORIGIN;
        p->timeToBeSelectable = 0.5f;
    }
}

void Corner_Script::Start() {
    sphere.Reset(eng::FindObjectOfType<SoccerBallController>());
    inGame.Reset(MainCameraFlow());
}

void Corner_Script::OnTriggerEnter(eng::Collider& other) {
    BodyEntered(other.gameObject());
}

void Corner_Script::BodyEntered(GameObject& body) {
    if (!inGame) return;
    InGameState_Script& flow = *inGame;
    const std::string& name = body.name;
    if (name == "Cube" || name.find("Trigger_") != std::string::npos ||
        name.find("ik_") != std::string::npos || body.tag.find("GoalKeeper") != std::string::npos ||
        flow.state == InGameState::GOAL)
        return;
    SendStrayHome(body, flow, sphere.Get());
    if (name.find("OponentPlayer") != std::string::npos || name.find("playerTeam") != std::string::npos)
        return;
    if (!body.CompareTag("Ball") || flow.state != InGameState::PLAYING || !sphere) return;
    const eng::Vector3 ball = sphere->transform().position();
    // In the goal mouth under the bar only the goal volume counts it; over the bar it is out.
    if (std::fabs(ball.x) <= kGoalMouthHalfWidth && ball.y < pitch::kGround + pitch::kGoalHeight) return;

    sphere->owner = nullptr;
    flow.timeToChangeState = 2.f;
    flow.areaCorner = area;
    flow.throw_goal = point_throw_gate;
    flow.goalKeeper = goalKeeper;
    flow.cornerTrigger = &gameObject();
    eng::Log("cornerSource:" + name);
    const float down = downPosition ? eng::Distance(downPosition->transform().position(), ball) : 1e30f;
    const float up = upPosition ? eng::Distance(upPosition->transform().position(), ball) : 1e30f;
    flow.cornerSource = up < down ? upPosition : downPosition;
    flow.state = InGameState::CORNER;
}

} // namespace soccer
