#include "driving/TimeController.h"

#include <algorithm>

#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"

namespace driving {

using namespace eng;

void TimeController::Start() {
    keyframes.clear();
    player = Ref<GameObject>(FindWithTag("PlayerCar"));
}

void TimeController::FixedUpdate() {
    if (!player) player = Ref<GameObject>(FindWithTag("PlayerCar"));
    // A reset ends the rewind and starts a new record: played on, the rewind would carry the car
    // off the place and heading the reset gave it, back to where it was before.
    const carController* car = player ? player->GetComponent<carController>() : nullptr;
    if (car && car->resets() != m_seenResets) {
        m_seenResets = car->resets();
        isReversing = false;
        keyframes.clear();
        frameCounter = 0;
    }
    if (isReversing && !m_wasReversing) ++m_rewinds;
    m_wasReversing = isReversing;
    if (!isReversing && player) {
        if (frameCounter < keyframe) {
            ++frameCounter;
        } else {
            frameCounter = 0;
            keyframes.emplace_back(player->transform().position(), player->transform().localEulerAngles());
        }
    } else {
        if (reverseCounter <= 0) {
            reverseCounter = keyframe;
            RestorePositions();
        } else {
            --reverseCounter;
        }
        if (firstRun) {
            firstRun = false;
            RestorePositions();
        }
        // A rewind that ran out in this step leaves the car where the last segment put it.
        if (player && isReversing) {
            float t = keyframe != 0
                          ? Clamp01(static_cast<float>(reverseCounter) / static_cast<float>(keyframe))
                          : 0.f;
            Transform& tr = player->transform();
            tr.SetPosition(previousPosition + (currentPosition - previousPosition) * t);
            // Each angle takes the short way round: a car heading 359 degrees and then 1 degree
            // must not spin through 180, nor roll over between pitches of 359 and 0.5.
            tr.SetLocalEulerAngles({LerpAngle(previousRotation.x, currentRotation.x, t),
                                    LerpAngle(previousRotation.y, currentRotation.y, t),
                                    LerpAngle(previousRotation.z, currentRotation.z, t)});
        }
    }
    if (keyframes.size() > kCapacity) keyframes.erase(keyframes.begin());
}

void TimeController::RestorePositions() {
    if (keyframes.size() >= 2) {
        const Keyframe& last = keyframes[keyframes.size() - 1];
        const Keyframe& before = keyframes[keyframes.size() - 2];
        currentPosition = last.position;
        currentRotation = last.rotation;
        previousPosition = before.position;
        previousRotation = before.rotation;
        keyframes.pop_back();
    } else {
        isReversing = false;
    }
}

} // namespace driving
