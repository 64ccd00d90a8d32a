#include "soccer/Camera_Script.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/render/Camera.h"
#include "soccer/InGameState_Script.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

void Camera_Script::Start() {
    InGameState = eng::Ref<InGameState_Script>(GetComponent<InGameState_Script>());
}

void Camera_Script::callForReplacement() {
    if (!sphere) return;
    eng::Transform* picked = sphere->ActivateNearestPlayerInTraining();
    target = picked ? eng::Ref<eng::GameObject>(picked->gameObject()) : eng::Ref<eng::GameObject>();
}

void Camera_Script::ChooseTrainingTarget() {
    if (!sphere) return;
    if (eng::GameObject* holder = sphere->owner.Get()) {
        target = eng::Ref<eng::GameObject>(holder);
        eng::Log("target=>" + holder->name);
        return;
    }
    eng::Log("targetAll=>");
    target = eng::Ref<eng::GameObject>(sphere->gameObject());
    Invoke(&Camera_Script::callForReplacement, kReplacementDelay);
}

eng::Vector3 Camera_Script::ChasePoint(const eng::Vector3& at) {
    if (at.y <= pitch::kGround) return at;
    return eng::Vector3(at.x, pitch::kGround + (at.y - pitch::kGround) * kHeightShare, at.z);
}

bool Camera_Script::Framing(eng::Vector3& place, eng::Vector3& look) const {
    const soccer::InGameState s = InGameState->state;
    const eng::GameObject* taker = InGameState->candidateTothrowBand.Get();
    switch (s) {
    case soccer::InGameState::KICK_OFF:
    case soccer::InGameState::PLAYING:
    case soccer::InGameState::GOAL: // straight back on the ball after a goal, not on the net
    case soccer::InGameState::CELEBRATING:
        if (!target) return false;
        look = ChasePoint(target->transform().position());
        break;
    case soccer::InGameState::THROW_BAND_AIMING:
    case soccer::InGameState::THROW_BAND_REMOVING:
    case soccer::InGameState::FAULT_AIMING:
    case soccer::InGameState::FAULT_REMOVING:
        // The taker of a throw-in or a free kick in the middle of the view.
        if (!taker) return false;
        look = taker->transform().position();
        break;
    case soccer::InGameState::CORNER_AIMING:
    case soccer::InGameState::CORNER_REMOVING: {
        // The taker and the box (up to the penalty spot).
        if (!taker) return false;
        const eng::Vector3 k = taker->transform().position();
        const float end = k.z < 0.f ? -1.f : 1.f;
        FrameBoth(k, eng::Vector3(0.f, k.y, end * (pitch::kHalfLength - pitch::kPenaltySpotDistance)), place,
                  look);
        return true;
    }
    case soccer::InGameState::THROW_GATE:
    case soccer::InGameState::THROW_GATE_RUN:
    case soccer::InGameState::THROW_GATE_REMOVING: {
        // The keeper at the goal-kick spot and the pitch it kicks into, not the net behind it; once
        // the ball is on its way, after the ball.
        const eng::GameObject* spot = InGameState->throw_goal.Get();
        if (!spot) spot = target.Get();
        if (!spot) return false;
        const eng::Vector3 at = spot->transform().position();
        if (target && eng::Distance(target->transform().position(), at) > 3.f) {
            look = ChasePoint(target->transform().position());
            break;
        }
        FrameBoth(at, at + eng::Vector3(0.f, 0.f, at.z < 0.f ? kGoalKickAhead : -kGoalKickAhead), place,
                  look);
        return true;
    }
    case soccer::InGameState::KICK_OFF0:
        if (!targetKICK_OFF) return false;
        place = targetKICK_OFF->transform().position();
        look = target ? target->transform().position() : place + eng::Vector3(0.f, 0.f, 1.f);
        return true;
    default:
        return false; // set-ups of a single frame, the end: the camera holds still
    }
    place = look + targetOffsetPos;
    KeepInsideTheStands(place, look);
    return true;
}

// The chase stands off the ball towards a corner of the ground: near a touch or goal line it would
// stand inside or behind a stand and see only its back. The whole view slides back in instead
// (no turn), so the ball lies off the middle of the screen but in view.
eng::Vector3 Camera_Script::InsideTheStands(const eng::Vector3& place) {
    return eng::Vector3(std::clamp(place.x, -kStandsInnerX, kStandsInnerX), place.y,
                        std::clamp(place.z, kStandsInnerSouthZ, kStandsInnerNorthZ));
}

void Camera_Script::KeepInsideTheStands(eng::Vector3& place, eng::Vector3& look) {
    const eng::Vector3 inside = InsideTheStands(place);
    look += inside - place;
    place = inside;
}

void Camera_Script::FrameBoth(const eng::Vector3& a, const eng::Vector3& b, eng::Vector3& place,
                              eng::Vector3& look) const {
    look = (a + b) * 0.5f;
    const auto* lens = GetComponent<eng::Camera>();
    const float tanHalf = std::tan((lens ? lens->fieldOfView : 60.f) * 0.5f * eng::kDeg2Rad);
    const float aspect = lens ? lens->aspect() : 16.f / 9.f;
    const float edge = 1.f - kViewMargin;
    auto inView = [&](const eng::Vector3& from, const eng::Vector3& p) {
        const eng::Vector3 local = eng::Inverse(eng::LookRotation(look - from)) * (p - from);
        return local.z > 0.f && std::fabs(local.x) <= local.z * tanHalf * aspect * edge &&
               std::fabs(local.y) <= local.z * tanHalf * edge;
    };
    // In front of the stands: a view that would stand in one turns a little (and climbs) instead.
    for (float back = 1.f;; back += 0.1f) {
        place = InsideTheStands(look + targetOffsetPos * back);
        if (back >= kMaxPullBack || (inView(place, a) && inView(place, b))) return;
    }
}

KeyAxes MatchKeyAxes() {
    KeyAxes axes;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return axes;
    const eng::Transform& t = cam->transform();
    const auto* chase = cam->GetComponent<Camera_Script>();
    eng::Vector3 heading = chase && chase->enabled() ? -chase->targetOffsetPos : t.forward();
    heading.y = 0.f;
    if (eng::Magnitude(heading) < 1e-3f) heading = eng::Vector3(t.up().x, 0.f, t.up().z); // straight down
    if (eng::Magnitude(heading) < 1e-3f) return axes;
    axes.up = eng::Normalized(heading);
    eng::Vector3 right = eng::LookRotation(axes.up) * eng::vec::right;
    right.y = 0.f;
    axes.right = eng::Normalized(right);
    return axes;
}

void Camera_Script::LateUpdate() {
    if (trainingMode) ChooseTrainingTarget();
    if (!InGameState) return;
    eng::Vector3 place, look;
    if (!Framing(place, look)) return;
    eng::Transform& cam = transform();
    oldPos = cam.position();
    if (!m_eased) { // the first framing is taken as it stands
        m_look = look;
        m_eased = true;
        cam.SetPosition(place);
        cam.LookAt(m_look);
        return;
    }
    // Eased towards the framing, by the frame's time: no jump from one framing to the next.
    const float dt = eng::Time::deltaTime();
    const float share = 1.f - std::exp(-std::max(dt, 0.f) / m_easeSeconds);
    cam.SetPosition(oldPos + (place - oldPos) * share);
    m_look = m_look + (look - m_look) * share;
    cam.LookAt(m_look);
}

} // namespace soccer
