/*
 * Refits the canvas's reference size to the current screen, leaving it alone while the screen has
 * no size.
 */
#include "kits/CanvasFit.h"

#include <algorithm>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

void CanvasFit::Fit() {
    auto* canvas = GetComponent<eng::Canvas>();
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    if (!canvas || w <= 0.f || h <= 0.f) return;
    canvas->referenceResolution.x = referenceWidth;
    // A 960 by 1280 screen needs about 1707; at 1920 by 1080 it stays 720.
    canvas->referenceResolution.y = std::max(referenceHeight, referenceWidth * h / w);
}

} // namespace kits
