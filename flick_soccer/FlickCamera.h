#pragma once
// The flick scenes' cameras. FlickCamera keeps the whole board in view from depth 10 whatever the
// window's shape: the field of view opens up for narrow windows, and a tall (phone) window turns
// the view a quarter round. MenuCameraFit keeps a 21 x 12 metre menu screen in view: narrow
// windows widen the field of view.
#include "engine_interface/core/Component.h"
#include "kits/FlickBoard.h"

namespace flick {

class FlickCamera : public eng::Component {
public:
    float halfLength =
        kits::board::kHalfLength + kits::board::kGoalDepth + 1.f; // metres to keep in view along x
    float halfWidth = kits::board::kHalfWidth + 1.2f;             // ... and along y
    float hudShare = 0.15f; // the share of the screen height the score strip takes at the top
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

class MenuCameraFit : public eng::Component {
public:
    float halfWidth = 10.5f, halfHeight = 6.f;
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

} // namespace flick
