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
    // A tall window keeps room above the board for the score strip, which spans its width.
    const float needY = std::max(halfWidth, (halfLength + (tall ? 3.f : 0.f)) / aspect);
    const float fov = 2.f * std::atan(needY / -kits::board::kCameraDepth) * eng::kRad2Deg;
    // Taller than wide: the board's length runs up the screen.
    const float vfov =
        tall ? 2.f * std::atan(std::tan(fov * 0.5f * eng::kDeg2Rad) * aspect) * eng::kRad2Deg : fov;
    cam->fieldOfView = std::min(vfov, 150.f);
    transform().SetEulerAngles({0.f, 0.f, tall ? 90.f : 0.f});
}

void MenuCameraFit::Fit() {
    auto* cam = GetComponent<eng::Camera>();
    if (!cam) return;
    const float needY = std::max(halfHeight, halfWidth / std::max(0.1f, cam->aspect()));
    cam->fieldOfView = std::min(2.f * std::atan(needY / 10.f) * eng::kRad2Deg, 150.f);
}

} // namespace flick
