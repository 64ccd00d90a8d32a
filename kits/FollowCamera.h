#pragma once
// The third-person follow camera: it keeps the camera desiredDistance behind its target,
// raised by offsetVector (world axes), looking at the target, easing towards that place. The
// follow aid beside it keeps the camera from sinking below the ground while following. Both
// are switched on and off by whoever takes the view (the free-play manager for the helicopter).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
}

namespace kits {

class FollowCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    eng::Vector3 offsetVector{0.f, 3.f, 0.f}; // metres, world axes, added above the target
    float desiredDistance = 8.f;              // metres behind the target
    float sharpness = 4.f;                    // 1/s: how quickly the camera closes on its place
    // A building or anything else between the target and the camera: the camera comes in front
    // of it (along the line to the target) instead of showing its inside.
    bool keepInSight = false;

    void LateUpdate() override;
    // The place the camera eases to.
    eng::Vector3 DesiredPosition() const;
};

class FollowAid : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float minHeight = 1.f; // metres above the ground plane the camera keeps

    void LateUpdate() override;
};

} // namespace kits
