/*
 * Spins the star and, on contact with an object carrying FreePlayBehaviror, reports to the manager
 * and switches the star off.
 */
#include "freeplay/WantedStar.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"

namespace freeplay {

void WantedStar::Update() {
    transform().Rotate(eng::vec::up, spinDegreesPerSecond * eng::Time::deltaTime());
}

void WantedStar::OnTriggerEnter(eng::Collider& other) {
    eng::Rigidbody* body = other.attachedRigidbody();
    // A collider on a child part is traced to its rigidbody's object, where the component is
    // looked for.
    eng::GameObject& who = body ? body->gameObject() : other.gameObject();
    if (!who.GetComponent<FreePlayBehaviror>()) return;
    if (manager) manager->UpdateStarsCount(true);
    gameObject().SetActive(false);
}

} // namespace freeplay
