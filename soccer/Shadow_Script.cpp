/*
 * Resets the object's rotation to one fixed quaternion, built once, each LateUpdate.
 */
#include "soccer/Shadow_Script.h"

#include "engine_interface/core/GameObject.h"

namespace soccer {

void Shadow_Script::LateUpdate() {
    static const eng::Quaternion kDown = eng::Euler(-90.f, 0.f, 0.f);
    transform().SetRotation(kDown);
}

} // namespace soccer
