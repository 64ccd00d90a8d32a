// What an outfield player does with the ball, and the two ways of carrying it: human control and
// the computer holder's run at goal.
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/render/Camera.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/LogText.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::Vector3;

// Update sends a player here only while it owns the ball and the match has left KICK_OFF0, so the
// cases below use `sphere` without testing it.
void SoccerPlayerController::BehaviorHavingBall() {
    // The countdown runs only in this method, so it stands still when the ball is lost and resumes
    // with the next possession.
    timeToBeSelectable -= eng::Time::deltaTime();
    temporallyUnselectable = timeToBeSelectable >= 0.f;
    switch (state) {
    case Player_State::KICK_OFF:
        // This branch clears neither the owner nor the state, so it runs again each frame until
        // one of them is changed elsewhere.
        if (bestCandidatePlayer) {
            sphere->inputPlayer = bestCandidatePlayer;
            transform().LookAt(bestCandidatePlayer->transform().position());
            sphere->SetVelocity(transform().forward() * 7.f);
            PlayKickSound();
        } else {
            state = Player_State::MOVE_AUTOMATIC;
        }
        break;
    case Player_State::CHANGE_DIRECTION:
        ChangeDirection();
        break;
    case Player_State::PASSING:
        Passing();
        break;
    case Player_State::SHOOTING:
        Shooting();
        break;
    case Player_State::CELEBRATING:
        Play("CELEBRATING");
        break;
    case Player_State::MOVE_AUTOMATIC:
        state = IsHumanSide() ? Player_State::CONTROLLING : Player_State::OPONENT_ATTACK;
        break;
    case Player_State::STOLE_BALL:
        // Falling through starts human control in the same frame; on the computer's side the
        // CONTROLLING case replaces this state with OPONENT_ATTACK.
        state = Player_State::CONTROLLING;
        [[fallthrough]];
    case Player_State::CONTROLLING:
        if (IsHumanSide())
            Case_Controlling();
        else
            state = Player_State::OPONENT_ATTACK;
        break;
    case Player_State::OPONENT_ATTACK:
        Case_Oponent_Attack();
        break;
    case Player_State::PICK_BALL:
        PickBall();
        break;
    default:
        break;
    }
}

namespace {

// `forward` turned about the vertical by up to `degrees` either way (the strike's error).
Vector3 Strayed(const Vector3& forward, float degrees) {
    if (degrees <= 0.f) return forward;
    const float a = eng::Random::Range(-degrees, degrees) * eng::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {forward.x * c + forward.z * s, forward.y, -forward.x * s + forward.z * c};
}

} // namespace

void SoccerPlayerController::Passing() {
    Play("pass");
    PlayKickSound();
    if (CurrentNormalizedTime() <= 0.3f || !HoldsBall()) return;

    if (ClearIntoTouch() || CrossFromWide()) return;
    bestCandidatePlayer = nullptr;
    bestCandidateCoord = 1000.f;
    if (IsHumanSide()) {
        // The team-mate in front (within 15 m) with the smallest sideways offset.
        for (auto& mate : players) {
            if (!mate || mate.Get() == &gameObject()) continue;
            const Vector3 local = transform().InverseTransformPoint(mate->transform().position());
            const float away = eng::Distance(transform().position(), mate->transform().position());
            const float score = std::fabs(local.x);
            if (away < 15.f && local.z > 0.f && score < 45.f && score < bestCandidateCoord) {
                bestCandidateCoord = score;
                bestCandidatePlayer = mate;
            }
        }
    } else {
        // The nearest other attacker.
        for (auto& mate : oponents) {
            if (!mate || mate.Get() == &gameObject()) continue;
            SoccerPlayerController* p = PlayerOf(mate);
            if (!p || p->playerType != TypePlayer::ATTACKER) continue;
            const float d = eng::Distance(transform().position(), mate->transform().position());
            if (d < bestCandidateCoord) {
                bestCandidateCoord = d;
                bestCandidatePlayer = mate;
            }
        }
    }
    sphere->owner = nullptr;
    if (m_stats) m_stats->CountPass(MySide());
    if (!bestCandidatePlayer) return; // released where it is
    transform().LookAt(bestCandidatePlayer->transform().position());
    // Struck a little harder than the distance, off by the strength's error in length too.
    const float lengthError =
        IsHumanSide() ? StrengthNow().humanCrossLengthError : StrengthNow().crossLengthError;
    distanceBall = eng::Distance(transform().position(), bestCandidatePlayer->transform().position()) * 1.1f *
                   (1.f + (lengthError > 0.f ? eng::Random::Range(-lengthError, lengthError) : 0.f));
    eng::Log("distanceBall: " + LogNumber(distanceBall) + "bestCandidateCoord  ball forward" +
             LogNumber(bestCandidateCoord) + " | " + bestCandidatePlayer->name);
    const Vector3 aim = Strayed(transform().forward(), IsHumanSide() ? StrengthNow().humanPassErrorDegrees
                                                                     : StrengthNow().passErrorDegrees);
    sphere->SetVelocity(aim * distanceBall + Vector3(0.f, distanceBall / 3.f, 0.f));
}

