#include "soccer/InGameState_Script.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/render/Camera.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

bool PlaysForHumanSide(const GameObject* obj) {
    return obj && (obj->CompareTag("PlayerTeam1") || obj->CompareTag("GoalKeeper"));
}
bool PlaysForComputerSide(const GameObject* obj) {
    return obj && (obj->CompareTag("OponentTeam") || obj->CompareTag("GoalKeeper_Oponent"));
}

SoccerPlayerController* PlayerOf(GameObject* obj) {
    return obj ? obj->GetComponent<SoccerPlayerController>() : nullptr;
}
SoccerPlayerController* PlayerOf(const Ref<GameObject>& obj) {
    return PlayerOf(obj.Get());
}

void InGameState_Script::Awake() {
    players = eng::FindRefsWithTag("PlayerTeam1");
    oponents = eng::FindRefsWithTag("OponentTeam");
}

void InGameState_Script::Start() {
    keeper.Reset(eng::FindWithTag("GoalKeeper"));
    keeper_oponent.Reset(eng::FindWithTag("GoalKeeper_Oponent"));
    ballPrefab.Reset(eng::FindWithTag("Ball"));
    goalKeeper = keeper;
    teamToKickOff = "OponentTeam";
    state = InGameState::KICK_OFF0;
    InvokeRepeating(&InGameState_Script::checkEveryThingOK, 15.f, 3.f);
    m_stats.Reset(eng::FindObjectOfType<MatchStats>());
}

const std::vector<Ref<GameObject>>& InGameState_Script::SideOf(const std::string& tag) const {
    return tag == "PlayerTeam1" ? players : oponents;
}

// The frame gate: after any trigger set the timer, nothing happens until it runs out; then the
// current state's handler runs on every frame.
void InGameState_Script::Update() {
    if (m_stats) m_stats->ObserveState(state);
    updateMiniMap(); // every frame, from where the players are
    // Outside open play and the throw-in itself no throw-in is pending: one cut short by a whistle
    // (half time, full time), a goal or the sanity check lets the touch line report again.
    if (state != InGameState::PLAYING && !IsThrowInState(state)) CanNotifyBand = true;
    timeToChangeState -= eng::Time::deltaTime();
    if (timeToChangeState >= 0.f) return;
    RunState();
    if (m_stats) m_stats->ObserveState(state);
}

void InGameState_Script::RunState() {
    switch (state) {
    case InGameState::KICK_OFF0:
        RunKickOff0();
        break;
    case InGameState::KICK_OFF:
        RunKickOff();
        break;
    case InGameState::KICK_OFF2:
        RunKickOff2();
        break;
    case InGameState::MetaEnded:
        RunMetaEnded();
        break;
    case InGameState::PINALTIE:
        RunPinaltie();
        break;
    case InGameState::GOAL:
        RunGoal();
        break;
    case InGameState::CELEBRATING:
        RunCelebrating();
        break;
    case InGameState::PLAYING:
    case InGameState::REPLAY:
        break;
    default:
        if (IsRestartState(state)) RunRestart();
        break;
    }
}

void InGameState_Script::LineUp() {
    if (!KICK_OFF0_P1 || !KICK_OFF0_P2) return;
    const eng::Quaternion facing = KICK_OFF0_P1->transform().rotation();
    // Member i of a line stands i metres along -x from its marker; the offset runs in `distance`.
    auto line = [&](const std::vector<Ref<GameObject>>& side, const Vector3& head) {
        distance = 0.f;
        for (auto& member : side) {
            if (SoccerPlayerController* p = PlayerOf(member)) {
                p->state = Player_State::KickOFFWALKING;
                member->transform().SetPositionAndRotation(head + Vector3(-distance, 0.f, 0.f), facing);
            }
            distance += 1.f;
        }
    };
    line(players, KICK_OFF0_P1->transform().position());
    line(oponents, KICK_OFF0_P2->transform().position());
}

void InGameState_Script::RunKickOff0() {
    if (!KICK_OFF0Started) {
        if (!KICK_OFF0_P1 || !KICK_OFF0_P2) return;
        LineUp();
        KICK_OFF0Started = true;
        return;
    }
    if (holdWalkOut) {
        LineUp();
        return;
    }
    if (players.empty() || !players[0] || !sphere) return;
    distanceBall = eng::Distance(players[0]->transform().position(), sphere->transform().position());
    if (distanceBall < 3.f) state = InGameState::KICK_OFF;
}

