#include "soccer/Camera_Training.h"

#include "engine_interface/core/Log.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

void Camera_Training::Start() {
    InGameState = eng::Ref<InGameState_Script>(GetComponent<InGameState_Script>());
    trainingMode = false; // the pick of the match camera is not this camera's
    InvokeRepeating(&Camera_Training::checkEveryThingOK, 5.f, 63.f);
}

void Camera_Training::checkEveryThingOK() {
    // The view goes to the holder, else to the loose-ball view point (the target object itself
    // stays where it is: lifting it out of the stadium would leave the camera on the sky).
    if (sphere && sphere->owner) {
        eng::GameObject* holder = sphere->owner.Get();
        target = eng::Ref<eng::GameObject>(holder);
        eng::Log("target=>" + holder->name);
        return;
    }
    eng::Log("targetAll=>");
    if (targetAll) target = targetAll;
}

} // namespace soccer
