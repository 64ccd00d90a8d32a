#pragma once
// Marks a widget as an on-screen control of the joystick layer (a thumb's button, a pedal, the
// pause button): the player's touch-size setting scales every marked widget, with what is inside
// it, and every Joystick. A TouchKey is a control without the mark. Builders add it where they
// make the control:
//   o.Add<kits::TouchControl>();
#include "engine_interface/core/Component.h"

namespace kits {

class TouchControl : public eng::Component {
public:
    // The largest scale the control takes, whatever the setting: a crowded panel whose buttons would
    // meet beyond it stops there (1 = never grows).
    float maxScale = 1.6f;
};

} // namespace kits
