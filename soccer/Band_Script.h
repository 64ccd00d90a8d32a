#pragma once
// A volume along a touch line, just outside it. The ball going in during open play is a throw-in
// from where it crossed (reported once until the throw has been taken); a player without the ball
// who runs in is sent home.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class Band_Script : public eng::Component {
public:
    eng::Ref<SoccerBallController> sphere; // found before the first frame
    eng::Vector3 direction_throw{0.f};     // kept for the scene; the throw aims by its taker's facing

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void BodyEntered(eng::GameObject& body);

private:
    eng::Ref<InGameState_Script> m_flow;
};

} // namespace soccer
