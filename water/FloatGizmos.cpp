/*
 * Flips a flag on a key press in Update and, while it is set, has the WaterFloat bodies draw
 * themselves in LateUpdate.
 */
#include "water/FloatGizmos.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "water/WaterFloat.h"

namespace water {

void FloatGizmos::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::G)) show = !show;
}

void FloatGizmos::LateUpdate() {
    if (!show) return;
    for (const WaterFloat* f : eng::FindObjectsOfType<WaterFloat>())
        f->DrawGizmos();
}

} // namespace water
