#include "soccer/GoalKeeper_Script.h"

#include <cmath>
#include <functional>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Vector3;

namespace {

// Pushes of the hand throw and the clearance kick, newtons, added on every qualifying frame.
constexpr float kThrowForward = 8600.f;
const Vector3 kThrowExtra{1.f, 3900.f, 10.f};
constexpr float kClearForwardMin = 7530.f, kClearForwardMax = 9690.f;
const Vector3 kClearExtra{1.5f, 1194.5f, 0.6f};
constexpr float kThrowStart = 0.4f;    // normalised time of "goalkeeper_serve_high_hand" the push starts at
constexpr float kThrowRelease = 0.65f; // ... and the hand lets go at
constexpr float kClearStart = 0.87f;   // normalised time of "corner_kick" the kick starts at
constexpr float kDiveSlide = 0.45f;    // a dive slides sideways until this normalised time
constexpr float kHighDiveSpeed = 7.f;  // m/s
constexpr float kHeld = 0.25f;         // metres along -z the lifted ball sits from the hand
constexpr float kLowBall = 0.35f;      // metres: a touching ball below this (keeper's frame) is gathered
constexpr float kTurnDegrees = 20.f;   // per frame at a target straight to the side
constexpr float kComeOutSpeed = 3.f;   // m/s
// The draws of a challenge at a holder's feet, added to the keeper's and the holder's strength
// (the ranges of an outfield duel: the challenger's and the holder's).
constexpr float kKeeperChallenge[2] = {0.3f, 1.5f};
constexpr float kHolderResists[2] = {0.3f, 1.f};
constexpr float kParryFrom = 8.f;   // m/s along the ground: a ball this hard may be parried ...
constexpr float kParryShare = 0.4f; // ... this share of the time
// Resting, the keeper stands this share of the ball's x along its line, at most kAngleShift metres.
constexpr float kAngleShare = 0.3f, kAngleShift = 3.f;
constexpr float kReachFrom = 5.f;   // m/s towards its goal: a ball this fast is one to save
constexpr float kReachHeight = 2.f; // metres above the keeper's origin it reaches up to
constexpr float kLooseSpeed = 5.f;  // m/s along the ground: a loose ball slower than this ...
constexpr float kLooseHeight = 1.f; // ... and lower than this over the keeper's origin is gathered
constexpr float kGatherSpeed = 5.f; // m/s: the run to a loose ball in the box

bool IsDive(GoalKeeper_State s) {
    return s == GoalKeeper_State::JUMP_LEFT || s == GoalKeeper_State::JUMP_RIGHT ||
           s == GoalKeeper_State::JUMP_LEFT_FLAT || s == GoalKeeper_State::JUMP_RIGHT_FLAT;
}

bool IgnoresBall(GoalKeeper_State s) {
    return s == GoalKeeper_State::UP_WITH_BALL || s == GoalKeeper_State::PASS_HAND ||
           s == GoalKeeper_State::THROW_GATE || IsDive(s);
}

} // namespace

void GoalKeeper_Script::Start() {
    initial_Position = transform().position();
    state = GoalKeeper_State::RESTING;
    animator.Reset(GetComponent<eng::Animator>());
    velocityHash = static_cast<int>(std::hash<std::string>{}("Velocity") & 0x7fffffff);
    InvokeRepeating(&GoalKeeper_Script::checkEveryThingOK, 5.f, 2.f);
    if (GameObject* cam = eng::FindWithTag("MainCamera")) m_stats.Reset(cam->GetComponent<MatchStats>());
}

void GoalKeeper_Script::checkEveryThingOK() {
    Vector3 p = transform().position();
    if (p.y != 1.44f) {
        p.y = kHeight;
        transform().SetPosition(p);
    }
}

