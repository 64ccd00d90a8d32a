// "FreePlay": the open world. The manager object comes first (the character's router finds it
// by name), then the town, the vehicles, the character and the interface; the summary counters
// and, with --autoplay, the tour last.
#include "scenes/FreePlayScene.h"

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "freeplay/FreePlayAutoplayer.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/FreePlayStats.h"
#include "freeplay/GunStore.h"
#include "freeplay/ShootAiBehaviour.h"
#include "freeplay/WantedLevel.h"
#include "freeplay/WantedStar.h"
#include "kits/ShooterKit.h"
#include "minigames/Catalogue.h"
#include "scenes/Scenes.h"
#include "shell/BrivoGameManager.h"
#include "shell/PrefsKeys.h"

namespace scenes {

using eng::GameObject;
using eng::Vector3;
namespace fw = freeplay_world;

namespace {

// Back from a mini-game (this run's, not a key left from an earlier one): next to the spot that
// opened it, facing away from it; then the way back is forgotten.
// True when the character came back from a spot.
bool PlaceAtReturnSpot(eng::Scene& scene, GameObject& character) {
    const std::string back = freeplay::SpotReturn::Take();
    if (back.empty()) return false;
    const minigames::MiniGameEntry* spot = freeplay::SpotForScene(back);
    GameObject* o = spot ? scene.FindIncludingInactive(std::string(spot->spot)) : nullptr;
    if (!o) return false;
    // The spots stand along the south street with the town to their north.
    const Vector3 p = o->transform().position();
    character.transform().SetPosition(Vector3(p.x, 0.f, p.z + 2.6f));
    character.transform().SetEulerAngles(Vector3(0.f, 0.f, 0.f));
    return true;
}

} // namespace

void BuildFreePlay(eng::Scene& scene) {
    fw::FreePlayLayout layout;
    // A run started here rather than at the menu writes the first-start profile (the wallet the
    // gun store sells for) itself. No game manager is made here: one made in this scene would take
    // the world for its home and quit the program on the back key, which pauses the world.
    if (!shell::BrivoGameManager::instance) shell::prefs::WriteFirstStartProfile();

    GameObject& managerObject = scene.Spawn("FreePlayManager");
    auto& manager = managerObject.Add<freeplay::FreePlayManager>();
    managerObject.Add<freeplay::WantedLevel>(); // the interface links its health bar and panel
    auto& radio = managerObject.Add<eng::AudioSource>();
    radio.volume = 0.5f;
    manager.audio = &radio;
    for (const char* track : {"radio_1", "radio_2", "radio_3"})
        manager.radioMusic.push_back(eng::AudioLibrary::Get(track));
    layout.manager = &managerObject;
    layout.freePlay = &manager;

    fw::BuildTown(scene, layout);
    fw::BuildVehicles(scene, layout);
    fw::BuildCharacter(scene, layout);
    const bool returning = PlaceAtReturnSpot(scene, *layout.character);
    manager.playerCharacter = layout.character;
    for (GameObject* car : layout.cars)
        manager.cars.emplace_back(car);
    manager.CarCamera = layout.carCamera;
    manager.PersonCamera = layout.mainCamera;
    manager.GunStoreCamera = layout.gunStoreCamera->GetComponent<eng::Camera>();
    for (GameObject* star : layout.stars)
        star->GetComponent<freeplay::WantedStar>()->manager = &manager;
    fw::BuildFreePlayInterface(scene, layout);
    // The look is picked once: not again on the way back from a mini-game, nor by a returning
    // player who has chosen one.
    if (returning || shell::prefs::Has(shell::prefs::kChosenPlayerCharacter))
        if (GameObject* pick = scene.FindIncludingInactive("LookCanvas")) pick->SetActive(false);
    if (auto* store = scene.FindIncludingInactive("gunCanvas"))
        if (auto* counter = store->GetComponent<freeplay::GunStore>()) {
            // Bought weapons are made in the scene and show their ammunition on the status line.
            counter->makeWeapon = [](const std::string& label) -> kits::WeaponItem* {
                GameObject* w = fw::MakeWeapon(eng::CurrentScene(), label);
                return w ? w->GetComponent<kits::WeaponItem>() : nullptr;
            };
        }

    auto& wanted = *managerObject.GetComponent<freeplay::WantedLevel>();
    wanted.manager = &manager;
    wanted.shooter = layout.shooter;
    for (GameObject* p : layout.passersBy)
        wanted.passersBy.emplace_back(p);
    eng::Ref<freeplay::WantedLevel> wantedRef(wanted);
    layout.shooter->onShot = [wantedRef](const Vector3& from, const Vector3& to, GameObject*) {
        if (wantedRef) wantedRef->OnShot(from, to);
    };

    auto& stats = managerObject.Add<freeplay::FreePlayStats>();
    stats.manager = &manager;
    stats.wanted = &wanted;
    stats.shooter = layout.shooter;
    stats.watched.emplace_back(layout.character);
    stats.watched.emplace_back(layout.helicopter);
    for (GameObject* car : layout.cars)
        stats.watched.emplace_back(car);

    if (eng::Engine::Current().settings().autoplay)
        scene.Spawn("Autoplayer").Add<freeplay::FreePlayAutoplayer>();
}

} // namespace scenes
