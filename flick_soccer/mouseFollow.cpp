/*
 * Keeps the object under the pointer while holding its z at zOffset.
 */
#include "flick_soccer/mouseFollow.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/render/Camera.h"
#include "flick_soccer/BoardPointer.h"

namespace flick {

void mouseFollow::Start() {
    eng::Vector3 p = transform().position();
    p.z = zOffset;
    transform().SetPosition(p);
}

void mouseFollow::Update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vector2 screen = BoardPointer::ScreenPosition();
    // The 10 is the distance from the camera at which the screen point is converted; only x and y
    // of the result are used.
    tmpPosition = cam->ScreenToWorldPoint({screen.x, screen.y, 10.f});
    transform().SetPosition({tmpPosition.x, tmpPosition.y, zOffset});
}

} // namespace flick
