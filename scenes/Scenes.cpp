#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("PhysicsDemo", BuildPhysicsDemo);
    engine.RegisterScene("Menu", BuildMenu);
    engine.RegisterScene("Match", BuildMatch);
    engine.RegisterScene("Race", BuildRace);
    engine.RegisterScene("Course", BuildCourse);
    engine.RegisterScene("FreePlay", BuildFreePlay);
}

const char* DefaultScene() {
    return "Menu";
}

} // namespace scenes
