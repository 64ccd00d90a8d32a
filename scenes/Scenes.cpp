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
    engine.RegisterScene("Shop-cx", BuildFlickShop);
    engine.RegisterScene("ShopFormation-cx", BuildFlickFormationShop);
    engine.RegisterScene("ShopTeam-cx", BuildFlickTeamShop);
    engine.RegisterScene("BuyCoinPack-cx", BuildFlickCoinPacks);
    engine.RegisterScene("Tournament-cx", BuildFlickTournament);
}

const char* DefaultScene() {
    return "Menu";
}

} // namespace scenes
