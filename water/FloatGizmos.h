#pragma once
// The floating bodies' debug drawing, switched with the G key (off at the start): each body's
// float points, the water-line points under them and the line under its centre with the
// surface normal. The app shows the lines when started with --debug-draw.
#include "engine_interface/core/Component.h"

namespace water {

class FloatGizmos : public eng::Component {
public:
    bool show = false;

    void Update() override;
    void LateUpdate() override;
};

} // namespace water
