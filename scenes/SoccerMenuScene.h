#pragma once
// The soccer menu's second layout, for a phone held upright: see SoccerMenuUpright.cpp.
#include "engine_interface/core/Math.h"

namespace eng {
class Scene;
}

namespace scenes {

inline constexpr eng::Vector2 kSoccerMenuUprightReference{400.f, 770.f};

// Gives the built soccer menu its upright places; call once the menu is built.
void AddSoccerMenuUprightLayout(eng::Scene& scene);

} // namespace scenes
