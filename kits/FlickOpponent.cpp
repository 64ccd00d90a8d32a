#include "kits/FlickOpponent.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "kits/FlickBoard.h"
#include "kits/FlickFormations.h"
#include "kits/FlickGameController.h"

namespace kits {

float FlickOpponent::AimError(int s) {
    // A small error at the launch grows several times over at the strike (the line of centres turns).
    static constexpr float kError[3] = {2.5f, 1.f, 0.3f};
    return kError[std::clamp(s, 0, 2)];
}

int FlickOpponent::RepliesChecked(int s) {
    static constexpr int kChecked[3] = {2, 8, 14};
    return kChecked[std::clamp(s, 0, 2)];
}

FlickPlannerSettings FlickOpponent::Settings(int s) {
    FlickPlannerSettings p;
    switch (std::clamp(s, 0, 2)) {
    case 0:
        p.targetsPerUnit = 2;
        p.fanDirections = 6;
        p.powers = {1.f};
        break;
    case 1:
        p.targetsPerUnit = 5;
        p.powers = {0.7f, 1.f};
        break;
    default:
        p.targetsPerUnit = 9;
        p.fanDirections = 24;
        p.powers = {0.55f, 0.75f, 1.f};
        break;
    }
    return p;
}

void FlickOpponent::Start() {
    m_flow.Reset(FlickGameController::Find());
    for (eng::GameObject* o : eng::FindGameObjectsWithTag("Opponent"))
        m_units.emplace_back(o);
    if (!m_flow) return;
    eng::Ref<FlickOpponent> self(this);
    if (penaltyMode) {
        m_flow->placePenaltySides.push_back([self] {
            if (self && self->m_flow)
                self->StartCoroutine(SpotGlide(self->m_units, 1.f, self->m_flow->PenaltySpot(false)));
        });
        StartCoroutine(SpotGlide(m_units, 1.f, m_flow->PenaltySpot(false)));
    } else {
        m_flow->restartSides.push_back([self] {
            if (self) self->Place(0.6f);
        });
        Place(1.f);
    }
}

void FlickOpponent::Place(float speed) {
    StartCoroutine(FormationGlide(m_units, speed, formation, -1, nullptr));
}

void FlickOpponent::Update() {
    if (!m_flow) return;
    FlickGameController& flow = *m_flow;
    if (m_turnSeen != flow.turns) {
        m_turnSeen = flow.turns;
        m_shotThisTurn = false;
        m_thought = 0.f;
    }
    const bool myTurn = flow.gameMode == 0 && flow.opponentsTurn && !flow.gameFinished && !flow.shotPending &&
                        !flow.restarting && !flow.goalHappened;
    if (!myTurn || m_shotThisTurn) return;
    m_thought += eng::Time::deltaTime();
    if (m_thought < thinkSeconds) return;
    Shoot();
}

void FlickOpponent::Shoot() {
    if (!m_flow || !m_flow->ball) return;
    FlickBoardView view;
    view.attack = penaltyMode ? 1 : -1; // in the shoot-out both sides kick at the goal at positive x
    const eng::Vector3 b = m_flow->ball->transform().position();
    view.ball = {b.x, b.y};
    std::vector<eng::GameObject*> shooters;
    for (auto& u : m_units) {
        if (!u) continue;
        // In the shoot-out only the kicker on the kick spot shoots; the other keeps goal.
        if (penaltyMode && eng::Distance(u->transform().position(), FlickGameController::kKickSpot) > 1.5f) {
            view.others.push_back(
                {{u->transform().position().x, u->transform().position().y}, board::kUnitRadius});
            continue;
        }
        shooters.push_back(u.Get());
        view.shooters.push_back(
            {{u->transform().position().x, u->transform().position().y}, board::kUnitRadius});
    }
    for (const char* tag : {"Player", "Player_2"})
        for (eng::GameObject* o : eng::FindGameObjectsWithTag(tag))
            view.others.push_back(
                {{o->transform().position().x, o->transform().position().y}, board::kUnitRadius});
    if (view.shooters.empty()) return;

    FlickPlannerSettings settings = Settings(strength);
    settings.fullImpulse = 27.f * powerFactor;
    FlickShot shot;
    if (penaltyMode) {
        // One kick each in the shoot-out: no reply to weigh, and the aimed shot past the keeper counts.
        settings.lookAhead = settings.plainStrike = false;
        shot = PlanShot(view, settings);
    } else {
        FlickLookAheadSettings ahead;
        ahead.shots = settings;
        ahead.rivalImpulse = 27.f * rivalPowerFactor;
        ahead.aimError = AimError(strength);
        ahead.repliesChecked = RepliesChecked(strength);
        shot = PlanShotAhead(view, ahead);
    }
    ++decisions;
    lastShot = shot;
    m_shotThisTurn = true;
    if (shot.unit < 0) return;

    const float err = AimError(strength);
    const eng::Vector3 dir = eng::AngleAxis(eng::Random::Range(-err, err), eng::vec::forward) *
                             eng::Vector3(shot.dir.x, shot.dir.y, 0.f);
    eng::GameObject& unit = *shooters[static_cast<size_t>(shot.unit)];
    if (auto* rb = unit.GetComponent<eng::Rigidbody>())
        rb->AddForce(dir * shot.impulse, eng::ForceMode::Impulse);
    eng::Log(std::string("computer shot") + (shot.goal ? " at goal" : ""));
    StartCoroutine(m_flow->postShot("Opponent"));
}

} // namespace kits
