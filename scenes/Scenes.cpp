#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("PhysicsDemo", BuildPhysicsDemo);
    engine.RegisterScene("Menu", BuildMenu);
    engine.RegisterScene("Match", BuildMatch);
    engine.RegisterScene("UnblockMe", BuildUnblockMe);
    engine.RegisterScene("HomeLayBricks", BuildHomeLayBricks);
    engine.RegisterScene("SlotMachine", BuildSlotMachine);
    engine.RegisterScene("MenuCHECKERS", BuildMenuCheckers);
    engine.RegisterScene("ShootingBubble", BuildShootingBubble);
    engine.RegisterScene("pzcman", BuildPzcman);
    engine.RegisterScene("ShootWall", BuildShootWall);
    engine.RegisterScene("Billard", BuildBillard);
}

const char* DefaultScene() {
    return "Menu";
}

} // namespace scenes
