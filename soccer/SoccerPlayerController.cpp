#include "soccer/SoccerPlayerController.h"

#include <charconv>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "soccer/InGameState_Script.h"
#include "soccer/LogText.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

namespace {

// The side an object plays for: outfield tags and keeper tags alike.
int SideIndex(const GameObject& obj) {
    if (obj.CompareTag("PlayerTeam1") || obj.CompareTag("GoalKeeper")) return 0;
    if (obj.CompareTag("OponentTeam") || obj.CompareTag("GoalKeeper_Oponent")) return 1;
    return -1;
}

} // namespace

int SoccerPlayerController::ParseShirtNumber(const std::string& name) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return 0;
    const size_t end = name.find('_', cut + 1);
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + (end == std::string::npos ? name.size() : end);
    int n = 0;
    auto r = std::from_chars(first, last, n);
    return (r.ec == std::errc() && r.ptr == last) ? n : 0;
}

void SoccerPlayerController::Start() {
    animator.Reset(GetComponent<eng::Animator>());
    if (!animator) animator.Reset(gameObject().GetComponentInChildren<eng::Animator>());
    players = eng::FindRefsWithTag("PlayerTeam1");
    oponents = eng::FindRefsWithTag("OponentTeam");
    // Home lies ahead of the starting spot: towards +z for the human side, -z for the computer's.
    const float along = IsHumanSide() ? initialDisplacement : -initialDisplacement;
    initialPosition = transform().position() + Vector3(0.f, 0.f, along);
    initialRotation = transform().rotation();
    if (headTransform) initialRotation = initialRotation * headTransform->transform().rotation();
    playerNumber = ParseShirtNumber(gameObject().name);
    InvokeRepeating(&SoccerPlayerController::SetPlayAudioBallKick, 2.f, 4.f);
    m_stats.Reset(eng::FindObjectOfType<MatchStats>());
}

void SoccerPlayerController::Update() {
    if (!sphere || !inGame) return;
    ClaimBallAtFeet();
    if (sphere->owner && !HoldsBall())
        BehaviorNotHavingBall();
    else if (MatchState() != InGameState::KICK_OFF0 && sphere->owner)
        BehaviorHavingBall();
    else
        BehaviorNotHavingBall();
}

// A loose ball at a player's feet is taken as if it had been touched. A ball at rest gives no
// contact with a player's body (nothing moves it), so without this a player could stand on a
// loose ball, or run over it, and never take it. The player who has just let the ball go (a pass,
// a shot, a dropped ball) cannot take it back at once.
void SoccerPlayerController::ClaimBallAtFeet() {
    const bool holds = HoldsBall();
    if (m_heldLastFrame && !holds) m_claimBlockedFor = kReclaimDelay;
    m_heldLastFrame = holds;
    m_claimBlockedFor -= eng::Time::deltaTime();
    if (sphere->owner || m_claimBlockedFor > 0.f || MatchState() != InGameState::PLAYING) return;
    // The person's player running with the keys reaches a step further: with eight key
    // directions a person cannot aim much closer, and a ball a metre off its path was run past.
    const bool running = sphere->fHorizontal != 0.f || sphere->fVertical != 0.f;
    if (running && IsHumanSide() && sphere->inputPlayer.Get() == &gameObject()) {
        const Vector3 off = sphere->transform().position() - transform().position();
        if (eng::Magnitude(Vector3(off.x, 0.f, off.z)) < kControlledClaimReach && off.y < kClaimHeight) {
            OnBallTouched();
            return;
        }
    }
    const Vector3 me = transform().position();
    const Vector3 ball = sphere->transform().position();
    const float across = eng::Magnitude(Vector3(ball.x - me.x, 0.f, ball.z - me.z));
    if (across < kClaimReach && ball.y - me.y < kClaimHeight)
        OnBallTouched();
    else if (across < kHeadReach)
        HeadsAway();
}

bool SoccerPlayerController::HeadsAway() {
    if (!inGame->strengthApplies || sphere->owner) return false;
    const Vector3 me = transform().position();
    const Vector3 ball = sphere->transform().position();
    const float above = ball.y - me.y;
    const GameObject* struck = sphere->lastHolder.Get();
    if (above < kClaimHeight || above > kHeadHeight || !struck || PlaysForHumanSide(struck) == IsHumanSide())
        return false;
    if (inGame->lastTouched && inGame->lastTouched.Get() != struck) return false; // already off somebody
    const float upField = IsHumanSide() ? 1.f : -1.f;
    const float a = eng::Random::Range(-70.f, 70.f) * eng::kDeg2Rad;
    const float speed = eng::Random::Range(9.f, 15.f);
    const Vector3 dir(std::sin(a), 0.f, upField * std::cos(a));
    transform().LookAt(Vector3(me.x + dir.x, me.y, me.z + dir.z));
    sphere->SetVelocity(dir * speed + Vector3(0.f, eng::Random::Range(3.f, 6.f), 0.f));
    inGame->lastTouched = &gameObject();
    m_claimBlockedFor = kReclaimDelay;
    return true;
}

