#include "scenes/Scenes.h"

#include "minigames/Catalogue.h"
#include "minigames/Picker.h"
#include "shell/GameSettings.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
    shell::SettingsSystem::Install(engine); // the player's settings, for every scene and the summary
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("PhysicsDemo", BuildPhysicsDemo);
    engine.RegisterScene("Menu", BuildMenu);
    engine.RegisterScene("Match", BuildMatch);
    engine.RegisterScene("SoccerMenu", BuildSoccerMenu);
    engine.RegisterScene("Training", BuildTraining);
    engine.RegisterScene("Harbour", BuildHarbour);
    engine.RegisterScene("Soccer1", BuildFlickMatch);
    engine.RegisterScene("Penalty-cx", BuildFlickPenalty);
    engine.RegisterScene("Race", BuildRace);
    engine.RegisterScene("Course", BuildCourse);
    engine.RegisterScene("FreePlay", BuildFreePlay);
    for (const minigames::MiniGameEntry& game : minigames::Catalogue())
        engine.RegisterScene(std::string(game.scene), game.build);
    engine.RegisterScene(minigames::kPickerScene, minigames::BuildPicker);
    engine.RegisterScene("Menu-cx", BuildFlickMenu);
    engine.RegisterScene("Config-cx", BuildFlickConfig);
    engine.RegisterScene("Shop-cx", BuildFlickShop);
    engine.RegisterScene("ShopFormation-cx", BuildFlickFormationShop);
    engine.RegisterScene("ShopTeam-cx", BuildFlickTeamShop);
    engine.RegisterScene("BuyCoinPack-cx", BuildFlickCoinPacks);
    engine.RegisterScene("Tournament-cx", BuildFlickTournament);
}

// Has to match a name registered above.
const char* DefaultScene() {
    return "Menu";
}

} // namespace scenes