// A defender or midfielder with an opponent close by in its own half does not look for a mate: it clears
// long, up-field and towards the nearer touch line, as real defenders do, so the ball often goes into touch.
bool SoccerPlayerController::PressedInOwnHalf() const {
    if (!StrengthNow().clearsIntoTouch || playerType == TypePlayer::ATTACKER) return false;
    const Vector3 at = transform().position();
    if (at.z * (IsHumanSide() ? 1.f : -1.f) > 0.f) return false; // only in its own half
    constexpr float kPressure = 18.f;
    return RivalWithin(kPressure);
}

bool SoccerPlayerController::RivalWithin(float metres) const {
    const Vector3 at = transform().position();
    for (auto& rival : IsHumanSide() ? oponents : players)
        if (rival && eng::Distance(at, rival->transform().position()) < metres) return true;
    return false;
}

namespace {
constexpr float kComputerLift = 5.5f;  // m/s: the middle of a computer shot's upward speed with a strength
constexpr float kShootsFrom = 20.f;    // metres out of the goal a computer holder shoots from (exact rules)
constexpr float kClearNearLine = 25.f; // metres from the middle: a clearance from here goes up the line
} // namespace

bool SoccerPlayerController::ClearIntoTouch() {
    if (!PressedInOwnHalf()) return false;
    const Vector3 at = transform().position();
    const float upField = IsHumanSide() ? 1.f : -1.f; // the human side attacks +z
    const float wide = at.x >= 0.f ? 1.f : -1.f;
    // From straight up-field: well across from the middle, mostly up the line from near it (so
    // the ball goes out further up, or stays in).
    const bool nearLine = std::fabs(at.x) > kClearNearLine;
    const float angle =
        (nearLine ? eng::Random::Range(15.f, 45.f) : eng::Random::Range(45.f, 80.f)) * eng::kDeg2Rad;
    const Vector3 aim{wide * std::sin(angle), 0.f, upField * std::cos(angle)};
    sphere->owner = nullptr;
    if (m_stats) m_stats->CountPass(MySide());
    transform().LookAt(at + aim);
    const float speed = eng::Random::Range(26.f, 34.f);
    sphere->SetVelocity(aim * speed + Vector3(0.f, speed / 3.f, 0.f));
    return true;
}

// Wide in the attacking third a pass is a cross: lofted into the box, at a team-mate there (else
// at the middle of it), and off by the strength's error in direction and length, so a cross
// can sail over everybody and out over the far touch line or the goal line.
bool InCrossingArea(const Vector3& at, bool attacksPlusZ) {
    return at.z * (attacksPlusZ ? 1.f : -1.f) > kCrossFromZ && std::fabs(at.x) > kCrossWide;
}

bool SoccerPlayerController::CrossFromWide() {
    if (!inGame || !inGame->strengthApplies) return false; // the exact rules: a plain pass
    const Vector3 at = transform().position();
    if (!InCrossingArea(at, IsHumanSide())) return false;
    const float up = IsHumanSide() ? 1.f : -1.f;
    const float goalLine = up * pitch::kHalfLength;
    Vector3 aim(eng::Random::Range(-6.f, 6.f), at.y, goalLine - up * eng::Random::Range(7.f, 13.f));
    bestCandidatePlayer = nullptr;
    for (auto& mate : OwnSide()) {
        if (!mate || mate.Get() == &gameObject()) continue;
        const Vector3 m = mate->transform().position();
        if (std::fabs(m.x) < pitch::kPenaltyAreaHalfWidth - 5.f && (goalLine - m.z) * up > 4.f &&
            (goalLine - m.z) * up < pitch::kPenaltyAreaDepth - 2.f) {
            aim = Vector3(m.x, at.y, m.z);
            bestCandidatePlayer = mate;
            break;
        }
    }
    const StrengthRules& rules = StrengthNow();
    const float lengthError = IsHumanSide() ? rules.humanCrossLengthError : rules.crossLengthError;
    const Vector3 flat(aim.x - at.x, 0.f, aim.z - at.z);
    const float length = eng::Magnitude(flat) * (1.f + eng::Random::Range(-lengthError, lengthError));
    const Vector3 dir =
        Strayed(eng::Normalized(flat), IsHumanSide() ? rules.humanPassErrorDegrees : rules.passErrorDegrees);
    // Up at vy, down after about 2 vy / g; over that time the drag takes 1 - e^(-drag t) of the
    // speed along the ground, so the speed that carries the ball `length` in the air is:
    const float vy = eng::Clamp(length / 4.f, 6.f, 11.f);
    const float flight = 2.f * vy / -eng::Physics::gravity().y;
    const eng::Rigidbody* body = sphere->body();
    const float drag = body ? body->drag() : 0.f;
    const float carry = drag > 0.f ? (1.f - std::exp(-drag * flight)) / drag : flight;
    const float speed = length / std::max(carry, 0.1f);
    sphere->owner = nullptr;
    if (m_stats) m_stats->CountPass(MySide());
    transform().LookAt(at + dir);
    sphere->SetVelocity(dir * speed + Vector3(0.f, vy, 0.f));
    return true;
}

