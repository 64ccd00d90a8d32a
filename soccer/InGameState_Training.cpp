#include "soccer/InGameState_Training.h"

#include <algorithm>
#include <cstdio>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "soccer/MatchStats.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;

void InGameState_Training::Start() {
    ballPrefab.Reset(eng::FindWithTag("Ball"));
    keeper_oponent.Reset(eng::FindWithTag("GoalKeeper_Oponent"));
    teamToKickOff = "OponentTeam"; // the kick-off itself is always the human side's (see below)
    // Latched once: later on, a timeToChangeState of 0 or more means a pause in a running flow and
    // could not be told from a flow meant to stay idle.
    m_runs = timeToChangeState < 0.f;
    // The timer does not depend on m_runs, so the ball is checked in an idle flow too.
    InvokeRepeating(&InGameState_Training::checkEveryThingOK, 15.f, 3.f);
    m_stats.Reset(eng::FindObjectOfType<MatchStats>());
}

void InGameState_Training::Update() {
    if (m_stats) m_stats->ObserveState(state);
    if (state != InGameState::PLAYING && !IsThrowInState(state)) CanNotifyBand = true;
    if (!m_runs) return; // the scene left the flow idle
    // A pause written by another component (a goal's two seconds) runs out as in a match; the
    // flow itself never sets one.
    if (timeToChangeState >= 0.f) {
        timeToChangeState -= eng::Time::deltaTime();
        if (timeToChangeState >= 0.f) return;
    }
    RunTrainingState();
    PassOnWhenIdle();
    if (m_stats) m_stats->ObserveState(state);
}

void InGameState_Training::PassOnWhenIdle() {
    SoccerBallController* ball = sphere.Get();
    // Still as the match statistics count it (their last look, at the end of the last frame).
    if (!ball || !m_stats || state != InGameState::PLAYING) {
        m_heldStill = 0.f;
        return;
    }
    const float still = m_stats->stillSeconds();
    if (still < m_heldStill) m_heldStill = 0.f; // it moved since the last nudge
    if (still - m_heldStill < kIdlePassSeconds) return;
    m_heldStill = still;
    const eng::Vector3 at = ball->transform().position();
    GameObject* holder = ball->owner.Get();
    if (holder && SideOfTag(holder->tag) == Side::Human && PlayerOf(holder)) {
        lastTouched = ball->owner; // the holder passes (the kick-off hands the ball over untouched)
        ball->PassButtonClicked();
        return;
    }
    if (holder) return; // a keeper holds it: its own throw comes
    // A loose ball nobody goes for: it is rolled to the nearest player of the human side.
    GameObject* nearest = SearchPlayerNearBall(players);
    if (!nearest) return;
    eng::Vector3 to = nearest->transform().position() - at;
    to.y = 0.f;
    const float d = eng::Magnitude(to);
    if (d < 1e-3f) return;
    ball->SetVelocity(to / d * std::clamp(d * 0.9f, 4.f, 16.f) + eng::Vector3(0.f, 1.f, 0.f));
}

void InGameState_Training::RunTrainingState() {
    switch (state) {
    case InGameState::KICK_OFF0:
        RunKickOff0(); // the computer side has no outfield players here: only the human line
        break;
    case InGameState::KICK_OFF:
        RunTrainingKickOff();
        break;
    case InGameState::KICK_OFF2:
        RunTrainingKickOff2();
        break;
    case InGameState::GOAL:
        RunTrainingGoal();
        break;
    case InGameState::CELEBRATING:
        RestHumanSide();
        break;
    case InGameState::THROW_BAND:
    case InGameState::THROW_BAND_AIMING:
    case InGameState::THROW_BAND_REMOVING:
    case InGameState::THROW_BAND_REMOVED:
        if (state == InGameState::THROW_BAND)
            for (auto& member : players)
                if (SoccerPlayerController* p = PlayerOf(member)) p->state = Player_State::GO_ORIGIN;
        RunThrowIn();
        break;
    case InGameState::THROW_GATE:
    case InGameState::THROW_GATE_RUN:
    case InGameState::THROW_GATE_REMOVING:
        RunGoalKick();
        break;
    case InGameState::CORNER:
        // Nobody takes corners on the training pitch: the keeper of the end the ball left by
        // (the goal-line volume named it and its goal-kick spot) kicks it out from its own end.
        if (!goalKeeper || !throw_goal) {
            goalKeeper = keeper_oponent;
            throw_goal.Reset(eng::Find("ThrowGate_Oponent"));
        }
        state = InGameState::THROW_GATE;
        break;
    default:
        break; // open play, the free kick and corner states, the end: nothing to do
    }
}

void InGameState_Training::RunTrainingKickOff() {
    if (!sphere) return;
    sphere->owner = nullptr;
    if (players.size() < 2 || !players[0] || !players[1] || !KICK_OFFInitialPositionRotation1 ||
        !KICK_OFFInitialPositionRotation2 || !center)
        return;
    SoccerPlayerController* kicker = PlayerOf(players[0]);
    SoccerPlayerController* receiver = PlayerOf(players[1]);
    if (!kicker || !receiver) return;
    auto& t1 = KICK_OFFInitialPositionRotation1->transform();
    auto& t2 = KICK_OFFInitialPositionRotation2->transform();
    players[0]->transform().SetPositionAndRotation(t1.position(), t1.rotation());
    players[1]->transform().SetPositionAndRotation(t2.position(), t2.rotation());
    sphere->lastCandidatePlayer = players[0];
    kicker->bestCandidatePlayer = players[1];
    kicker->state = Player_State::KICK_OFF;
    receiver->state = Player_State::RESTING;
    if (kicker->animator) kicker->animator->Play("pass");
    SetKeeperState(keeper_oponent.Get(), GoalKeeper_State::GO_ORIGIN);
    sphere->PlaceAt(center->transform().position());
    sphere->SetLinearDamping(SoccerBallController::kPlayDamping);
    state = InGameState::KICK_OFF2;
}

void InGameState_Training::RunTrainingKickOff2() {
    if (!sphere || players.size() < 2 || !players[1]) return;
    sphere->owner = players[1];
    Invoke(&InGameState_Script::kickoffPlyers, 1.f);
}

void InGameState_Training::RestHumanSide() {
    for (auto& member : players)
        if (SoccerPlayerController* p = PlayerOf(member)) p->state = Player_State::RESTING;
}

void InGameState_Training::RunTrainingGoal() {
    RestHumanSide();
    CelebrateThenGoalKick();
}

void InGameState_Training::checkEveryThingOK() {
    if (!sphere) return;
    namespace bounds = pitch;
    auto recentre = [&] {
        if (center) sphere->PlaceAt(center->transform().position());
    };
    auto replace = [&] {
        if (cam_script) cam_script->callForReplacement();
    };
    eng::Vector3 p = sphere->transform().position();
    if (p.y < bounds::kMinHeight || p.y > bounds::kMaxHeight) {
        recentre();
        replace();
    }
    p = sphere->transform().position();
    if (p.z < bounds::kMinZ || p.z > bounds::kMaxZ) {
        replace();
        recentre();
    }
    p = sphere->transform().position();
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", static_cast<double>(p.x));
    m_stateLog.Log(InGameStateName(state), std::string("state : ") + InGameStateName(state) + " | " + x);
    if (p.x > bounds::kMaxX || p.x < bounds::kMinX) {
        replace();
        recentre();
    }
}

} // namespace soccer
