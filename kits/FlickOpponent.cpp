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
    // Easy misses often enough for a first match to be won.
    static constexpr float kError[3] = {16.f, 1.f, 0.3f};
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
        // A first opponent: few tries, one middling power, no thought for the reply.
        p.targetsPerUnit = 2;
        p.fanDirections = 4;
        p.powers = {0.75f};
        p.lookAhead = false;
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
        // Its keeper dives at the other side's kicks.
        m_flow->onPenaltyKick.push_back([self](const std::string& tag, eng::Vector2 dir, float) {
            if (self && tag != "Opponent") self->DiveFor(dir);
        });
    } else {
        m_flow->restartSides.push_back([self] {
            if (self) self->Place(0.6f);
        });
        Place(1.f);
    }
}

void FlickOpponent::OnApplicationQuit() {
    eng::Engine::Current().report()["strength"] = std::to_string(strength);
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
    if (!myTurn || m_shotThisTurn) {
        flow.kickIn = 0.f;
        return;
    }
    m_thought += eng::Time::deltaTime();
    // A penalty kick is announced, so the player on the keeper has time to get a finger ready.
    const float wait = penaltyMode ? std::max(thinkSeconds, readySeconds) : thinkSeconds;
    flow.kickIn = penaltyMode ? std::max(0.f, wait - m_thought) : 0.f;
    if (m_thought < wait) return;
    flow.kickIn = 0.f;
    Shoot();
}

eng::GameObject* FlickOpponent::PenaltyUnit(bool kicker) const {
    for (auto& u : m_units) {
        if (!u) continue;
        const bool onKickSpot = eng::Distance(u->transform().position(), FlickGameController::kKickSpot) <=
                                eng::Distance(u->transform().position(), FlickGameController::kKeeperSpot);
        if (onKickSpot == kicker) return u.Get();
    }
    return nullptr;
}

void FlickOpponent::DiveFor(eng::Vector2 dir) {
    eng::GameObject* keeper = PenaltyUnit(false);
    if (!keeper || !m_flow->ball) return;
    const eng::Vector3 b = m_flow->ball->transform().position();
    const float keeperY = keeper->transform().position().y;
    float passY = keeperY;
    if (!penalty::CrossingY({b.x, b.y}, dir, keeper->transform().position().x, passY)) passY = keeperY;
    m_flow->KeeperDive(*keeper, penalty::ChooseDive(strength, keeperY, passY));
}

void FlickOpponent::Kick() {
    ++decisions;
    m_shotThisTurn = true;
    const eng::Vector3 b = m_flow->ball->transform().position();
    const eng::Vector2 target(board::kGoalLineX, board::kCentreY + penalty::KickerAimOffset(strength));
    const float err = penalty::KickerAimError(strength);
    const eng::Vector2 dir =
        penalty::Turned(eng::Normalized(target - eng::Vector2(b.x, b.y)), eng::Random::Range(-err, err));
    lastShot = FlickShot{};
    lastShot.dir = dir;
    lastShot.goal = true;
    if (!m_flow->PenaltyKick("Opponent", dir, penalty::KickerSpeed(strength))) return;
    // The kicker follows through a little behind the ball.
    if (eng::GameObject* kicker = PenaltyUnit(true))
        if (auto* rb = kicker->GetComponent<eng::Rigidbody>())
            rb->AddForce(eng::Vector3(dir.x, dir.y, 0.f) * 6.f, eng::ForceMode::Impulse);
    eng::Log("computer shot at goal");
}

void FlickOpponent::Shoot() {
    if (!m_flow || !m_flow->ball) return;
    if (penaltyMode) {
        Kick();
        return;
    }
    FlickBoardView view;
    view.attack = -1;
    const eng::Vector3 b = m_flow->ball->transform().position();
    view.ball = {b.x, b.y};
    std::vector<eng::GameObject*> shooters;
    for (auto& u : m_units) {
        if (!u) continue;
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
    FlickLookAheadSettings ahead;
    ahead.shots = settings;
    ahead.rivalImpulse = 27.f * rivalPowerFactor;
    ahead.aimError = AimError(strength);
    ahead.repliesChecked = RepliesChecked(strength);
    const FlickShot shot = PlanShotAhead(view, ahead);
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
    if (shot.goal) ++m_flow->otherShots;
    StartCoroutine(m_flow->postShot("Opponent"));
}

} // namespace kits
