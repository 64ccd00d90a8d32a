// What an outfield player does while it does not hold the ball.
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "soccer/InGameState_Script.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Vector3;

namespace {

bool InCornerStates(InGameState s) {
    return s >= InGameState::CORNER && s <= InGameState::CORNER_REMOVING_2;
}

// Where a resting or automatic player turns for home (metres; the pitch is wider at +x).
constexpr float kSideLimitMaxX = 34.f, kSideLimitMinX = -30.f;
// The box a player heading home must be back inside before it plays again.
constexpr float kHomeMinX = -35.f, kHomeMaxX = 40.f, kHomeMinZ = -75.f, kHomeMaxZ = 65.f;

bool BeyondSideLimits(const Vector3& p) {
    return p.x > kSideLimitMaxX || p.x < kSideLimitMinX;
}

} // namespace

void SoccerPlayerController::BehaviorNotHavingBall() {
    m_heldFor = 0.f;
    m_pressRestFor -= eng::Time::deltaTime();
    const InGameState match = MatchState();
    const bool setPiece = match == InGameState::KICK_OFF0 || match == InGameState::CORNER ||
                          match == InGameState::CORNER_AIMING || match == InGameState::CORNER_REMOVED;
    const bool chaser = sphere && sphere->candidateOpponentPlayer.Get() == &gameObject();
    if (!setPiece && !chaser && (state == Player_State::PASSING || state == Player_State::SHOOTING))
        state = Player_State::MOVE_AUTOMATIC;
    if (InCornerStates(match)) state = Player_State::THROW_CORNER;
    WithoutBallState();
}

void SoccerPlayerController::WithoutBallState() {
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    switch (state) {
    case Player_State::KICK_OFF:
        state = Player_State::MOVE_AUTOMATIC;
        break;
    case Player_State::RESTING:
        Play("Idle");
        if (eng::Distance(t.position(), initialPosition) > maxDistanceFromPosition ||
            BeyondSideLimits(t.position()))
            state = Player_State::GO_ORIGIN;
        break;
    case Player_State::GO_ORIGIN:
        GoOrigin();
        break;
    case Player_State::CHANGE_DIRECTION:
        ChangeDirection();
        break;
    case Player_State::WALKING:
        SteerTowards(initialPosition);
        [[fallthrough]];
    case Player_State::KickOFFWALKING:
        SetVelocityParam(0.11f);
        t.SetPosition(t.position() + t.forward() * Speed * dt);
        break;
    case Player_State::CONTROLLING:
        if (IsHumanSide())
            Case_Controlling();
        else
            state = Player_State::OPONENT_ATTACK;
        break;
    case Player_State::CELEBRATING:
        Play("CELEBRATING");
        break;
    case Player_State::MOVE_AUTOMATIC:
        MoveAutomatic();
        break;
    case Player_State::ONE_STEP_BACK:
        if (!HoldsBall()) state = Player_State::MOVE_AUTOMATIC;
        break;
    case Player_State::STOLE_BALL:
        StoleBall();
        break;
    case Player_State::PICK_BALL:
        PickBall();
        break;
    case Player_State::TACKLE:
        Tackle();
        break;
    case Player_State::SURROUND:
        if (CurrentNormalizedTime() == 1.f) Play("Idle");
        break;
    case Player_State::STOLE_BALL_TRAINING:
        StoleBallTraining();
        break;
    case Player_State::THROW_BAND:
    case Player_State::THROW_CORNER:
        HoldRestartStance();
        break;
    case Player_State::PASSING:
    case Player_State::SHOOTING:
    case Player_State::OPONENT_ATTACK:
        break;
    }
}

// Back to the formation spot while away from it or out near a line; then automatic play.
void SoccerPlayerController::GoOrigin() {
    eng::Transform& t = transform();
    const Vector3 p = t.position();
    const bool away = eng::Distance(p, initialPosition) > maxDistanceFromPosition || p.z > kHomeMaxZ ||
                      p.z < kHomeMinZ || p.x > kHomeMaxX || p.x < kHomeMinX;
    if (!away) {
        state = Player_State::MOVE_AUTOMATIC;
        return;
    }
    SetVelocityParam(Speed);
    SteerTowards(initialPosition);
    t.SetPosition(t.position() + t.forward() * Speed * eng::Time::deltaTime());
}

