/*
 * Starts a throw-in when the ball enters the volume. Start finds the ball and the match flow;
 * BodyEntered first sends a stray player home, then hands the flow a state, a timer and the
 * crossing point.
 */
#include "soccer/Band_Script.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Collider.h"
#include "soccer/Corner_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

void Band_Script::Start() {
    sphere.Reset(eng::FindObjectOfType<SoccerBallController>());
    m_flow.Reset(MainCameraFlow());
}

void Band_Script::OnTriggerEnter(eng::Collider& other) {
    BodyEntered(other.gameObject());
}

void Band_Script::BodyEntered(eng::GameObject& body) {
    if (!m_flow) return;
    InGameState_Script& flow = *m_flow;
    SendStrayHome(body, flow, sphere.Get());
    // CanNotifyBand is lowered below, so a ball bouncing in again changes nothing until the flag
    // is raised.
    if (!body.CompareTag("Ball") || flow.state != InGameState::PLAYING || !flow.CanNotifyBand || !sphere)
        return;
    sphere->owner = nullptr;
    flow.timeToChangeState = 2.f;
    flow.state = InGameState::THROW_BAND;
    flow.positionBand = sphere->transform().position();
    flow.CanNotifyBand = false;
}

} // namespace soccer
