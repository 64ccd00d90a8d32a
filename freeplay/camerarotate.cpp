/*
 * Turns its object by a step scaled with frame time; keys and pointer add up, so A with a
 * rightward pointer gives 180 degrees per second.
 */
#include "freeplay/camerarotate.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"

namespace freeplay {

using eng::Input;
using eng::KeyCode;

void camerarotate::Update() {
    const float step = 90.f * eng::Time::deltaTime();
    eng::Transform& t = transform();
    if (Input::GetKey(KeyCode::A)) t.Rotate(eng::vec::up, step);
    if (Input::GetKey(KeyCode::D)) t.Rotate(eng::vec::up, -step);
    const float mouseX = Input::GetAxis("Mouse X");
    // Only the direction of pointer movement counts, not its speed.
    if (mouseX > 0.f) t.Rotate(eng::vec::up, step);
    if (mouseX < 0.f) t.Rotate(eng::vec::up, -step);
}

} // namespace freeplay
