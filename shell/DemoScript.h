#pragma once
// A scene switch through a screen fade: the screen fades to `loadToColor`, `scene` is loaded and
// the new scene fades in.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace shell {

class DemoScript : public eng::Component {
public:
    std::string scene;                            // the scene to load (set in the scene)
    eng::Color loadToColor = eng::Color::White(); // the colour the screen fades to
    static constexpr float kFadeSpeed = 1.f;      // fade-speed multiplier

    void GoFade();
};

} // namespace shell
