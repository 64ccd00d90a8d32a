#pragma once
// The pieces of the "Match" scene builder (the 11-a-side match), shared by its files only.
//
// Layout: the pitch's sizes and the playable volume are in soccer/PitchGeometry.h. Stands close
// the pitch in (inner faces at x = +-45, z = -76 and +75) so that a ball stays in the playable
// volume.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Mesh.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/PitchGeometry.h"

namespace soccer {
class InGameState_Script;
class SoccerBallController;
class SoccerPlayerController;
} // namespace soccer

namespace scenes::match {

inline constexpr float kGround = soccer::pitch::kGround;
inline constexpr float kHalfWidth = soccer::pitch::kHalfWidth;
inline constexpr float kHalfLength = soccer::pitch::kHalfLength;
inline constexpr float kGoalHalfWidth = soccer::pitch::kGoalHalfWidth;
inline constexpr float kGoalHeight = soccer::pitch::kGoalHeight;
inline constexpr float kGoalDepth = soccer::pitch::kGoalDepth;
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
    // Adds the match flow to the main camera (the training pitch adds its own); empty: the match's.
    std::function<soccer::InGameState_Script&(eng::GameObject& camera)> addFlow;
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
// For a pause menu's keepControls: the on-screen stick is put away while the pitch is covered.
std::function<void(bool)> StickAwayWhileCovered();

// A plain coloured primitive as a child of `parent` (no collider).
eng::GameObject& Shape(eng::GameObject& parent, const std::string& name, eng::PrimitiveType type,
                       const eng::Vector3& localPos, const eng::Vector3& scale, eng::Color color,
                       bool unlit = false);

// The stands' people: rows of bodies and heads over a face `length` by `height` metres, in the
// face's own frame (x along it, y up, facing +z), and that mesh put on a stand's face.
std::shared_ptr<eng::Mesh> CrowdMesh(float length, float height, std::uint32_t seed);
void AddCrowd(eng::GameObject& stand, const eng::Vector3& faceBottom, float yawDegrees, float length,
              float height, std::uint32_t seed);

} // namespace scenes::match
