#pragma once
// The character's router: what the character touches decides what the get-in button does and
// which spot opens what. Cars (tag "PlayerCar") are remembered for getting in; the helicopter
// and the tank are remembered by name; named spots open the gun store, the helicopter or a
// mini-game scene (the spots of the mini-games' catalogue).
//
// Coming back from a mini-game: before a spot loads its scene it stores that scene's name under
// "FreePlaySpot"; when the world starts again it reads the key, puts the character next to that
// spot and clears it (FreePlayManager::Start).
#include <string>
#include <string_view>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace minigames {
struct MiniGameEntry;
}

namespace freeplay {

class FreePlayManager;
class ShootAiBehaviour;

// The mini-game whose spot object is `scene`'s (from the mini-games' catalogue), or null when no
// spot opens it.
const minigames::MiniGameEntry* SpotForScene(std::string_view scene);

// The way back from a mini-game, kept beside the store key "FreePlaySpot" on an object that
// survives scene loads. The world puts the character back beside the spot only while it is
// there (so a key left over from an earlier run is not honoured); a scene other than the
// mini-game or the world (the hub, reached from inside the mini-game) clears the key.
class SpotReturn : public eng::Component {
public:
    static constexpr const char* kWorldScene = "FreePlay";
    std::string scene; // the mini-game the spot opened

    // Writes the key and leaves the watcher for the scene loads to come.
    static void Begin(eng::Scene& from, const std::string& scene);
    // The mini-game to return beside, once: empty without a watcher or a matching key. The
    // key and the watcher are cleared either way.
    static std::string Take();

    void Update() override;

private:
    bool m_reached = false; // the mini-game has loaded
};

class FreePlayBehaviror : public eng::Component {
public:
    eng::Ref<eng::GameObject> LastCarCollidedWith;
    eng::Ref<eng::GameObject> helicopter;
    eng::Ref<eng::GameObject> Tank;
    eng::Ref<FreePlayManager> manager;
    eng::Ref<ShootAiBehaviour> shooting;
    // Whether coming up to the helicopter flies it: off from stepping out of it until the
    // character has walked kHelicopterClear metres away.
    bool helicopterArmed = true;
    static constexpr float kHelicopterClear = 6.f;
    static constexpr float kDoorReach = 1.2f; // metres from the store's door that its mat counts

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override; // the store's mat
    // Walking away from the helicopter on foot: the get-in button goes back to cars.
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void reload();
    // What touching a body of this name does (the table of spots, first match wins).
    void RouteTouch(eng::GameObject& other);

private:
    void OpenMiniGame(std::string_view scene);
};

} // namespace freeplay
