#pragma once
// "FreePlay", the open world, built in parts that pass their pieces along in a FreePlayLayout:
// the town (streets, blocks, spots, targets, stars, vehicles, the gun store's back room), the
// character with its skeleton, weapons and cameras, and the interface.
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Renderer.h"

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
    ::freeplay::FreePlayManager* freePlay = nullptr;
    ::freeplay::ShootAiBehaviour* shooter = nullptr;
    ::freeplay::GunStore* gunStore = nullptr;
};

// A coloured shape as a child of `parent` (or a root object when parent is null).
eng::GameObject& Shape(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                       eng::PrimitiveType type, const eng::Vector3& pos, const eng::Vector3& scale,
                       eng::Color color, bool unlit = false);

void BuildTown(eng::Scene& scene, FreePlayLayout& layout);
void BuildVehicles(eng::Scene& scene, FreePlayLayout& layout);
void BuildCharacter(eng::Scene& scene, FreePlayLayout& layout);
void BuildFreePlayInterface(eng::Scene& scene, FreePlayLayout& layout);
// A weapon of the given label ("Hands", "Pistol", "AK", "Rifle"), made in the scene, not yet held.
eng::GameObject* MakeWeapon(eng::Scene& scene, const std::string& label);

} // namespace scenes::freeplay_world