// A shot is on target when its flight crosses the goal line it attacks inside the goal mouth and
// under the bar (the human side attacks +z). The flight is followed under gravity and the ball's
// drag; a ball that comes down on the grass first counts as under the bar.
bool AimsAtGoalMouth(const Vector3& from, const Vector3& velocity, bool attacksPlusZ, float drag, float g) {
    const float line = attacksPlusZ ? pitch::kHalfLength : -pitch::kHalfLength;
    if (velocity.z == 0.f || (line - from.z) / velocity.z <= 0.f) return false;
    constexpr float kStep = 1.f / 120.f, kLongest = 8.f; // seconds
    const float bar = pitch::kGround + pitch::kGoalHeight;
    Vector3 p = from, v = velocity;
    bool landed = false;
    for (float t = 0.f; t < kLongest; t += kStep) {
        const Vector3 next = p + v * kStep;
        if ((next.z - line) * (p.z - line) <= 0.f) {
            const float k = next.z == p.z ? 0.f : (line - p.z) / (next.z - p.z);
            const Vector3 at = p + (next - p) * k;
            return std::fabs(at.x) < pitch::kGoalHalfWidth && (landed || at.y < bar);
        }
        p = next;
        v.y -= g * kStep;
        v /= 1.f + drag * kStep;
        if (p.y <= pitch::kGround + 0.2f) landed = true; // the ball's centre a radius above the grass
    }
    return false;
}

void SoccerPlayerController::Shooting() {
    if (CurrentNormalizedTime() <= 0.2f || !HoldsBall()) return;
    sphere->owner = nullptr;
    const StrengthRules& rules = StrengthNow();
    const Vector3 f =
        Strayed(transform().forward(), IsHumanSide() ? rules.humanShotErrorDegrees : rules.shotErrorDegrees);
    if (IsHumanSide()) {
        const float e = rules.humanShotLiftError;
        sphere->SetVelocity(Vector3(f.x * 30.f, e > 0.f ? 5.f + eng::Random::Range(-e, e) : 5.f, f.z * 30.f));
        barPosition = 0;
    } else {
        const float e = rules.shotLiftError;
        valueRndY = e > 0.f ? eng::Random::Range(kComputerLift - e, kComputerLift + e)
                            : eng::Random::Range(4.f, 10.f);
        sphere->SetVelocity(Vector3(f.x * 30.f, valueRndY, f.z * 30.f));
    }
    if (inGame && inGame->strengthApplies) sphere->StruckBy(gameObject());
    if (inGame && inGame->shootVFX) {
        const eng::Transform& ball = sphere->transform();
        eng::Instantiate(inGame->shootVFX, ball.position(), ball.rotation());
    }
    PlayKickSound();
    if (m_stats) {
        m_stats->CountShot(MySide());
        const eng::Rigidbody* body = sphere->body();
        if (AimsAtGoalMouth(sphere->transform().position(), sphere->velocity(), IsHumanSide(),
                            body ? body->drag() : 0.f, -eng::Physics::gravity().y))
            m_stats->CountShotOnTarget(MySide());
    }
    state = Player_State::MOVE_AUTOMATIC;
}

