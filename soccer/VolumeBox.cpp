#include "soccer/VolumeBox.h"

#include <algorithm>

namespace soccer {

bool VolumeBoxOf(const eng::GameObject& obj, VolumeBox& box) {
    // The object's unit box, through its transform: the axis-aligned bounds of its corners.
    const eng::Transform& t = obj.transform();
    box.min = eng::Vector3(1e30f);
    box.max = eng::Vector3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        eng::Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        eng::Vector3 w = t.TransformPoint(corner);
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return true;
}

} // namespace soccer