void SoccerPlayerController::SetPlayAudioBallKick() {
    canPlayAudioBallKick = true;
    const float z = transform().position().z;
    if (z > 65.f || z < -75.f) state = HoldsBall() ? Player_State::OPONENT_ATTACK : Player_State::GO_ORIGIN;
    if (sphere) FaceHorizontally(sphere->transform().position());
    actualVelocityPlayer = transform().forward() * Speed * 0.01f;
}

void SoccerPlayerController::SteerTowards(const Vector3& target) {
    const Vector3 local = transform().InverseTransformPoint(target);
    const float length = eng::Magnitude(local);
    if (length <= 0.f)
        inputSteer = 0.f; // standing on the target: nothing to turn towards
    else if (local.x == 0.f && local.z < 0.f)
        inputSteer = 10.f; // straight behind: turn about instead of running away for ever
    else
        inputSteer = local.x / length;
    transform().Rotate(eng::vec::up, inputSteer * 20.f);
}

void SoccerPlayerController::steelBall() {
    if (OtherMemberChasing()) return;
    state = Player_State::STOLE_BALL;
}

void SoccerPlayerController::Activate2ndNearestOponent() {
    if (sphere) sphere->Activate2ndNearestOponent();
}

bool SoccerPlayerController::IsHumanSide() const {
    return gameObject().CompareTag("PlayerTeam1");
}

bool SoccerPlayerController::HoldsBall() const {
    return sphere && sphere->IsOwner(&gameObject());
}

InGameState SoccerPlayerController::MatchState() const {
    return inGame ? inGame->state : InGameState::KICK_OFF0;
}

const StrengthRules& SoccerPlayerController::StrengthNow() const {
    return inGame && inGame->strengthApplies ? RulesOf(inGame->strength) : kExactRules;
}

bool SoccerPlayerController::BallLoose() const {
    return sphere && !sphere->owner;
}

bool SoccerPlayerController::BallHeldByOtherSide() const {
    if (!sphere || !sphere->owner) return false;
    const int theirs = SideIndex(*sphere->owner);
    return theirs >= 0 && theirs != SideIndex(gameObject());
}

bool SoccerPlayerController::BallHeldByTeamMate() const {
    if (!sphere || !sphere->owner || HoldsBall()) return false;
    return SideIndex(*sphere->owner) == SideIndex(gameObject());
}

float SoccerPlayerController::DistanceToBall() const {
    return sphere ? eng::Distance(transform().position(), sphere->transform().position()) : 1e30f;
}

const std::vector<Ref<GameObject>>& SoccerPlayerController::OwnSide() const {
    return IsHumanSide() ? players : oponents;
}

bool SoccerPlayerController::OtherMemberChasing() const {
    for (auto& member : OwnSide()) {
        if (!member || member.Get() == &gameObject()) continue;
        SoccerPlayerController* p = PlayerOf(member);
        if (p && p->state == Player_State::STOLE_BALL) return true;
    }
    return false;
}

// Of two team-mates sent after the ball, the one nearer to it runs (the earlier in the side's order
// on a tie). Each waiting for the other would leave a loose ball where it lies for ever.
bool SoccerPlayerController::NearerMemberChasing() const {
    const float mine = DistanceToBall();
    bool before = true; // members before this one in the side's order win a tie
    for (auto& member : OwnSide()) {
        if (!member) continue;
        if (member.Get() == &gameObject()) {
            before = false;
            continue;
        }
        SoccerPlayerController* p = PlayerOf(member);
        if (!p || p->state != Player_State::STOLE_BALL) continue;
        const float theirs = p->DistanceToBall();
        if (theirs < mine || (before && theirs == mine)) return true;
    }
    return false;
}

void SoccerPlayerController::Play(const char* animationState) {
    if (animator) animator->Play(animationState);
}

void SoccerPlayerController::SetVelocityParam(float v) {
    if (animator) animator->SetFloat("Velocity", v);
}

