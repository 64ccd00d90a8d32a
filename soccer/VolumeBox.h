#pragma once
// The world-space box of a scene object's box volume (areas that players are scattered into).
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"

namespace soccer {

struct VolumeBox {
    eng::Vector3 min{0.f};
    eng::Vector3 max{0.f};
};

// The world bounds of the object's box collider, or of its own unit box (scaled and turned by its
// transform) when it has no box collider.
VolumeBox VolumeBoxOf(const eng::GameObject& obj);

} // namespace soccer
