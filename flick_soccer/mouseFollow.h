#pragma once
// Keeps the drag helper under the pointer: the pointer's screen position at a depth of 10 from the
// main camera (the board), held at the helpers' depth.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace flick {

class mouseFollow : public eng::Component {
public:
    float zOffset = -0.5f;
    eng::Vector3 tmpPosition{0.f};

    void Start() override;
    void Update() override;
};

} // namespace flick
