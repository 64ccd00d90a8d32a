#pragma once
// The pieces of the flick-soccer scenes ("Soccer1" the match, "Penalty-cx" the shoot-out): the
// board with its walls, goals and lines, the units, the ball, the drag helpers, the camera and the
// match interface. The builders share one layout struct that passes the pieces along.
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"

namespace kits {
class FlickGameController;
}

namespace scenes::flick {

inline constexpr int kTeamCount = 32; // team identifiers with a flag picture

// "FlickFlag<N>": the flag picture of team N, drawn in code.
std::string FlagTexture(int team);
void RegisterFlags();

struct FlickLayout {
    int gameMode = 0; // 0 against the computer, 1 two players on one device
    eng::GameObject* flowObject = nullptr;
    kits::FlickGameController* flow = nullptr;
    eng::GameObject* ball = nullptr;
    eng::GameObject* hud = nullptr; // the match interface's canvas
    std::vector<eng::GameObject*> firstSide, otherSide;
};

// Camera, light, felt, lines, walls, goals (with triggers unless `penalty`, which adds its own).
void BuildBoard(eng::Scene& scene, bool penalty);
// A disc unit with its selection circle; `human` units get the flick shot controller.
eng::GameObject& BuildUnit(eng::Scene& scene, const std::string& name, const std::string& tag,
                           const eng::Vector3& at, bool human, const std::string& flagTexture);
eng::GameObject& BuildBall(eng::Scene& scene, const eng::Vector3& at);
// The drag helpers every human unit finds by tag, and the pointer routing.
void BuildHelpers(eng::Scene& scene);
// A goal trigger filling the net at the end of `side` (-1 or +1) of the board.
eng::GameObject& BuildGoalTrigger(eng::Scene& scene, const std::string& name, int side,
                                  bool againstFirstSide);
// The flow object and the match interface: score strip, clock, turn countdown, pause and end panels.
void BuildFlowAndHud(eng::Scene& scene, FlickLayout& layout, bool penalty);
// The scene to go back to from a flick match.
std::string FlickHome();
// Whether the game was started with --autoplay.
bool Autoplay();

} // namespace scenes::flick
