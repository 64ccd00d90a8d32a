#pragma once
// Scene builders by name, shared by the game executable, the tests and the benchmarks.
// Each builder lays out one scene: objects, tags, components and their scene values.
#include "engine_interface/core/Engine.h"

namespace scenes {

// Registers every scene the game knows with the engine.
void RegisterAll(eng::Engine& engine);

// The scene the game starts in when none is asked for.
const char* DefaultScene();

// Small scene exercising the engine layer by itself.
void BuildDemo(eng::Scene& scene);

// "PhysicsDemo": a car on physics wheels over a ramp into a finish volume, a ball off a goal post.
void BuildPhysicsDemo(eng::Scene& scene);

// "Menu": the main menu, where the game starts; it holds the long-lived game manager.
void BuildMenu(eng::Scene& scene);

// "Match": the 11-a-side match against the computer side (the human side in blue attacks +z).
void BuildMatch(eng::Scene& scene);
// Its presentation (presenter, clock, match camera, panels, looks, sounds); BuildMatch calls it last.
void DressMatch(eng::Scene& scene);

// "SoccerMenu": the 11-a-side soccer menu (sides, stadium, grass, length, the league tournament).
void BuildSoccerMenu(eng::Scene& scene);
// "Training": the training pitch (the human side against the computer keeper).
void BuildTraining(eng::Scene& scene);

// "Harbour": a motor boat among floating crates and buoys in a harbour basin, calm or rough sea.
void BuildHarbour(eng::Scene& scene);
// "Soccer1": a flick-soccer match on a table board (against the computer or two players).
void BuildFlickMatch(eng::Scene& scene);
// "Penalty-cx": the flick-soccer shoot-out against the computer.
void BuildFlickPenalty(eng::Scene& scene);
// "Race": the circuit and the player's car (see RaceScene.h for the settings and parts).
void BuildRace(eng::Scene& scene);
// "Course": a point-to-point course for the arcade car with pedal buttons.
void BuildCourse(eng::Scene& scene);
// "FreePlay": the open world (walk, drive, fly, shop, shoot, be chased; mini-game spots).
void BuildFreePlay(eng::Scene& scene);
// The mini-games behind the free-play spots are registered from their catalogue
// (minigames/Catalogue.h); each one's back button returns to "FreePlay".
// "Menu-cx": the flick-soccer main menu; "Config-cx": its match set-up.
void BuildFlickMenu(eng::Scene& scene);
void BuildFlickConfig(eng::Scene& scene);
// "Shop-cx", "ShopFormation-cx", "ShopTeam-cx", "BuyCoinPack-cx": the flick-soccer shop and coin packs.
void BuildFlickShop(eng::Scene& scene);
void BuildFlickFormationShop(eng::Scene& scene);
void BuildFlickTeamShop(eng::Scene& scene);
void BuildFlickCoinPacks(eng::Scene& scene);
// "Tournament-cx": the flick-soccer tournament chart.
void BuildFlickTournament(eng::Scene& scene);

} // namespace scenes
