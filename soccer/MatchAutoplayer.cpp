#include "soccer/MatchAutoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "kits/Joystick.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr int kTapFinger = 7; // the finger that taps buttons (the pointer drags the stick)

eng::Button* ButtonNamed(const char* name) {
    GameObject* o = eng::Find(name);
    return o ? o->GetComponent<eng::Button>() : nullptr;
}

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.f, v.z);
}

bool Tagged(const GameObject* obj, const char* tag) {
    return obj && obj->CompareTag(tag);
}

// Turns `from` towards `to` about the vertical axis by at most `maxDegrees`.
Vector3 TurnTowards(Vector3 from, Vector3 to, float maxDegrees) {
    from = eng::Normalized(Flat(from));
    to = eng::Normalized(Flat(to));
    if (from == Vector3(0.f)) return to;
    const float angle = eng::SignedAngle(from, to, eng::vec::up);
    const float step = eng::Clamp(angle, -maxDegrees, maxDegrees);
    return eng::AngleAxis(step, eng::vec::up) * from;
}

} // namespace

void MatchAutoplayer::Start() {
    m_ball.Reset(eng::FindObjectOfType<SoccerBallController>());
    if (GameObject* cam = eng::FindWithTag("MainCamera"))
        m_flow.Reset(cam->GetComponent<InGameState_Script>());
    m_stick.Reset(eng::FindObjectOfType<kits::Joystick>());
    m_pass.Reset(ButtonNamed("PassButton"));
    m_shoot.Reset(ButtonNamed("ShootButton"));
    m_tackle.Reset(ButtonNamed("TackleButton"));
    m_passAfter = eng::Random::Range(passAfterMin, passAfterMax);
    for (GameObject* o : eng::FindGameObjectsWithTag("OponentTeam"))
        m_opponents.emplace_back(o);
}

void MatchAutoplayer::Update() {
    eng::InputState& input = eng::Engine::Current().input();
    const float dt = eng::Time::deltaTime();
    m_sinceTackle += dt;
    m_sinceShot += dt;

    // A tap lasts one frame: the finger that went down last frame comes up now (the click).
    if (m_tapDown) {
        input.TouchEvent(kTapFinger, m_tapAt, eng::TouchPhase::Ended);
        m_tapDown = false;
    }
    DriveStick(Decide());
    // A human-side free kick, corner or throw-in waits for the pass button: take it after a moment.
    const bool aiming = m_flow && (m_flow->state == InGameState::FAULT_AIMING ||
                                   m_flow->state == InGameState::CORNER_AIMING ||
                                   m_flow->state == InGameState::THROW_BAND_AIMING);
    m_restartWait = aiming ? m_restartWait + dt : 0.f;
    if (m_restartWait > restartAfter) {
        Tap(m_pass);
        m_restartWait = 0.f;
    }
    if (m_queuedTap && !m_tapDown) {
        auto* rect = m_queuedTap->GetComponent<eng::RectTransform>();
        if (rect) {
            m_tapAt = rect->ScreenRect().center();
            input.TouchEvent(kTapFinger, m_tapAt, eng::TouchPhase::Began);
            m_tapDown = true;
            ++m_taps;
        }
        m_queuedTap = nullptr;
    }
}

void MatchAutoplayer::Tap(const eng::Ref<eng::Button>& button) {
    if (button && !m_queuedTap && !m_tapDown) m_queuedTap = button;
}

Vector2 MatchAutoplayer::Decide() {
    if (!m_ball || !m_flow || m_flow->state != InGameState::PLAYING) return Vector2(0.f);
    GameObject* me = m_ball->inputPlayer.Get();
    if (!me) return Vector2(0.f);
    if (m_ball->owner.Get() == me) return WithBall(*me);
    m_holding = 0.f;
    return WithoutBall(*me);
}

