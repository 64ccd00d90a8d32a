#pragma once
// Keeps a blob shadow pointing straight down whatever its parent (a running, turning player) does.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace soccer {

class Shadow_Script : public eng::Component {
public:
    eng::Vector3 test{0.f}; // kept for scene bindings; not read

    // World rotation := Euler (-90, 0, 0), after the parent has moved this frame.
    void LateUpdate() override;
};

} // namespace soccer
