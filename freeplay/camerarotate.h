#pragma once
// Turns a camera rig about its vertical axis: A and a pointer moving right turn it one way,
// D and a pointer moving left the other, 90 degrees per second each.
#include "engine_interface/core/Component.h"

namespace freeplay {

class camerarotate : public eng::Component {
public:
    void Update() override;
};

} // namespace freeplay
