#pragma once
// The world-space box of a scene object's box volume (areas that players are scattered into).
#include "engine_interface/GameObject.h"
#include "engine_interface/Math.h"

namespace soccer {

struct VolumeBox {
    eng::Vector3 min{0.f};
    eng::Vector3 max{0.f};
};

// Fills `box` from the object's box volume; false when the object has none.
bool VolumeBoxOf(const eng::GameObject& obj, VolumeBox& box);

} // namespace soccer
