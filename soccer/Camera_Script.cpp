#include "soccer/Camera_Script.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "soccer/InGameState_Script.h"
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

bool Camera_Script::Framing(eng::Vector3& place, eng::Vector3& look) const {
    const soccer::InGameState s = InGameState->state;
    const eng::GameObject* taker = InGameState->candidateTothrowBand.Get();
    switch (s) {
    case soccer::InGameState::KICK_OFF:
    case soccer::InGameState::PLAYING:
    case soccer::InGameState::THROW_GATE_RUN:
    case soccer::InGameState::THROW_GATE_REMOVING:
    case soccer::InGameState::GOAL: // straight back on the ball after a goal, not on the net
    case soccer::InGameState::CELEBRATING:
        if (!target) return false;
        look = target->transform().position();
        place = look + targetOffsetPos;
        return true;
    case soccer::InGameState::THROW_BAND_AIMING:
    case soccer::InGameState::THROW_BAND_REMOVING:
    case soccer::InGameState::FAULT_AIMING:
    case soccer::InGameState::FAULT_REMOVING:
        // The taker of a throw-in or a free kick in the middle of the view.
        if (!taker) return false;
        look = taker->transform().position();
        place = look + targetOffsetPos;
        return true;
    case soccer::InGameState::CORNER_AIMING:
    case soccer::InGameState::CORNER_REMOVING: {
        // From behind the taker, looking past it into the pitch (towards the centre spot), so the
        // taker and the box are in view rather than the ground beyond the flag.
        if (!taker) return false;
        const eng::Vector3 k = taker->transform().position();
        eng::Vector3 in(-k.x, 0.f, -k.z);
        const float len = eng::Magnitude(in);
        in = len > 1e-3f ? in / len : eng::Vector3(0.f, 0.f, 1.f);
        place = k - in * kCornerBehind + eng::Vector3(0.f, kCornerAbove, 0.f);
        look = eng::Vector3(k.x, 0.f, k.z) + in * kCornerLookAhead;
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
    const float share = 1.f - std::exp(-std::max(dt, 0.f) / kEaseSeconds);
    cam.SetPosition(oldPos + (place - oldPos) * share);
    m_look = m_look + (look - m_look) * share;
    cam.LookAt(m_look);
}

} // namespace soccer
