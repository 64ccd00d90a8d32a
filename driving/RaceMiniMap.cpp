#include "driving/RaceMiniMap.h"

#include <algorithm>

#include "engine_interface/core/Transform.h"

namespace driving {

using namespace eng;

Vector2 RaceMiniMap::MapPoint(const Vector3& world) const {
    // One scale for both axes, so the circuit keeps its shape.
    const Vector2 span = worldMax - worldMin;
    const float scale = std::min(size.x / std::max(1.f, span.x), size.y / std::max(1.f, span.y));
    const Vector2 offset = (size - span * scale) * 0.5f;
    return offset + Vector2(world.x - worldMin.x, world.z - worldMin.y) * scale;
}

void RaceMiniMap::LateUpdate() {
    for (size_t i = 0; i < cars.size() && i < dots.size(); ++i)
        if (cars[i] && dots[i]) dots[i]->anchoredPosition = MapPoint(cars[i]->transform().position());
}

} // namespace driving
