#pragma once
// "FreePlay", the open world, built in parts that pass their pieces along in a FreePlayLayout:
// the town (streets, blocks, spots, targets, stars, vehicles, the gun store's back room), the
// character with its skeleton, weapons and cameras, and the interface.
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"

namespace freeplay {
class FreePlayManager;
class ShootAiBehaviour;
class FreePlayBehaviror;
class GunStore;
} // namespace freeplay

namespace scenes::freeplay_world {

struct FreePlayLayout {
    eng::GameObject* manager = nullptr;
    eng::GameObject* character = nullptr;
    eng::GameObject* mainCamera = nullptr;
    eng::GameObject* carCamera = nullptr;
    eng::GameObject* gunStoreCamera = nullptr;
    eng::GameObject* helicopter = nullptr;
    std::vector<eng::GameObject*> cars;
    std::vector<eng::GameObject*> targets;
    std::vector<eng::GameObject*> stars;
    std::vector<eng::GameObject*> passersBy;
    ::freeplay::FreePlayManager* freePlay = nullptr;
    ::freeplay::ShootAiBehaviour* shooter = nullptr;
    ::freeplay::GunStore* gunStore = nullptr;
};

// A coloured shape as a child of `parent` (or a root object when parent is null).
eng::GameObject& Shape(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                       eng::PrimitiveType type, const eng::Vector3& pos, const eng::Vector3& scale,
                       eng::Color color, bool unlit = false);

// The ground's side (metres): the town with its ring road, the park and the harbour front fit on it.
inline constexpr float kTownSize = 240.f;
inline constexpr float kQuayEdge = -80.f; // z of the harbour's quay edge: the sea lies south of it

// A solid block of the town: a box shape with a collider of its size, standing on the ground.
eng::GameObject& Block(eng::Scene& scene, const std::string& name, const eng::Vector3& footCentre,
                       const eng::Vector3& size, eng::Color color);
// A sign of 3D text.
eng::TextMesh& Sign(eng::Scene& scene, eng::GameObject* parent, const std::string& text,
                    const eng::Vector3& pos, eng::Color color, float size = 0.5f);

void BuildTown(eng::Scene& scene, FreePlayLayout& layout);
// The districts round the old town: the ring road with its traffic, blocks of varied height,
// the park, the harbour front (FreePlayDistricts.cpp).
void BuildDistricts(eng::Scene& scene, FreePlayLayout& layout);
void BuildVehicles(eng::Scene& scene, FreePlayLayout& layout);
void BuildCharacter(eng::Scene& scene, FreePlayLayout& layout);
void BuildFreePlayInterface(eng::Scene& scene, FreePlayLayout& layout);
// A weapon of the given label ("Hands", "Pistol", "AK", "Rifle"), made in the scene, not yet held.
eng::GameObject* MakeWeapon(eng::Scene& scene, const std::string& label);

} // namespace scenes::freeplay_world