// With the ball: run at the goal round the opponents ahead, shoot in range, pass now and then.
Vector2 MatchAutoplayer::WithBall(GameObject& me) {
    const float dt = eng::Time::deltaTime();
    const Vector3 pos = me.transform().position();
    m_holding += dt;
    // At the goal, or in from the goal line (a rebound fetched): back out to the shooting zone.
    // Out wide short of the attacking third it runs on up its wing, to cross from there.
    const bool wingRun = std::fabs(pos.x) > kCrossWide && pos.z < kCrossFromZ;
    const Vector3 aim = pos.z > shootToZ ? Vector3(pos.x * 0.5f, 0.f, shootFromZ + 4.f)
                        : wingRun        ? Vector3(pos.x, 0.f, pos.z + 20.f)
                                         : Vector3(0.f, 0.f, pitch::kHalfLength);
    bool closedDown = false; // an opponent within tackling reach
    for (const eng::Ref<GameObject>& o : m_opponents)
        if (o && eng::Magnitude(Flat(o->transform().position() - pos)) < snapShotPressure) closedDown = true;
    // Closed down a little further out it shoots early rather than run into the tackle.
    const float from = closedDown ? shootFromZ - snapShotExtra : shootFromZ;
    const bool inRange = pos.z > from && pos.z < shootToZ && std::fabs(pos.x) < shootHalfWidth;
    // In range it turns to the goal first: a shot goes where the player faces.
    const Vector3 toGoal = Flat(Vector3(0.f, 0.f, pitch::kHalfLength) - pos);
    Vector3 want = inRange ? toGoal : Flat(aim - pos);
    // Step round the nearest opponent ahead.
    float nearest = dodgeReach;
    Vector3 dodge(0.f);
    bool pressed = false;
    for (const eng::Ref<GameObject>& o : m_opponents) {
        if (!o) continue;
        const Vector3 to = Flat(o->transform().position() - pos);
        const float d = eng::Magnitude(to);
        if (d < 2.5f) pressed = true;
        if (d < nearest && eng::Dot(eng::Normalized(to), eng::Normalized(want)) > 0.3f) {
            nearest = d;
            const float side = eng::Cross(want, to).y > 0.f ? -1.f : 1.f;
            dodge = eng::Normalized(eng::Cross(eng::vec::up, want)) * side * 1.3f;
        }
    }
    want = eng::Normalized(want) + dodge;
    if (std::fabs(pos.x) > 32.f) want.x -= eng::Sign(pos.x) * 1.5f; // keep off the touch line
    m_heading = TurnTowards(m_heading, want, turnPerFrame);

    // Pressed in its own half it plays the ball away at once (a defender's pass there is a clearance).
    bool pressedAtHome = false;
    if (pos.z < 0.f)
        for (const eng::Ref<GameObject>& o : m_opponents)
            if (o && eng::Magnitude(Flat(o->transform().position() - pos)) < pressReach) pressedAtHome = true;
    const bool facingGoal =
        eng::Dot(eng::Normalized(Flat(me.transform().forward())), eng::Normalized(toGoal)) > 0.9f;
    if (inRange && facingGoal && m_sinceShot > 1.f) {
        Tap(m_shoot);
        m_sinceShot = 0.f;
        m_fallBackLeft = fallBackAfterShot;
    } else if (m_holding > m_passAfter || (pressed && m_holding > 0.6f) ||
               (pressedAtHome && m_holding > 0.3f) ||
               (InCrossingArea(pos, true) && m_holding > 0.3f)) { // wide in the attacking third: a cross
        Tap(m_pass);
        m_holding = 0.f;
        m_passAfter = eng::Random::Range(passAfterMin, passAfterMax);
    }
    return StickFor(m_heading);
}

