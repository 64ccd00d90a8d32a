#include "flick_soccer/FlickAutoplayer.h"

#include <cmath>
#include <limits>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "kits/FlickBoard.h"
#include "kits/FlickGameController.h"

namespace flick {

using eng::Vector3;

namespace {

eng::Vector2 Screen(const Vector3& world) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return eng::Vector2(0.f);
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace

void FlickAutoplayer::Start() {
    m_flow.Reset(kits::FlickGameController::Find());
}

bool FlickAutoplayer::Plan(Vector3& unitCentre, Vector3& helperAt) {
    if (!m_flow || !m_flow->ball) return false;
    const bool second = m_flow->gameMode == 1 && m_flow->opponentsTurn;
    const char* tag = second ? "Player_2" : "Player";
    const float attack = second ? -1.f : 1.f;
    const Vector3 ball = m_flow->ball->transform().position();
    if (m_flow->penaltyMode) {
        // The shoot-out: the kicker pulls straight away from a spot near a post, either side.
        eng::GameObject* kicker = eng::FindWithTag(tag);
        if (!kicker) return false;
        const float side = eng::Random::Range(0, 2) == 0 ? -1.f : 1.f;
        const Vector3 target(kits::board::kGoalLineX, kits::board::kCentreY + side * aimOffsetY, ball.z);
        unitCentre = kicker->transform().position();
        helperAt = unitCentre - eng::Normalized(target - ball) * dragLength;
        helperAt.z = 0.f;
        return true;
    }
    const Vector3 goal(attack * kits::board::kGoalLineX, kits::board::kCentreY + aimOffsetY, ball.z);
    const Vector3 towardGoal = eng::Normalized(goal - ball);
    eng::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (eng::GameObject* u : eng::FindGameObjectsWithTag(tag)) {
        const Vector3 p = u->transform().position();
        // Units behind the ball (on the side away from the goal) come first.
        const float behind = (ball.x - p.x) * attack > 0.f ? 0.f : 100.f;
        const float score = behind + eng::Distance(p, ball);
        if (score < bestScore) {
            bestScore = score;
            best = u;
        }
    }
    if (!best) return false;
    unitCentre = best->transform().position();
    const eng::Vector2 c = kits::board::StrikeContact({ball.x, ball.y}, {towardGoal.x, towardGoal.y});
    const Vector3 contact(c.x, c.y, ball.z);
    const Vector3 launch = eng::Normalized(contact - unitCentre);
    if (eng::Magnitude(launch) < 0.5f) return false;
    helperAt = unitCentre - launch * dragLength;
    helperAt.z = 0.f; // the pointer lies on the board, 10 in front of the camera
    return true;
}

bool FlickAutoplayer::PlanSwipe(Vector3& keeperCentre, Vector3& releaseAt) {
    eng::GameObject* keeper = eng::FindWithTag("Player");
    if (!keeper || !m_flow->ball) return false;
    auto* rb = m_flow->ball->GetComponent<eng::Rigidbody>();
    if (!rb) return false;
    keeperCentre = keeper->transform().position();
    const Vector3 b = m_flow->ball->transform().position(), v = rb->velocity();
    float passY = keeperCentre.y;
    if (!kits::penalty::CrossingY({b.x, b.y}, {v.x, v.y}, keeperCentre.x, passY)) return false;
    releaseAt = {keeperCentre.x, passY + eng::Random::Range(-keeperError, keeperError), 0.f};
    return true;
}

void FlickAutoplayer::Update() {
    if (!m_flow) return;
    eng::InputState& input = eng::Engine::Current().input();
    const kits::FlickGameController& flow = *m_flow;
    if (m_turnSeen != flow.turns) {
        m_turnSeen = flow.turns;
        m_waited = 0.f;
        if (m_phase == Phase::Released) m_phase = Phase::Waiting;
    }
    const bool humanTurn = flow.playersTurn || (flow.gameMode == 1 && flow.opponentsTurn);
    const bool canAct = humanTurn && flow.canShoot && !flow.gameFinished && !flow.shotPending &&
                        !flow.restarting && !flow.goalHappened && !eng::Time::paused();
    // The shoot-out against the computer: once its kick is on the way, swipe the keeper towards
    // where the ball heads, after a moment's reaction and with a guess's error.
    const bool keeping = flow.penaltyMode && flow.gameMode == 0 && flow.opponentsTurn && flow.shotPending &&
                         !flow.keeperDived() && !flow.goalHappened && !eng::Time::paused();
    if (m_phase == Phase::Waiting && keeping) {
        m_waited += eng::Time::deltaTime();
        if (m_waited < keeperReaction || !PlanSwipe(m_unit, m_helper)) return;
        input.PointerMove(Screen(m_unit));
        input.PointerButton(0, true);
        m_phase = Phase::Dragging;
        m_frame = 0;
        return;
    }
    switch (m_phase) {
    case Phase::Waiting:
        if (!canAct) return;
        m_waited += eng::Time::deltaTime();
        if (m_waited < thinkSeconds || !Plan(m_unit, m_helper)) return;
        input.PointerMove(Screen(m_unit));
        input.PointerButton(0, true);
        m_phase = Phase::Dragging;
        m_frame = 0;
        return;
    case Phase::Dragging: {
        ++m_frame;
        const float t = eng::Clamp01(static_cast<float>(m_frame) / static_cast<float>(dragFrames));
        Vector3 from = m_unit;
        from.z = 0.f;
        input.PointerMove(Screen(eng::Lerp(from, m_helper, t)));
        if (m_frame > dragFrames + 1) {
            input.PointerButton(0, false);
            m_phase = Phase::Released;
            ++m_launches;
        }
        return;
    }
    case Phase::Released:
        return;
    }
}

} // namespace flick