void GoalKeeper_Script::Update() {
    if (!sphere) return;
    const Vector3 ball = sphere->transform().position();
    distance = eng::Distance(transform().position(), ball);
    const float d = distance;
    if (Reaches()) BallContactBegan();
    // A keeper with the ball in its hands keeps it until it throws: the ball in the hand is within
    // the clearance reach, and would otherwise be kicked away on the frame after every catch.
    if (!HoldsBall()) {
        // Whatever ended the hold (the throw, or the match flow's orders), the ball is loose again.
        if (sphere->owner.Get() == &gameObject()) sphere->owner = nullptr;
        if (GathersLooseBall()) {
            // Nobody's, slow and in its own box: the keeper goes and picks it up, however near.
            if (!IsDive(state)) state = GoalKeeper_State::STOLE_BALL;
            m_clearLog.Reset();
        } else {
            if (d > kComeOutMin && d < kComeOutMax) state = GoalKeeper_State::STOLE_BALL;
            if (d < kClearReach) {
                state = GoalKeeper_State::THROW_BALL;
                m_clearLog.Log("near", "initial_Position " + std::to_string(d));
            } else {
                m_clearLog.Reset();
            }
        }
    }
    distance = eng::Distance(transform().position(), initial_Position);
    const float h = distance;
    if (h > kLeash) {
        state = GoalKeeper_State::GO_ORIGIN;
        WalkHome(h);
        return;
    }
    switch (state) {
    case GoalKeeper_State::RESTING:
        Resting(d);
        break;
    case GoalKeeper_State::GO_ORIGIN:
        WalkHome(h);
        break;
    case GoalKeeper_State::WALKAROUND:
        SetVelocity(WalkSpeed);
        FaceFlat(ball);
        break;
    case GoalKeeper_State::STOLE_BALL:
        StoleBall();
        break;
    case GoalKeeper_State::GET_BALL_DOWN:
        GetBallDown();
        break;
    case GoalKeeper_State::UP_WITH_BALL:
        UpWithBall();
        break;
    case GoalKeeper_State::PASS_HAND:
        PassHand();
        break;
    case GoalKeeper_State::THROW_GATE:
        ThrowGate();
        break;
    case GoalKeeper_State::JUMP_LEFT:
        DiveStep("goalkeeper_high_left", -kHighDiveSpeed);
        break;
    case GoalKeeper_State::JUMP_RIGHT:
        DiveStep("goalkeeper_high_right", kHighDiveSpeed);
        break;
    case GoalKeeper_State::JUMP_LEFT_FLAT:
        DiveStep("goalkeeper_low_left", -positionMoverSpeed);
        break;
    case GoalKeeper_State::JUMP_RIGHT_FLAT:
        DiveStep("goalkeeper_low_right", positionMoverSpeed);
        break;
    case GoalKeeper_State::THROW_BALL:
        ThrowBall();
        break;
    case GoalKeeper_State::PASSING:
    case GoalKeeper_State::SHOOTING:
    case GoalKeeper_State::CONTROLLING:
    case GoalKeeper_State::CHANGE_DIRECTION:
        break;
    }
}

void GoalKeeper_Script::Resting(float d) {
    if (d > kComeOutMin && d < kRestingReach)
        state = GoalKeeper_State::STOLE_BALL;
    else
        Play("Idle");
    if (!sphere) return;
    const Vector3 ball = sphere->transform().position();
    if (inGame && inGame->strengthApplies) {
        // It keeps between the ball and the middle of its goal, sideways along its line.
        const Vector3 me = transform().position();
        const float want = eng::Clamp(ball.x * kAngleShare, -kAngleShift, kAngleShift) + initial_Position.x;
        const float step = eng::Clamp(want - me.x, -kComeOutSpeed * eng::Time::deltaTime(),
                                      kComeOutSpeed * eng::Time::deltaTime());
        transform().SetPosition(Vector3(me.x + step, me.y, me.z));
    }
    FaceFlat(ball);
}

void GoalKeeper_Script::WalkHome(float h) {
    if (h > kHomeReach) {
        SetVelocity(WalkSpeed);
        TurnTowards(initial_Position);
        transform().SetPosition(transform().position() + transform().forward() * Speed);
    } else {
        state = GoalKeeper_State::RESTING;
    }
}