// A computer player within reach of a human holder slides in now and then (by the strength:
// StrengthRules::slidesPerSecond), by the same rules as a human tackle; so does one beside a human
// player that has just let the ball go, which arrives late (a foul).
bool SoccerPlayerController::SlidesIn() {
    if (IsHumanSide() || !sphere || MatchState() != InGameState::PLAYING) return false;
    const float rate = StrengthNow().slidesPerSecond;
    if (rate <= 0.f) return false;
    const GameObject* target = BallHeldByOtherSide()
                                   ? sphere->owner.Get()
                                   : sphere->LateTackleTarget(gameObject(), SoccerBallController::kLateWindow,
                                                              SoccerBallController::kLateReach);
    if (!target || !PlayerOf(const_cast<GameObject*>(target))) return false;
    const Vector3 at = target->transform().position(), me = transform().position();
    if (eng::Magnitude(Vector3(at.x - me.x, 0.f, at.z - me.z)) > kTackleReach) return false;
    if (eng::Random::Range(0.f, 1.f) >= rate * eng::Time::deltaTime()) return false;
    state = Player_State::TACKLE;
    return true;
}

void SoccerPlayerController::Tackle() {
    eng::Log(gameObject().name + "TACKLE : ");
    Play("SlideTackle");
    // The request is used up here: left set, the ball would send the player straight back into
    // TACKLE every frame, and the player would never run again while the other side holds the ball.
    if (IsHumanSide()) sphere->bTackle = false;
    if (m_stats) m_stats->CountTackle(MySide());
    state = IsHumanSide() ? Player_State::CONTROLLING : Player_State::MOVE_AUTOMATIC;
    JudgeTackle();
}

// A slide tackle that reaches the holder from behind takes the player, not the ball: a foul. So
// does one that reaches an opponent late, just after it let go of the ball, from any side.
void SoccerPlayerController::JudgeTackle() {
    if (!inGame) return;
    if (GameObject* late = sphere->LateTackleTarget(gameObject(), SoccerBallController::kLateWindow,
                                                    SoccerBallController::kLateReach)) {
        inGame->CallFoul(gameObject(), *late);
        return;
    }
    GameObject* holder = sphere->owner.Get();
    if (!holder || !inGame || !BallHeldByOtherSide() || !PlayerOf(holder)) return;
    const Vector3 me = transform().position(), at = holder->transform().position();
    const Vector3 fromHolder(me.x - at.x, 0.f, me.z - at.z);
    const float apart = eng::Magnitude(fromHolder);
    if (apart > kTackleReach || apart < 1e-4f) return;
    const Vector3 f = holder->transform().forward();
    const Vector3 facing = eng::Normalized(Vector3(f.x, 0.f, f.z));
    if (eng::Dot(facing, fromHolder / apart) < kFromBehind) {
        inGame->CallFoul(gameObject(), *holder);
        return;
    }
    if (!inGame->strengthApplies) return; // the exact rules: a clean slide only stops the run
    // A clean slide knocks the ball loose, away from the holder's side of the tackle.
    sphere->owner = nullptr;
    inGame->lastTouched = &gameObject();
    const Vector3 away = eng::Normalized(Vector3(at.x - me.x, 0.f, at.z - me.z));
    sphere->SetVelocity(away * kKnockSpeed + Vector3(0.f, 1.f, 0.f));
    if (m_stats) m_stats->CountDuelWon(MySide());
}

void SoccerPlayerController::StoleBallTraining() {
    if (HoldsBall()) {
        state = Player_State::CONTROLLING;
        return;
    }
    if (OtherMemberChasing()) return;
    eng::Transform& t = transform();
    SteerTowards(sphere->transform().position());
    SetVelocityParam(Speed);
    t.SetPosition(t.position() + actualVelocityPlayer);
    if (BallHeldByOtherSide()) state = Player_State::MOVE_AUTOMATIC;
}

