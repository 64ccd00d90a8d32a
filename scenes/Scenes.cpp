#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("PhysicsDemo", BuildPhysicsDemo);
    engine.RegisterScene("Menu", BuildMenu);
    engine.RegisterScene("Match", BuildMatch);
    engine.RegisterScene("Soccer1", BuildFlickMatch);
    engine.RegisterScene("Penalty-cx", BuildFlickPenalty);
    engine.RegisterScene("Menu-cx", BuildFlickMenu);
    engine.RegisterScene("Config-cx", BuildFlickConfig);
}

const char* DefaultScene() {
    return "Menu";
}

} // namespace scenes
