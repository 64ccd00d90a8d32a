#pragma once
// The pieces of the "Match" scene builder (the 11-a-side match), shared by its files only.
//
// Layout, metres (the code's pitch bounds: x -48..55, z -81..77, height 0..70): the grass lies at
// y = 1.45, the height at which keepers and set-piece takers are held; touch lines at x = +-40,
// goal lines at z = +-70, goals 9.2 m wide (the mouth is |x| < 4.6) and 3 m high. The human side
// defends the goal at -z and attacks +z; the computer side attacks -z. Stands close the pitch in
// (inner faces at x = +-45, z = -76 and +75) so that a ball stays in the playable volume.
#include <array>
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Mesh.h"
#include "engine_interface/ui/Ui.h"

namespace soccer {
class InGameState_Script;
class SoccerBallController;
class SoccerPlayerController;
} // namespace soccer

namespace scenes::match {

inline constexpr float kGround = 1.45f;    // height of the grass
inline constexpr float kHalfWidth = 40.f;  // touch lines at x = +-40
inline constexpr float kHalfLength = 70.f; // goal lines at z = +-70
inline constexpr float kGoalHalfWidth = 4.6f;
inline constexpr float kGoalHeight = 3.f;
inline constexpr float kGoalDepth = 2.5f;
inline constexpr float kBallRadius = 0.11f;
inline constexpr float kBallMass =
    10.f; // kg: the keepers' throws and the goal kicks push with forces tuned for it

// What the builder's parts hand each other.
struct MatchLayout {
    eng::GameObject* camera = nullptr; // "MainCamera", carries the match flow
    soccer::InGameState_Script* flow = nullptr;
    soccer::SoccerBallController* ball = nullptr;
    eng::GameObject* goalHuman = nullptr;   // the goal the human side defends (-z)
    eng::GameObject* goalOponent = nullptr; // the goal the computer side defends (+z)
    eng::GameObject* aimHuman = nullptr;    // the point computer holders run at (human goal mouth)
    eng::GameObject* aimOponent = nullptr;  // the same for the human side's goal to attack
    eng::GameObject* canvas = nullptr;
    std::vector<soccer::SoccerPlayerController*> outfield; // both sides, human side first
};

// The grass, lines, goals, flags, markers, stands and light.
void BuildPitch(eng::Scene& scene, MatchLayout& layout);
// The main camera with the match flow, its markers, and the ball.
void BuildFlow(eng::Scene& scene, MatchLayout& layout);
// Ten outfield players a side and the two keepers.
void BuildTeams(eng::Scene& scene, MatchLayout& layout);
// The pitch volumes: goals (with their bulging nets and frame sounds), goal lines, touch lines
// and penalty areas.
void BuildVolumes(eng::Scene& scene, MatchLayout& layout);
// The keepers' behaviour, their hands and dive volumes.
void BuildKeepers(eng::Scene& scene, MatchLayout& layout);
// Score texts, mini-map, the pass, shoot and tackle buttons and the joystick.
void BuildInterface(eng::Scene& scene, MatchLayout& layout);

// A plain coloured primitive as a child of `parent` (no collider).
eng::GameObject& Shape(eng::GameObject& parent, const std::string& name, eng::PrimitiveType type,
                       const eng::Vector3& localPos, const eng::Vector3& scale, eng::Color color,
                       bool unlit = false);

} // namespace scenes::match
