#include "soccer/Camera_Training.h"

#include "engine_interface/render/Camera.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

void Camera_Training::Start() {
    InGameState = eng::Ref<InGameState_Script>(GetComponent<InGameState_Script>());
    trainingMode = false; // the pick of the match camera is not this camera's
}

void Camera_Training::LateUpdate() {
    if (sphere) target = eng::Ref<eng::GameObject>(sphere->gameObject());
    m_easeSeconds = kEaseSeconds;
    const auto* lens = GetComponent<eng::Camera>();
    auto seen = [lens](const eng::GameObject* o) {
        if (!o || !o->activeInHierarchy()) return true;
        const eng::Vector3 v = lens->WorldToViewportPoint(o->transform().position());
        return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
    };
    if (lens && sphere && (!seen(&sphere->gameObject()) || !seen(sphere->inputPlayer.Get())))
        m_easeSeconds = kCatchUpSeconds;
    Camera_Script::LateUpdate();
}

bool Camera_Training::Framing(eng::Vector3& place, eng::Vector3& look) const {
    if (!InGameState || !sphere) return Camera_Script::Framing(place, look);
    switch (InGameState->state) {
    case InGameState::KICK_OFF:
    case InGameState::PLAYING:
    case InGameState::GOAL:
    case InGameState::CELEBRATING: {
        const eng::Vector3 ball = ChasePoint(sphere->transform().position());
        const eng::GameObject* you = sphere->inputPlayer.Get();
        if (!you || !you->activeInHierarchy()) {
            look = ball;
            place = look + targetOffsetPos;
        } else {
            FrameBoth(ball, you->transform().position(), place, look);
        }
        return true;
    }
    default:
        return Camera_Script::Framing(place, look);
    }
}

} // namespace soccer