// A throw-in or corner taker holds its pose until the match flow takes the restart.
void SoccerPlayerController::HoldRestartStance() {
    const InGameState match = MatchState();
    // Back in open play the stance is over: a corner puts every player off the ball in it and
    // releases only the taker, and a controlled player left in it ignored the keys until the
    // next restart.
    if (match == InGameState::PLAYING) {
        if (animator) animator->speed = 1.f;
        const bool controlled = IsHumanSide() && sphere->inputPlayer.Get() == &gameObject();
        state = controlled ? Player_State::CONTROLLING : Player_State::MOVE_AUTOMATIC;
        return;
    }
    if (state == Player_State::THROW_BAND) {
        if ((match == InGameState::THROW_BAND || match == InGameState::THROW_BAND_AIMING) && animator)
            // The thrower freezes with the ball above its head until the match flow releases it.
            animator->speed = CurrentNormalizedTime() < 0.5f ? 0.5f : 0.f;
        return;
    }
    const bool buttons = sphere->bPassButton || sphere->bShootButton;
    if (match == InGameState::CORNER || (match == InGameState::CORNER_AIMING && !buttons)) Play("Idle");
}

void SoccerPlayerController::MoveAutomatic() {
    if (SlidesIn()) return;
    eng::Transform& t = transform();
    const float toBall = DistanceToBall();
    if (IsHumanSide() && BallHeldByOtherSide() && toBall < kPressReach) {
        // The human side defends as the computer's does: the nearest player the person does not
        // steer closes the holder down, the next one marks goal-side; the rest hold their places.
        const int rank = PressRank();
        if (rank == 0 && m_pressRestFor <= 0.f) {
            state = Player_State::STOLE_BALL;
            return;
        }
        if (rank == 0 || rank == 1) {
            MarkGoalSide(rank == 0 ? kDropGap : kMarkGap);
            return;
        }
    } else if (toBall < 20.f && BallHeldByOtherSide()) {
        state = Player_State::STOLE_BALL;
        return;
    }
    const float fromHome = eng::Distance(t.position(), initialPosition);
    if (fromHome > maxDistanceFromPosition || BeyondSideLimits(t.position())) {
        state = Player_State::GO_ORIGIN;
        return;
    }
    // Only possible while the teams walk out: a player that finds the ball at its feet takes it on.
    if (HoldsBall()) state = IsHumanSide() ? Player_State::CONTROLLING : Player_State::OPONENT_ATTACK;

    switch (playerType) {
    case TypePlayer::ATTACKER:
        if (toBall < maxDistanceFromPosition) {
            if (BallLoose() || BallHeldByOtherSide()) {
                steelBall();
            } else if (BallHeldByTeamMate()) {
                // Supporting run: odd shirt numbers to the -x side of the ball, even ones to +x, and
                // the shirt number in metres along +z.
                distanceFromPlayer = (playerNumber % 2 != 0) ? -(playerNumber + 9) : playerNumber + 9;
                const Vector3 ball = sphere->transform().position();
                const Vector3 target(ball.x + static_cast<float>(distanceFromPlayer), t.position().y,
                                     ball.z + static_cast<float>(playerNumber));
                SteerTowards(target);
                SetVelocityParam(Speed);
                t.SetPosition(t.position() + actualVelocityPlayer);
            }
        } else {
            state = fromHome < maxDistanceFromPosition ? Player_State::RESTING : Player_State::GO_ORIGIN;
        }
        break;
    case TypePlayer::MIDDLER:
        if (toBall < maxDistanceFromPosition && BallHeldByOtherSide())
            steelBall();
        else
            state = Player_State::GO_ORIGIN;
        if (BallLoose() && toBall < maxDistanceFromPosition) steelBall();
        break;
    case TypePlayer::DEFENDER:
        if (toBall < minDistanceFromBall) steelBall();
        if (BallHeldByTeamMate()) Play("Idle");
        break;
    }
}

