#pragma once
// The pause of the driving scenes ("Race", "Course"): the shared pause panel (resume, restart,
// settings, how to play, back to the hub) with the II button on the mode's interface, and the
// hold of the drive while the mode's card is open on its first start.
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "shell/PauseMenu.h"

namespace scenes {

// Builds the panel and the II button on `hud` (its top right corner at `buttonPos` from the top
// right of the screen); `extras` are the mode's own buttons after Restart. The card opens by
// itself on the mode's first start in a window run; autoplayed and headless runs go on without it.
shell::PauseMenu& BuildRacePause(eng::Scene& s, eng::GameObject& hud, const std::string& mode,
                                 eng::Vector2 buttonPos, std::vector<shell::PauseExtraButton> extras = {});

} // namespace scenes
