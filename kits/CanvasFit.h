#pragma once
// Keeps a canvas's whole reference width on screen: a canvas scales with the screen's height,
// which on a screen narrower than the reference (a phone held upright, a 4:3 window) pushes
// the sides off the screen and makes corner controls overlap. On such a screen this raises the
// canvas's reference height so the reference width just fits; wider screens are left as built.
#include "engine_interface/core/Component.h"

namespace kits {

class CanvasFit : public eng::Component {
public:
    CanvasFit() { SetProcessMode(eng::ProcessMode::Always); } // runs over a pause

    float referenceWidth = 1280.f;               // reference pixels that must fit across
    float referenceHeight = 1280.f * 9.f / 16.f; // the canvas's built reference height

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

} // namespace kits