// Of the human side's players the person does not steer, this one's place by distance to the
// ball (0: the nearest); -1 for the controlled player and for the computer's side.
int SoccerPlayerController::PressRank() const {
    if (!IsHumanSide() || !sphere || sphere->inputPlayer.Get() == &gameObject()) return -1;
    const float mine = DistanceToBall();
    int rank = 0;
    bool before = true; // members before this one in the side's order win a tie
    for (auto& member : players) {
        if (!member) continue;
        if (member.Get() == &gameObject()) {
            before = false;
            continue;
        }
        if (member == sphere->inputPlayer) continue;
        const SoccerPlayerController* p = PlayerOf(member);
        if (!p) continue;
        const float theirs = p->DistanceToBall();
        if (theirs < mine || (before && theirs == mine)) ++rank;
    }
    return rank;
}

bool SoccerPlayerController::Presses() const {
    return m_pressRestFor <= 0.f && BallHeldByOtherSide() && DistanceToBall() < kPressReach &&
           PressRank() == 0;
}

// A sprint of the human side's defending run (closing down or marking), a step of this frame.
void SoccerPlayerController::DefendingStep(const Vector3& target) {
    eng::Transform& t = transform();
    // Faces the target at once: a gradual turn towards a spot behind it would first carry the
    // player on into the holder it has just lost a duel to.
    FaceHorizontally(target);
    SetVelocityParam(Speed);
    t.SetPosition(t.position() + t.forward() * (Speed * kPressPace * eng::Time::deltaTime()));
}

// Stands between the holder and the own goal, `gap` metres from the holder, facing it.
void SoccerPlayerController::MarkGoalSide(float gap) {
    const Vector3 holder = sphere->owner->transform().position();
    const Vector3 me = transform().position();
    const Vector3 goal(0.f, holder.y, -pitch::kHalfLength);
    const Vector3 spot = holder + eng::Normalized(goal - holder) * gap;
    if (eng::Magnitude(Vector3(spot.x - me.x, 0.f, spot.z - me.z)) > 1.f) {
        DefendingStep(Vector3(spot.x, me.y, spot.z));
    } else {
        Play("Idle");
        FaceHorizontally(holder);
    }
}

void SoccerPlayerController::StoleBall() {
    const bool chaser =
        sphere->candidateOpponentPlayer.Get() == &gameObject() || (IsHumanSide() && Presses());
    if ((DistanceToBall() > maxDistanceFromPosition && !chaser) || MatchState() != InGameState::PLAYING) {
        state = Player_State::RESTING;
        return;
    }
    if (BallHeldByTeamMate()) {
        state = Player_State::GO_ORIGIN;
        return;
    }
    if (NearerMemberChasing()) return;
    if (SlidesIn()) return;
    if (IsHumanSide() && BallHeldByOtherSide()) {
        // Closing the holder down: it runs at him until a team-mate is nearer.
        if (Presses())
            DefendingStep(sphere->transform().position());
        else
            state = Player_State::MOVE_AUTOMATIC;
        return;
    }
    eng::Transform& t = transform();
    SteerTowards(sphere->transform().position());
    SetVelocityParam(Speed);
    // Along the way it now faces, at its pace: the step of the last re-aim (up to four seconds
    // old) ran a chaser past a ball lying still and on away from it.
    actualVelocityPlayer = t.forward() * eng::Magnitude(actualVelocityPlayer);
    t.SetPosition(t.position() + actualVelocityPlayer);
    if (BallHeldByOtherSide()) {
        state = Player_State::MOVE_AUTOMATIC;
        Invoke(&SoccerPlayerController::Activate2ndNearestOponent, 6.f);
    }
}

void SoccerPlayerController::ChangeDirection() {
    if (CurrentAnimationIs("change_sense")) return;
    TurnAbout();
    Play("Idle");
    state = Player_State::CONTROLLING;
}

void SoccerPlayerController::PickBall() {
    eng::Transform& t = transform();
    t.SetPosition(t.position() + actualVelocityPlayer);
    if (CurrentAnimationIs("enter")) return;
    if (IsHumanSide())
        state = HoldsBall() ? Player_State::CONTROLLING : Player_State::MOVE_AUTOMATIC;
    else
        state = Player_State::OPONENT_ATTACK;
}

} // namespace soccer