void SoccerPlayerController::Case_Controlling() {
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    if (Speed < 0.7f) Speed += dt;

    const float h = sphere->fHorizontal, v = sphere->fVertical;
    if (h != 0.f || v != 0.f) {
        eng::Camera* cam = eng::Camera::main();
        if (cam) {
            // The joystick is read as the screen's directions on the ground (steady while the camera eases).
            oldVelocityPlayer = actualVelocityPlayer;
            const Vector3 aim = MatchKeyAxes().Aim(h, v);
            const Vector3 p = t.position();
            SetVelocityParam(Speed);
            t.LookAt(Vector3(p.x + aim.x, p.y, p.z + aim.z));
            actualVelocityPlayer = t.forward() * dt * Speed * 2.f;
            t.SetPosition(p + actualVelocityPlayer);
            // Turning about (by more than 120 degrees at once) with the ball drops it, pushed on in the
            // direction the player was running; a quarter turn with the keys keeps it.
            const bool reversed =
                eng::Dot(eng::Normalized(oldVelocityPlayer), eng::Normalized(actualVelocityPlayer)) < -0.5f;
            if (reversed && HoldsBall()) {
                Play("change_sense");
                state = Player_State::CHANGE_DIRECTION;
                TurnAbout();
                sphere->owner = nullptr;
                sphere->AddForce(t.forward() * 700.f);
            }
        }
    } else {
        Play("Idle");
    }
    if (sphere->bTackle) {
        // A tackle asked for while holding the ball is dropped: there is nobody to tackle, and a
        // holder in TACKLE would stand frozen until somebody took the ball off it.
        sphere->bTackle = false;
        if (!HoldsBall()) {
            eng::Log("  bTackle=>  pass ");
            state = Player_State::TACKLE;
        }
    }
    if (sphere->bPassButton && HoldsBall()) {
        m_buttonLog.Log("Problem bPassButton=>  pass ");
        state = Player_State::PASSING;
        sphere->pressingPassButton = false;
    }
    if (sphere->bShootButton && HoldsBall()) {
        Play("shoot");
        m_buttonLog.Log("Problem bShootButton=>  shoot ");
        timeToBeSelectable = 2.f;
        state = Player_State::SHOOTING;
        sphere->pressingShootButton = false;
        sphere->bShootButtonFinished = false;
    }
    if (!sphere->bPassButton && !sphere->bShootButton) m_buttonLog.Reset();
}

void SoccerPlayerController::Case_Oponent_Attack() {
    eng::Transform& t = transform();
    SetVelocityParam(Speed);
    const Vector3 from = t.position();
    // A holder out wide short of the attacking third runs on down its wing (to cross from there);
    // elsewhere it makes for the goal.
    const bool wingRun =
        inGame && inGame->strengthApplies && std::fabs(from.x) > kCrossWide && from.z > -kCrossFromZ;
    const float pace = StrengthNow().carrierPace;
    if (wingRun) {
        actualVelocityPlayer = Vector3(0.f, 0.f, -eng::Magnitude(actualVelocityPlayer));
        t.SetPosition(from + actualVelocityPlayer * pace);
        t.SetForward(Vector3(0.f, 0.f, -1.f));
    } else {
        if (goalPosition) SteerTowards(goalPosition->transform().position());
        t.SetPosition(t.position() + actualVelocityPlayer * pace);
        if (goalPosition) t.LookAt(goalPosition->transform().position());
    }

    const Vector3 p = t.position();
    if (inGame && inGame->strengthApplies && InCrossingArea(p, false)) state = Player_State::PASSING;
    if (p.x > 35.f || p.x < -30.f) {
        eng::Log(gameObject().name + " 0playerType ");
        state = Player_State::PASSING;
    }
    timeToPass -= eng::Time::deltaTime();
    m_heldFor += eng::Time::deltaTime();
    const float passAfter = StrengthNow().carrierPassAfter;
    if (passAfter > 0.f && m_heldFor > passAfter) state = Player_State::PASSING;
    if (timeToPass < 0.f && (playerType == TypePlayer::DEFENDER || playerType == TypePlayer::MIDDLER)) {
        timeToPass = eng::Random::Range(9.f, 19.f);
        state = Player_State::PASSING;
    }
    if (PressedInOwnHalf()) state = Player_State::PASSING; // the pass becomes a clearance
    if (goalPosition) distance = eng::Distance(p, goalPosition->transform().position());
    const float shootsFrom = StrengthNow().shootsFrom > 0.f ? StrengthNow().shootsFrom : kShootsFrom;
    if (p.z < shootsFrom - pitch::kHalfLength && p.x > -19.f && p.x < 19.f) state = Player_State::SHOOTING;
}

} // namespace soccer
