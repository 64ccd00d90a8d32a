// "Penalty-cx": the flick shoot-out, five kicks a side at the goal at positive x; the side not
// kicking keeps goal with its one unit.
#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/FlickSoccer.h"
#include "kits/FlickBoard.h"
#include "kits/FlickGameController.h"
#include "kits/FlickOpponent.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"
#include "scenes/WidgetBuild.h"

namespace scenes {

int FlickOpponentStrength();

void BuildFlickPenalty(eng::Scene& scene) {
    namespace board = kits::board;
    using eng::Color;
    flick::RegisterFlags();
    auto team = [](const char* key, int absent) {
        return eng::PlayerPrefs::GetIntInRange(key, 0, flick::kTeamCount - 1, absent);
    };
    const int playerFlag = team("PlayerFlag", 0);
    const int otherFlag = team("OpponentFlag", 1);

    flick::BuildBoard(scene, true);
    flick::FlickLayout layout;
    layout.firstSide.push_back(&flick::BuildUnit(scene, "PlayerUnit", "Player",
                                                 {-3.f, -1.f, board::kPieceDepth}, true,
                                                 flick::FlagTexture(playerFlag)));
    layout.otherSide.push_back(&flick::BuildUnit(scene, "OpponentUnit", "Opponent",
                                                 {10.f, -1.f, board::kPieceDepth}, false,
                                                 flick::FlagTexture(otherFlag)));
    layout.ball = &flick::BuildBall(scene, kits::FlickGameController::kBallSpot);
    flick::BuildHelpers(scene);
    flick::BuildFlowAndHud(scene, layout, true);
    kits::FlickGameController& flow = *layout.flow;
    flow.playerTimeValue = ::flick::TeamsManager::getTeamSettings(playerFlag).y;
    flow.otherTimeValue = ::flick::TeamsManager::getTeamSettings(otherFlag).y;

    // Both triggers fill the goal at positive x; the kick decides which one counts.
    auto& playerGoal = flick::BuildGoalTrigger(scene, "PlayerGoalTrigger", 1, true);
    auto& opponentGoal = flick::BuildGoalTrigger(scene, "OpponentGoalTrigger", 1, false);

    // Result lights: two rows of five under the score strip.
    auto& pen = layout.flowObject->Add<::flick::PenaltyController>();
    eng::Material neutral, scored, missed;
    neutral.color = Color(0.4f, 0.4f, 0.45f);
    scored.color = Color(0.15f, 0.85f, 0.25f);
    missed.color = Color(0.9f, 0.15f, 0.12f);
    for (auto* m : {&neutral, &scored, &missed})
        m->unlit = true;
    pen.resultMat = {neutral, scored, missed};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            auto& light =
                scene.Spawn((row == 0 ? "PlayerLight" : "OpponentLight") + std::to_string(i + 1))
                    .At({-4.f + 2.f * static_cast<float>(i),
                         board::kCentreY - board::kHalfWidth + 1.6f - 1.1f * static_cast<float>(row), -0.6f});
            light.transform().SetLocalScale(eng::Vector3(0.7f));
            light.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere);
            (row == 0 ? pen.player1Lights : pen.player2Lights).emplace_back(&light);
        }
    pen.playerGoalTrigger.Reset(&playerGoal);
    pen.opponentGoalTrigger.Reset(&opponentGoal);

    auto& sides = layout.flowObject->Add<::flick::PlayerAI>();
    sides.penaltyMode = true;
    for (int t = 0; t < flick::kTeamCount; ++t)
        sides.availableFlags.push_back(flick::FlagTexture(t));
    auto& cpu = layout.flowObject->Add<kits::FlickOpponent>();
    cpu.penaltyMode = true;
    cpu.strength = FlickOpponentStrength();
    cpu.powerFactor = ::flick::TeamsManager::PowerFactor(otherFlag);
    // The autoplayer aims into the side of the goal the keeper leaves open.
    if (flick::Autoplay()) scene.Spawn("FlickAutoplayer").Add<::flick::FlickAutoplayer>().aimOffsetY = 1.9f;
}

} // namespace scenes