// Without the ball: fetch a loose ball, wait goal-side of an opposing holder and now and then go
// in for it, fall back for a moment after a shot.
Vector2 MatchAutoplayer::WithoutBall(GameObject& me) {
    const float dt = eng::Time::deltaTime();
    const Vector3 pos = me.transform().position();
    const Vector3 ball = m_ball->transform().position();
    GameObject* holder = m_ball->owner.Get();
    m_fallBackLeft -= dt;
    Vector3 target = ball;
    if (m_fallBackLeft > 0.f && !Tagged(holder, "PlayerTeam1") && ball.z < deepRebound) {
        // After a shot it jogs back towards the halfway line instead of chasing the rebound
        // (one that runs on to the goal line it still fetches).
        target = Vector3(pos.x, pos.y, pos.z - 10.f);
    } else if (holder) {
        const Vector3 at = holder->transform().position();
        target = at + holder->transform().forward();
        if (holder->CompareTag("OponentTeam")) target = AgainstHolder(pos, at, target);
    } else {
        m_commitLeft = 0.f;
        target = ball + Flat(m_ball->velocity()) * 0.35f; // meet a rolling ball a little ahead
    }
    // Stay on the pitch (a ball in the net is fetched, one against the stands is met at the line).
    target.x = eng::Clamp(target.x, -pitchHalfWidth, pitchHalfWidth);
    target.z = eng::Clamp(target.z, -pitchHalfLength, pitchHalfLength);
    const Vector3 want = Flat(target - pos);
    if (eng::Magnitude(want) < 0.05f) return Vector2(0.f);
    m_heading = eng::Normalized(want);
    return StickFor(m_heading);
}

// Against a computer holder it keeps goal-side a few metres off, and now and then (always near
// its own box) commits to a challenge: run in and tap tackle. Returns where to run.
Vector3 MatchAutoplayer::AgainstHolder(const Vector3& pos, const Vector3& at, Vector3 target) {
    const float dt = eng::Time::deltaTime();
    m_sinceDecision += dt;
    if (m_sinceDecision >= 1.f) {
        m_sinceDecision = 0.f;
        const bool inOwnHalf = at.z < holdLineZ;
        if (m_commitLeft <= 0.f && (at.z < defendFromZ || (inOwnHalf && eng::Random::Value() < commitChance)))
            m_commitLeft = 3.f;
    }
    m_commitLeft -= dt;
    // Waiting: goal-side of the holder, and no further up than its own line.
    if (m_commitLeft <= 0.f) target = Vector3(at.x, at.y, std::min(at.z - shadowDistance, holdLineZ));
    if (m_commitLeft > 0.f && eng::Distance(pos, at) < tackleReach && m_sinceTackle > tackleCooldown) {
        Tap(m_tackle);
        m_sinceTackle = 0.f;
    }
    return target;
}

// The stick deflection that makes the controlled player run along `worldDirection`: the game
// reads the stick as the screen's directions on the ground (MatchKeyAxes).
Vector2 MatchAutoplayer::StickFor(const Vector3& worldDirection) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return Vector2(0.f);
    const KeyAxes axes = MatchKeyAxes();
    const Vector3 r = axes.right, f = axes.up;
    const float det = r.x * f.z - r.z * f.x;
    if (std::fabs(det) < 1e-4f) return Vector2(0.f);
    const Vector3 d = worldDirection;
    Vector2 v((d.x * f.z - d.z * f.x) / det, (r.x * d.z - r.z * d.x) / det);
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vector2(0.f);
}

void MatchAutoplayer::DriveStick(Vector2 value) {
    if (!m_stick) return;
    eng::InputState& input = eng::Engine::Current().input();
    const Vector2 center = m_stick->CenterOnScreen();
    // The stick takes a press one frame after it was made (it reads input after the every-frame
    // hooks), so a press is given two frames before it is looked at again.
    if (m_sincePress < 2) {
        ++m_sincePress;
        return;
    }
    if (!m_pointerDown || !m_stick->dragging()) {
        // (Re)take the stick: a press at its centre, then drags.
        if (m_pointerDown) input.PointerButton(0, false);
        input.PointerMove(center);
        input.PointerButton(0, true);
        m_pointerDown = true;
        m_sincePress = 0;
        return;
    }
    input.PointerMove(center + value * m_stick->RadiusOnScreen());
}

} // namespace soccer
