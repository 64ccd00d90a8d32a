#pragma once
// The pause panel of the driving scenes, assembled around driving::RacePause.
#include <string>

#include "driving/RacePause.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"

namespace scenes {

// Builds the II button on `hud` (its top right corner at `buttonPos` from the top right of the
// screen) and the pause panel on a canvas of its own above the scene's interface, with the
// settings screen, `mode`'s how-to-play card and a restart of the scene named `mode`. The card opens by
// itself on the mode's first start in a window run; autoplayed and headless runs go on without it.
driving::RacePause& BuildRacePause(eng::Scene& s, eng::GameObject& hud, const std::string& mode,
                                   eng::Vector2 buttonPos);

} // namespace scenes
