// "Soccer1": a flick-soccer match, against the computer or two players on one device, with the
// choices stored by the configuration ("GameMode", flags, formations, "GameTime").
#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/FlickSoccer.h"
#include "kits/FlickBoard.h"
#include "kits/FlickFormations.h"
#include "kits/FlickGameController.h"
#include "kits/FlickOpponent.h"
#include "kits/FlickTournament.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

int StoredTeam(const char* key, int absent) {
    return eng::PlayerPrefs::GetIntInRange(key, 0, flick::kTeamCount - 1, absent);
}

} // namespace

// The computer's strength for a match (0 easy, 1 normal, 2 hard): the one chosen in the set-up
// (normal when none is stored or the stored value is out of range), and in a tournament rising
// with the stage.
int FlickOpponentStrength() {
    if (eng::PlayerPrefs::GetInt("IsTournament") == 1)
        return eng::Clamp(eng::PlayerPrefs::GetIntInRange("TorunamentLevel", 0, 3, 2) - 1, 0, 2);
    return eng::PlayerPrefs::GetIntInRange(::flick::ConfigController::kStrengthKey, 0, 2, 1);
}

void BuildFlickMatch(eng::Scene& scene) {
    namespace board = kits::board;
    flick::RegisterFlags();
    const int mode = eng::PlayerPrefs::GetInt("GameMode") == 1 ? 1 : 0;
    const int playerFlag = StoredTeam("PlayerFlag", 0);
    const int otherFlag = mode == 1 ? StoredTeam("Player2Flag", 1) : StoredTeam("OpponentFlag", 1);

    flick::BuildBoard(scene, false);
    flick::FlickLayout layout;
    layout.gameMode = mode;
    // Units wait at the centre line, then glide into their formations as the match starts.
    for (int i = 0; i < 5; ++i) {
        const float y = board::kCentreY + static_cast<float>(i - 2) * 2.f;
        layout.firstSide.push_back(&flick::BuildUnit(scene, "PlayerUnit", "Player",
                                                     {-2.f, y, board::kPieceDepth}, true,
                                                     flick::FlagTexture(playerFlag)));
    }
    const char* otherTag = mode == 1 ? "Player_2" : "Opponent";
    for (int i = 0; i < 5; ++i) {
        const float y = board::kCentreY + static_cast<float>(i - 2) * 2.f;
        layout.otherSide.push_back(&flick::BuildUnit(scene, mode == 1 ? "Player2Unit" : "OpponentUnit",
                                                     otherTag, {2.f, y, board::kPieceDepth}, mode == 1,
                                                     flick::FlagTexture(otherFlag)));
    }
    layout.ball = &flick::BuildBall(scene, {0.f, board::kCentreY, board::kPieceDepth});
    flick::BuildHelpers(scene);
    flick::BuildFlowAndHud(scene, layout, false);

    kits::FlickGameController& flow = *layout.flow;
    // A round of the tournament goes back to its chart.
    if (mode == 0 && eng::PlayerPrefs::GetInt("IsTournament") == 1 && kits::FlickTournament::Level() > 0) {
        flow.tournamentMatch = true;
        flow.quitScene = "Tournament-cx";
    }
    flow.matchSeconds = 60.f * static_cast<float>(eng::PlayerPrefs::GetIntInRange("GameTime", 1, 60, 5));
    flow.playerTimeValue = ::flick::TeamsManager::getTeamSettings(playerFlag).y;
    flow.otherTimeValue = ::flick::TeamsManager::getTeamSettings(otherFlag).y;

    auto& sides = layout.flowObject->Add<::flick::PlayerAI>();
    for (int t = 0; t < flick::kTeamCount; ++t)
        sides.availableFlags.push_back(flick::FlagTexture(t));
    if (mode == 0) {
        auto& cpu = layout.flowObject->Add<kits::FlickOpponent>();
        cpu.strength = FlickOpponentStrength();
        cpu.formation = eng::PlayerPrefs::GetIntInRange("OpponentFormation", 0,
                                                        kits::FlickFormations::formationCount - 1, 0);
        cpu.powerFactor = ::flick::TeamsManager::PowerFactor(otherFlag);
        cpu.rivalPowerFactor = ::flick::TeamsManager::PowerFactor(playerFlag);
    }
    if (flick::Autoplay()) scene.Spawn("FlickAutoplayer").Add<::flick::FlickAutoplayer>();
}

} // namespace scenes