bool SoccerPlayerController::CurrentAnimationIs(const char* name) const {
    return animator && animator->currentState() == name;
}

float SoccerPlayerController::CurrentNormalizedTime() const {
    return animator ? animator->GetCurrentAnimatorStateInfo().normalizedTime : 1.f;
}

void SoccerPlayerController::FaceHorizontally(const Vector3& point) {
    const Vector3 p = transform().position();
    transform().LookAt(Vector3(point.x, p.y, point.z));
}

void SoccerPlayerController::TurnAbout() {
    transform().SetForward(-transform().forward());
}

void SoccerPlayerController::PlayKickSound() {
    if (!canPlayAudioBallKick) return;
    canPlayAudioBallKick = false;
    if (inGame && inGame->audioBallKick) inGame->audioBallKick->Play();
}

// --- contact rules ---

void SoccerPlayerController::Duel(SoccerPlayerController& holder, bool logLoss) {
    // A team-mate of the person's just beaten drops off before it challenges again, instead of
    // losing a duel on every frame the holder's ball brushes it.
    if (m_pressRestFor > 0.f && PressRank() >= 0) return;
    const float bonus = StrengthNow().duelBonus; // the computer side's, by strength
    const float challenger = Strong + (IsHumanSide() ? 0.f : bonus) + eng::Random::Range(0.3f, 1.5f);
    const float shield = holder.IsHumanSide() ? 0.f : bonus - StrengthNow().shieldLoss;
    const float defender = holder.Strong + shield + eng::Random::Range(0.3f, 1.f);
    if (m_stats) m_stats->CountTackle(MySide());
    if (challenger < defender) {
        if (logLoss)
            eng::Log("joueur en possession plus fort " + LogNumber(challenger) + " vs " +
                     LogNumber(defender));
        Play("Running_Backward");
        state = Player_State::ONE_STEP_BACK;
        timeToBeSelectable = 0.5f;
        m_pressRestFor = kPressRest;
        return;
    }
    // Equal draws go to the challenger.
    sphere->owner = &gameObject();
    state = Player_State::PICK_BALL;
    timeToBeSelectable = 2.f;
    if (m_stats) m_stats->CountDuelWon(MySide());
}

void SoccerPlayerController::OnBallTouched() {
    if (!sphere || !inGame) return;
    inGame->lastTouched = &gameObject();
    if (!sphere->owner) {
        // A ball this player has just let go brushes it on the way out: it is not taken back.
        if (m_claimBlockedFor > 0.f || m_heldLastFrame) return;
        // With a strength a ball struck hard at an opponent is a block, not a trap: it comes
        // off the player (the player's touch) instead of stopping at its feet.
        const GameObject* striker = sphere->lastHolder.Get();
        if (inGame->strengthApplies && striker && PlaysForHumanSide(striker) != IsHumanSide() &&
            eng::Magnitude(sphere->velocity()) > kBlockSpeed)
            return;
        sphere->owner = &gameObject();
        state = Player_State::PICK_BALL;
        return;
    }
    if (HoldsBall() || !BallHeldByOtherSide()) return;
    if (SoccerPlayerController* holder = PlayerOf(sphere->owner)) Duel(*holder, false);
}

void SoccerPlayerController::OnBodyTouched() {
    if (!HoldsBall() || MatchState() == InGameState::KICK_OFF0) state = Player_State::ONE_STEP_BACK;
}

void SoccerPlayerController::OnVolumeEntered(GameObject& volume) {
    // A player's own volume travels with it and never counts as entered.
    if (volume.transform().IsChildOf(transform())) return;
    SoccerPlayerController* volumePlayer = volume.GetComponentInParent<SoccerPlayerController>();
    SoccerBallController* volumeBall = volume.GetComponentInParent<SoccerBallController>();

    if (!HoldsBall() || MatchState() == InGameState::KICK_OFF0)
        state = Player_State::ONE_STEP_BACK;
    else if (volumePlayer && volumePlayer->IsHumanSide() == IsHumanSide() && volumePlayer->state == state)
        state = Player_State::ONE_STEP_BACK;

    if (!volumeBall || volumeBall != sphere.Get() || !inGame) return;
    inGame->lastTouched = &gameObject();
    if (BallLoose()) {
        steelBall();
    } else if (!HoldsBall() && BallHeldByOtherSide()) {
        if (SoccerPlayerController* holder = PlayerOf(sphere->owner)) Duel(*holder, true);
    }
}

} // namespace soccer