void GoalKeeper_Script::StoleBall() {
    SetVelocity(Speed);
    sphere->SetKinematic(false);
    const bool loose = GathersLooseBall();
    const float c = TurnTowards(sphere->transform().position());
    transform().SetPosition(transform().position() +
                            transform().forward() *
                                ((loose ? kGatherSpeed : kComeOutSpeed) * eng::Time::deltaTime()));
    if (c < 1.f) state = GoalKeeper_State::GET_BALL_DOWN;
    if (c > kGiveUp && !loose) state = GoalKeeper_State::RESTING;
    if (inGame && inGame->state == InGameState::CORNER_AIMING) state = GoalKeeper_State::RESTING;
}

// In open play a ball nobody holds, rolling slowly along the ground inside the keeper's own
// penalty area and within its leash, is the keeper's to pick up.
bool GoalKeeper_Script::GathersLooseBall() const {
    if (!sphere || sphere->owner || !inGame || inGame->state != InGameState::PLAYING) return false;
    // Not the ball it is throwing or kicking away this moment.
    if (IgnoresBall(state) ||
        (state == GoalKeeper_State::THROW_BALL && Current("corner_kick") && NormalizedTime() >= kClearStart))
        return false;
    const Vector3 me = transform().position(), ball = sphere->transform().position(), v = sphere->velocity();
    if (eng::Magnitude(Vector3(v.x, 0.f, v.z)) >= kLooseSpeed || ball.y - me.y > kLooseHeight) return false;
    const float goalLine = initial_Position.z > 0.f ? pitch::kHalfLength : -pitch::kHalfLength;
    const bool inBox = std::fabs(ball.x) < pitch::kPenaltyAreaHalfWidth &&
                       std::fabs(ball.z - goalLine) < pitch::kPenaltyAreaDepth &&
                       std::fabs(ball.z) < pitch::kHalfLength;
    return inBox && eng::Distance(ball, initial_Position) < kLeash - 1.f;
}

bool GoalKeeper_Script::HoldsBall() const {
    switch (state) {
    case GoalKeeper_State::GET_BALL_DOWN:
    case GoalKeeper_State::UP_WITH_BALL:
        return true;
    case GoalKeeper_State::PASS_HAND:
        return NormalizedTime() < kThrowRelease;
    default:
        return false;
    }
}

// The ball rests in the keeper's hands: still, and the keeper's, so that nobody takes it there.
void GoalKeeper_Script::HoldAt(const Vector3& p) {
    sphere->PlaceAt(p);
    sphere->SetVelocity(Vector3(0.f));
    sphere->SetAngularVelocity(Vector3(0.f));
    sphere->owner = &gameObject();
}

void GoalKeeper_Script::GetBallDown() {
    HoldAt(Hand());
    if (hand_bone) sphere->transform().SetRotation(hand_bone->transform().rotation());
    if (Current("goalkeeper_front_guard")) return;
    Play("goalkeeper_lifts_ball");
    state = GoalKeeper_State::UP_WITH_BALL;
}

void GoalKeeper_Script::UpWithBall() {
    HoldAt(Hand() - Vector3(0.f, 0.f, kHeld));
    if (Current("goalkeeper_lifts_ball")) {
        if (center_field) FaceFlat(center_field->transform().position());
        return;
    }
    if (hand_bone) sphere->transform().SetRotation(hand_bone->transform().rotation());
    Play("goalkeeper_serve_high_hand");
    state = GoalKeeper_State::PASS_HAND;
    if (m_stats) m_stats->CountKeeperThrow(SideOfTag(gameObject().tag));
}

void GoalKeeper_Script::PassHand() {
    const float t = NormalizedTime();
    if (t < kThrowRelease) HoldAt(Hand() - Vector3(0.f, 0.f, kHeld));
    if (center_field) FaceFlat(center_field->transform().position());
    sphere->SetKinematic(false);
    if (t > kThrowStart) {
        sphere->SetVelocity(Vector3(0.f));
        sphere->AddForce(transform().forward() * kThrowForward + kThrowExtra);
    }
    if (!Current("goalkeeper_serve_high_hand")) state = GoalKeeper_State::GO_ORIGIN;
}

