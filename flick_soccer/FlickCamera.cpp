#include "flick_soccer/FlickCamera.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/render/Camera.h"

namespace flick {

void FlickCamera::Fit() {
    auto* cam = GetComponent<eng::Camera>();
    if (!cam) return;
    float aspect = cam->aspect();
    const bool tall = aspect < 1.f;
    if (tall) aspect = 1.f / aspect;
    // The board's across and along extents as the screen shows them: across runs up a wide
    // screen; a tall screen turns the view a quarter round, so the length runs up it.
    const float up = tall ? halfLength : halfWidth;
    const float side = tall ? halfWidth : halfLength;
    // The score strip covers the top hudShare of the screen: the view is tall enough for the board
    // to fit in the rest, and its centre sits hudShare of the half height above the board's.
    const float half = std::max(up / (1.f - hudShare), side / aspect);
    const float vfov = 2.f * std::atan(half / -kits::board::kCameraDepth) * eng::kRad2Deg;
    cam->fieldOfView = std::min(vfov, 150.f);
    // Upright, the player's end (negative x) is at the bottom, near the thumb: screen up is +x.
    transform().SetEulerAngles({0.f, 0.f, tall ? -90.f : 0.f});
    const eng::Vector3 upOnBoard = tall ? eng::Vector3(1.f, 0.f, 0.f) : eng::Vector3(0.f, 1.f, 0.f);
    transform().SetPosition(eng::Vector3(0.f, kits::board::kCentreY, kits::board::kCameraDepth) +
                            upOnBoard * (half * hudShare));
}

void MenuCameraFit::Fit() {
    auto* cam = GetComponent<eng::Camera>();
    if (!cam) return;
    const float needY = std::max(halfHeight, halfWidth / std::max(0.1f, cam->aspect()));
    cam->fieldOfView = std::min(2.f * std::atan(needY / 10.f) * eng::kRad2Deg, 150.f);
}

} // namespace flick
