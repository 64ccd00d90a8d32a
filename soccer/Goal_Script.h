#pragma once
// The volume inside a goal. The ball entering it is a goal: the score of the side that scored
// rises (once per goal; a report while the match is still celebrating only restarts the pause),
// the match set-up hears of it through the match flow's onGoal, the other side kicks off next, and
// the keeper of this goal takes the goal kick after the celebration. While the ball stays inside,
// the net (a dynamic mesh) reaches towards it.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/render/Renderer.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class Goal_Script : public eng::Component {
public:
    eng::Ref<SoccerBallController> sphere;           // found before the first frame
    eng::Ref<eng::GameObject> goalKeeper;            // scene: the keeper defending this goal
    eng::Ref<InGameState_Script> ingame;             // scene: the match flow (else the main camera's)
    eng::Ref<eng::MeshRenderer> red;                 // scene: the net, drawn from a dynamic mesh
    std::vector<eng::Vector3> arrayOriginalVertices; // the net's rest shape, net-local metres
    eng::Ref<eng::GameObject> point_throw_gate;      // scene: the goal-kick point in front of this goal

    static constexpr float kReach = 3.f;      // metres: net vertices nearer the ball than this move
    static constexpr float kNetDamping = 1.f; // the ball's drag while the net holds it

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;

    // A goal reported to the match flow (what the ball entering does, without the physics).
    void ReportGoal();
    // One step of the net reaching towards the ball at a world position.
    void BulgeNet(const eng::Vector3& ballWorld);

private:
    InGameState_Script* Flow() const;
    std::shared_ptr<eng::Mesh> m_net;  // the dynamic mesh `red` draws
    std::vector<eng::Vector3> m_moved; // scratch: this step's vertex positions
    bool m_netAtRest = true;           // no vertex is displaced (the mesh need not be rewritten)
};

} // namespace soccer
