// The physics events of an outfield player, resolved into the contact rules.
#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Collider.h"
#include "engine_interface/physics/PhysicsTypes.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

void SoccerPlayerController::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    // The other side's collider may sit on a child of its body: the body's object decides.
    eng::GameObject& other = collision.transform ? collision.transform->gameObject() : *collision.gameObject;
    if (sphere && other.GetComponentInParent<SoccerBallController>() == sphere.Get())
        OnBallTouched();
    else
        OnBodyTouched();
}

void SoccerPlayerController::OnTriggerEnter(eng::Collider& other) {
    OnVolumeEntered(other.gameObject());
}

} // namespace soccer
