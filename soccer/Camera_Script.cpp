/*
 * Places the camera once per frame in LateUpdate. On the training pitch the target is chosen
 * first, then the state of the match flow on the same object picks how the camera moves. Each view
 * has its own anchor object and leaves the camera alone when that is missing.
 */
#include "soccer/Camera_Script.h"

#include "engine_interface/core/Log.h"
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

void Camera_Script::LateUpdate() {
    if (trainingMode) ChooseTrainingTarget();
    if (!InGameState) return;
    eng::Transform& cam = transform();
    // The member InGameState hides the enum of that name here, so the type needs its namespace.
    const soccer::InGameState s = InGameState->state;
    switch (s) {
    case soccer::InGameState::KICK_OFF:
    case soccer::InGameState::PLAYING:
    case soccer::InGameState::THROW_GATE_RUN:
    case soccer::InGameState::THROW_GATE_REMOVING: {
        if (!target) return;
        const eng::Transform& t = target->transform();
        oldPos = cam.position();
        // The offset runs along the world axes: a target at (10, 0, 5) with the default offset
        // gives (10, 12, -11), whichever way it faces.
        const eng::Vector3 goal = t.position() + targetOffsetPos;
        // Toward a still goal point 20 m away the camera moves 1 m, then 0.95 m, so it eases in.
        cam.SetPosition(oldPos + (goal - oldPos) * kChaseBlend);
        cam.LookAt(t.position());
        return;
    }
    case soccer::InGameState::CORNER_AIMING:
    case soccer::InGameState::CORNER_REMOVING: {
        eng::GameObject* taker = InGameState->candidateTothrowBand.Get();
        if (!taker) return;
        const eng::Transform& k = taker->transform();
        // An upright taker at the origin facing +z puts the camera at (0, 4, -8).
        cam.SetPosition(k.position() - k.forward() * kCornerBehind + k.up() * kCornerAbove);
        if (target) cam.LookAt(target->transform().position());
        return;
    }
    case soccer::InGameState::KICK_OFF0:
        if (!targetKICK_OFF) return;
        cam.SetPosition(targetKICK_OFF->transform().position());
        if (target) cam.LookAt(target->transform().position());
        return;
    default:
        return; // throw-ins, free kicks, celebrations, the end: the camera holds still
    }
}

} // namespace soccer
