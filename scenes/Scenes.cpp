#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("Menu", BuildMenu);
}

const char* DefaultScene() { return "Menu"; }

} // namespace scenes
