#include "soccer/VolumeBox.h"

#include <algorithm>

#include "engine_interface/physics/ColliderShapes.h"

namespace soccer {

VolumeBox VolumeBoxOf(const eng::GameObject& obj) {
    VolumeBox box;
    // The object's box collider (its centre and size in the object's space), or else the object's
    // own unit box; the world bounds of its eight corners either way.
    eng::Vector3 center(0.f), size(1.f);
    if (const auto* collider = obj.GetComponent<eng::BoxCollider>()) {
        center = collider->center();
        size = collider->size();
    }
    const eng::Transform& t = obj.transform();
    box.min = eng::Vector3(1e30f);
    box.max = eng::Vector3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const eng::Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const eng::Vector3 w = t.TransformPoint(center + corner * size);
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

} // namespace soccer