void GoalKeeper_Script::ThrowGate() {
    if (center_field) FaceFlat(center_field->transform().position());
    if (inGame) inGame->lastTouched = &gameObject();
    sphere->SetKinematic(false);
}

void GoalKeeper_Script::DiveStep(const char* clip, float sideSpeed) {
    Play(clip);
    if (NormalizedTime() < kDiveSlide)
        transform().SetPosition(transform().position() +
                                transform().right() * (sideSpeed * eng::Time::deltaTime()));
    if (!Current(clip)) state = GoalKeeper_State::STOLE_BALL;
}

// The clearance kick pushes only a ball at the keeper's feet, and always up-field: a keeper facing
// its own goal turns the kick round instead of putting the ball in its own net. A ball an outfield
// player holds is never pushed while that player keeps it: a team-mate's is left alone, and at the
// feet of the other side's holder the kick is a challenge, drawn once per kick as a duel is
// (kKeeperChallenge, kHolderResists). Won, it takes the ball off the holder and clears it; lost,
// the kick misses.
void GoalKeeper_Script::ThrowBall() {
    Play("corner_kick");
    if (!Current("corner_kick") || NormalizedTime() < kClearStart) {
        m_challenge = Challenge::None;
        return;
    }
    if (eng::Distance(transform().position(), sphere->transform().position()) > kKickReach) return;
    if (GameObject* holder = sphere->owner.Get(); holder && holder != &gameObject()) {
        const SoccerPlayerController* p = holder->GetComponent<SoccerPlayerController>();
        if (!p || SideOfTag(holder->tag) == SideOfTag(gameObject().tag)) return;
        if (m_challenge == Challenge::None)
            m_challenge = Strong + eng::Random::Range(kKeeperChallenge[0], kKeeperChallenge[1]) >=
                                  p->Strong + eng::Random::Range(kHolderResists[0], kHolderResists[1])
                              ? Challenge::Won
                              : Challenge::Lost;
        if (m_challenge == Challenge::Lost) return;
        sphere->owner = nullptr;
    }
    if (inGame) inGame->lastTouched = &gameObject();
    const float r = eng::Random::Range(kClearForwardMin, kClearForwardMax);
    sphere->AddForce(UpField(transform().forward()) * r + kClearExtra);
}

Vector3 GoalKeeper_Script::UpField(Vector3 direction) const {
    // The keeper's own goal is at the end of its home spot; up-field points the other way.
    const float upField = initial_Position.z > 0.f ? -1.f : 1.f;
    if (direction.z * upField < 0.f) direction.z = -direction.z;
    return direction;
}

bool GoalKeeper_Script::IsBall(const eng::Collision& collision) const {
    const GameObject* other = collision.gameObject;
    return other && other->CompareTag("Ball");
}

void GoalKeeper_Script::OnCollisionEnter(const eng::Collision& collision) {
    if (IsBall(collision)) BallContactBegan();
}

void GoalKeeper_Script::OnCollisionStay(const eng::Collision& collision) {
    if (IsBall(collision)) BallContactStays();
}

void GoalKeeper_Script::BallContactBegan() {
    if (IgnoresBall(state) || !sphere) return;
    if (Parries()) return;
    const bool caught = state != GoalKeeper_State::GET_BALL_DOWN; // not one already in the hands
    HoldAt(Hand());
    if (inGame) inGame->lastTouched = &gameObject();
    state = GoalKeeper_State::GET_BALL_DOWN;
    if (caught && m_stats) m_stats->CountKeeperCatch(SideOfTag(gameObject().tag));
}

