/*
 * Polls each frame and quits when Escape is let go.
 */
#include "shell/ExitScript.h"

#include "engine_interface/core/Engine.h"

namespace shell {

void ExitScript::Update() {
    if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) eng::Application::Quit();
}

} // namespace shell
