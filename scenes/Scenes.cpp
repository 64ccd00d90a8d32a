#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) { engine.RegisterScene("Demo", BuildDemo); }

const char* DefaultScene() { return "Demo"; }

} // namespace scenes