// With a strength a keeper gets a hand to a loose ball coming at its goal within its reach (by
// the strength, for the side it plays for), not only to one that hits its body.
bool GoalKeeper_Script::Reaches() const {
    if (!inGame || !inGame->strengthApplies || inGame->state != InGameState::PLAYING || sphere->owner)
        return false;
    if (HoldsBall() || IgnoresBall(state)) return false;
    const StrengthRules& rules = RulesOf(inGame->strength);
    const float reach =
        SideOfTag(gameObject().tag) == Side::Human ? rules.humanKeeperReach : rules.keeperReach;
    const Vector3 me = transform().position(), ball = sphere->transform().position(), v = sphere->velocity();
    const float ownGoal = initial_Position.z > 0.f ? 1.f : -1.f;
    if (v.z * ownGoal < kReachFrom || ball.y - me.y > kReachHeight) return false;
    return eng::Magnitude(Vector3(ball.x - me.x, 0.f, ball.z - me.z)) < reach;
}

// With a strength, a hard shot is not always held: now and then the keeper parries it round the
// post, beside its goal and over its own line, for a corner.
bool GoalKeeper_Script::Parries() {
    if (!inGame || !inGame->strengthApplies || state == GoalKeeper_State::GET_BALL_DOWN) return false;
    const Vector3 v = sphere->velocity();
    if (eng::Magnitude(Vector3(v.x, 0.f, v.z)) < kParryFrom || eng::Random::Value() >= kParryShare)
        return false;
    const float ownGoal = initial_Position.z > 0.f ? 1.f : -1.f;
    const Vector3 ball = sphere->transform().position();
    const float side =
        ball.x != 0.f ? (ball.x > 0.f ? 1.f : -1.f) : (eng::Random::Value() < 0.5f ? -1.f : 1.f);
    sphere->owner = nullptr;
    sphere->SetVelocity(Vector3(side * eng::Random::Range(6.f, 10.f), eng::Random::Range(2.f, 5.f),
                                ownGoal * eng::Random::Range(3.f, 6.f)));
    inGame->lastTouched = &gameObject();
    return true;
}

void GoalKeeper_Script::BallContactStays() {
    if (IgnoresBall(state) || !sphere || !inGame || inGame->state != InGameState::PLAYING) return;
    inGame->lastTouched = &gameObject();
    if (transform().InverseTransformPoint(sphere->transform().position()).y < kLowBall) {
        sphere->owner = nullptr;
        Play("goalkeeper_front_guard");
        state = GoalKeeper_State::GET_BALL_DOWN;
    }
}

void GoalKeeper_Script::Play(const char* clip) {
    if (animator) animator->Play(clip);
}

void GoalKeeper_Script::SetVelocity(float v) {
    if (animator) animator->SetFloat("Velocity", v);
}

bool GoalKeeper_Script::Current(const char* clip) const {
    return animator && animator->currentState() == clip;
}

float GoalKeeper_Script::NormalizedTime() const {
    return animator ? animator->GetCurrentAnimatorStateInfo().normalizedTime : 0.f;
}

void GoalKeeper_Script::FaceFlat(const Vector3& point) {
    const Vector3 me = transform().position();
    if (eng::SqrMagnitude(Vector3(point.x - me.x, 0.f, point.z - me.z)) < 1e-8f) return;
    transform().LookAt(Vector3(point.x, me.y, point.z));
}

float GoalKeeper_Script::TurnTowards(const Vector3& target) {
    const Vector3 local = transform().InverseTransformPoint(target);
    const float c = eng::Magnitude(local);
    if (c <= 1e-6f) return c;
    float turn = local.x / c;
    // A target dead behind gives no sideways part, so the proportional turn would never start and
    // a keeper walking home facing away would walk away for ever: turn it fully instead.
    if (local.z < 0.f && std::fabs(turn) < 1e-4f) turn = 1.f;
    transform().Rotate(Vector3(0.f, turn * kTurnDegrees, 0.f));
    return c;
}

Vector3 GoalKeeper_Script::Hand() const {
    return hand_bone ? hand_bone->transform().position() : transform().position();
}

} // namespace soccer