void InGameState_Script::RunKickOff() {
    if (!sphere) return;
    sphere->owner = nullptr;
    if (trainingMode) teamToKickOff = "PlayerTeam1";
    const bool humanKicks = teamToKickOff == "PlayerTeam1";
    const auto& k = humanKicks ? players : oponents;
    // Everything the kick-off needs, checked before anything moves: a missing piece leaves the
    // state as it is, and the set-up is tried again next frame.
    if (k.size() < 2 || !k[0] || !k[1] || !KICK_OFFInitialPositionRotation1 ||
        !KICK_OFFInitialPositionRotation2 || !center)
        return;
    SoccerPlayerController* kicker = PlayerOf(k[0]);
    SoccerPlayerController* receiver = PlayerOf(k[1]);
    if (!kicker || !receiver) return;
    const auto& otherSide = humanKicks ? oponents : players;
    if (!(humanKicks && trainingMode) && (otherSide.empty() || !otherSide[0])) return;

    auto& t1 = KICK_OFFInitialPositionRotation1->transform();
    auto& t2 = KICK_OFFInitialPositionRotation2->transform();
    k[0]->transform().SetPositionAndRotation(t1.position(), t1.rotation());
    k[1]->transform().SetPositionAndRotation(t2.position(), t2.rotation());
    sphere->lastCandidatePlayer = k[0];
    humanKickOffTaken = false;
    humanRestartWaited = 0.f;
    if (!humanKicks || !trainingMode) {
        sphere->candidatePlayer = otherSide[0];
        lastTouched = otherSide[0];
    }
    kicker->bestCandidatePlayer = k[1];
    kicker->state = Player_State::KICK_OFF;
    receiver->state = Player_State::RESTING;
    if (kicker->animator) kicker->animator->Play("pass");
    SetKeeperState(nullptr, GoalKeeper_State::GO_ORIGIN);
    sphere->PlaceAt(center->transform().position());
    sphere->SetLinearDamping(SoccerBallController::kPlayDamping);
    sphere->owner = nullptr;
    state = InGameState::KICK_OFF2;
}

void InGameState_Script::RunKickOff2() {
    const auto& k = teamToKickOff == "PlayerTeam1" ? players : oponents;
    if (!sphere || k.size() < 2 || !k[0] || !k[1]) return;
    SoccerPlayerController* kicker = PlayerOf(k[0]);
    if (!kicker || !kicker->animator) return;
    if (HumanKickOffWaits()) {
        // The person's kicker stands over the ball until PASS, or plays it after the same wait
        // as the person's other restarts (the prompt says so).
        kicker->animator->speed = 0.f;
        if (!TakerGoes(*this, true, false)) return;
        humanKickOffTaken = true;
        kicker->animator->speed = 1.f;
    }
    if (kicker->animator->GetCurrentAnimatorStateInfo().normalizedTime >= 0.9f) sphere->owner = k[1];
    // Scheduled on every frame of the kick-off: the first run opens play, and the ones already
    // scheduled keep everybody on their formation spot for about a second more.
    Invoke(&InGameState_Script::kickoffPlyers, 1.f);
}

void InGameState_Script::kickoffPlyers() {
    // The runs scheduled on the kick-off's last frames arrive up to a second into open play; a
    // restart reported meanwhile (throw-in, corner, foul, goal) owns the state and the players.
    if (state != InGameState::KICK_OFF2 && state != InGameState::PLAYING) return;
    auto home = [](const std::vector<Ref<GameObject>>& side) {
        for (auto& member : side)
            if (SoccerPlayerController* p = PlayerOf(member)) {
                p->state = Player_State::MOVE_AUTOMATIC;
                member->transform().SetPosition(p->initialPosition);
            }
    };
    home(players);
    home(oponents);
    state = InGameState::PLAYING;
}

void InGameState_Script::RunMetaEnded() {
    LineUp();
}

void InGameState_Script::RunPinaltie() {
    PutPlayersInCornerArea(oponents, TypePlayer::DEFENDER);
    PutPlayersInCornerArea(players, TypePlayer::ATTACKER);
}

void InGameState_Script::ForBoth(Player_State s) {
    for (auto* side : {&players, &oponents})
        for (auto& member : *side)
            if (SoccerPlayerController* p = PlayerOf(member)) p->state = s;
}

void InGameState_Script::RunGoal() {
    for (auto& member : players)
        if (SoccerPlayerController* p = PlayerOf(member)) p->state = Player_State::RESTING;
    for (auto& member : oponents)
        if (SoccerPlayerController* p = PlayerOf(member)) p->state = Player_State::GO_ORIGIN;
    SetKeeperState(nullptr, GoalKeeper_State::RESTING);
    CelebrateThenGoalKick();
}

void InGameState_Script::CelebrateThenGoalKick() {
    if (!sphere) return;
    sphere->owner = nullptr;
    if (SoccerPlayerController* scorer = PlayerOf(sphere->lastCandidatePlayer))
        scorer->state = Player_State::CELEBRATING;
    timeToKickOff -= eng::Time::deltaTime();
    if (timeToKickOff < 0.f) {
        timeToKickOff = 5.f;
        // Play restarts with a goal kick of `goalKeeper` from `throw_goal`, not with a kick-off.
        state = InGameState::THROW_GATE;
    }
}

void InGameState_Script::RunCelebrating() {
    ForBoth(Player_State::RESTING);
}

void InGameState_Script::updateScore() {
    if (score_eq1_t) score_eq1_t->text = std::to_string(score_eq1);
    if (score_eq2_t) score_eq2_t->text = std::to_string(score_eq2);
}

void InGameState_Script::BallKickAudio() {
    if (audioBallKick) audioBallKick->Play();
}

} // namespace soccer
