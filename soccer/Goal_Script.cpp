/*
 * Turns the ball's contact with the goal volume into a score and a pending goal kick, and bends
 * the net around the ball. Entry leads to ReportGoal, which writes into the match flow; that
 * object's own Update acts on it later. Each stay step leads to BulgeNet, which needs the rest
 * shape and mesh copy made in Start.
 */
#include "soccer/Goal_Script.h"

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Collider.h"
#include "engine_interface/render/Mesh.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

using eng::Vector3;

void Goal_Script::Start() {
    sphere.Reset(eng::FindObjectOfType<SoccerBallController>());
    if (!red) return;
    // The net is drawn from a mesh of its own, so the bulge moves this goal's net only.
    if (const eng::Mesh* shown = red->DrawnMesh()) {
        arrayOriginalVertices = shown->vertices();
        m_net = std::make_shared<eng::Mesh>(*shown);
        m_net->MarkDynamic();
        red->mesh = m_net;
        m_moved = arrayOriginalVertices;
    }
}

InGameState_Script* Goal_Script::Flow() const {
    // The scene reference wins; the camera lookup runs on each call without one, and a null result
    // makes ReportGoal do nothing.
    if (ingame) return ingame.Get();
    eng::GameObject* cam = eng::FindWithTag("MainCamera");
    return cam ? cam->GetComponent<InGameState_Script>() : nullptr;
}

void Goal_Script::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    ReportGoal();
}

void Goal_Script::ReportGoal() {
    InGameState_Script* flow = Flow();
    if (!flow) return;
    // After the final whistle the match is over: a ball rolling in then changes nothing (it would
    // raise the result already shown and start play again).
    if (flow->state == InGameState::MetaEnded) return;
    if (sphere) sphere->owner = nullptr;
    flow->throw_goal = point_throw_gate;
    flow->goalKeeper = goalKeeper;
    if (goalKeeper) {
        if (auto* k = goalKeeper->GetComponent<GoalKeeper_Script>()) k->state = GoalKeeper_State::THROW_GATE;
        if (auto* a = goalKeeper->GetComponent<eng::Animator>()) a->CrossFade("Idle", 0.6f);
    }
    // Read before the state is overwritten below. A second report during GOAL finds this false, so
    // scores, statistics and kick-off side stay put.
    const bool counted = flow->state != InGameState::GOAL;
    if (counted && goalKeeper && flow->lastTouched.Get() == goalKeeper.Get())
        if (auto* stats = flow->GetComponent<MatchStats>()) ++stats->keeperOwnGoals;
    // The tag names the conceding keeper, so the point goes to the opposite side.
    if (counted && goalKeeper && goalKeeper->CompareTag("GoalKeeper_Oponent")) {
        flow->score_eq1 += 1;
        if (flow->onGoal) flow->onGoal(Side::Human);
        flow->updateScore();
        flow->teamToKickOff = "OponentTeam";
    } else if (counted && goalKeeper && goalKeeper->CompareTag("GoalKeeper")) {
        flow->score_eq2 += 1;
        if (flow->onGoal) flow->onGoal(Side::Computer);
        flow->updateScore();
        flow->teamToKickOff = "PlayerTeam1";
    }
    // The flow's Update counts this down and returns until it drops below zero, so the GOAL
    // handler first runs about two seconds later.
    flow->timeToChangeState = 2.f;
    flow->state = InGameState::GOAL;
}

void Goal_Script::OnTriggerStay(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    BulgeNet(other.transform().position());
}

void Goal_Script::BulgeNet(const Vector3& ballWorld) {
    if (!red || !m_net || arrayOriginalVertices.empty()) return;
    const eng::Transform& net = red->transform();
    const Vector3 p = net.InverseTransformPoint(ballWorld);
    const std::vector<Vector3>& normals = m_net->normals();
    bool any = false;
    for (size_t i = 0; i < arrayOriginalVertices.size(); ++i) {
        const Vector3& o = arrayOriginalVertices[i];
        const float e = eng::Distance(ballWorld, net.TransformPoint(o));
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0.f);
        if (e < kReach && eng::Dot(p - o, n) > 0.f) {
            // The pull starts from the rest vertex, so steps never accumulate. With an unscaled
            // net, a ball 1 m away moves it 1 / 1.1 = 0.91 m, and one 0.1 m away moves it 0.05 /
            // 0.1 = 0.5 of the gap. The added 0.1 also prevents division by zero.
            m_moved[i] = o + (p - o) / (e + 0.1f);
            any = true;
            if (sphere) sphere->SetLinearDamping(kNetDamping);
        } else {
            m_moved[i] = o;
        }
    }
    // A net at rest stays as it is; the mesh is only rewritten when something moved or moves back.
    if (!any && m_netAtRest) return;
    m_netAtRest = !any;
    m_net->SetVertices(m_moved);
}

} // namespace soccer
