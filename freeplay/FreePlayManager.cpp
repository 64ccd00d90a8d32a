#include "freeplay/FreePlayManager.h"

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/WheelCollider.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/CharacterLooks.h"
#include "freeplay/FreePlayBehaviror.h"
#include "kits/FollowCamera.h"
#include "kits/HelicopterController.h"
#include "kits/PoliceCar.h"
#include "kits/ShooterKit.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

using eng::GameObject;
using eng::Vector3;

// Static, so the value outlives a manager and its world; Awake has to clear it.
bool FreePlayManager::isFreePDriving = false;
eng::Ref<FreePlayBehaviror> FreePlayManager::player;

namespace {

// Lets the mode switches name optional scene objects without a null test at each call.
void SetActive(const eng::Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

template <class T> void Enable(const eng::Ref<T>& c, bool enabled) {
    if (c) c->SetEnabled(enabled);
}

} // namespace

// The controller goes off before the wheels are set, so the zero motor torque and the brake are
// the last values given here. Also run from the component's Start, so a car begins parked.
void PlayerCarControls::Park() {
    if (carController) carController->SetEnabled(false);
    for (auto& w : wheels)
        if (w) {
            w->motorTorque = 0.f;
            w->brakeTorque = parkingBrakeTorque;
        }
}

// Reverses Park: brakes are released before the controller is enabled. The arcade controller and
// the user control are not switched on here.
void PlayerCarControls::Unpark() {
    for (auto& w : wheels)
        if (w) w->brakeTorque = 0.f;
    if (carController) carController->SetEnabled(true);
}

void FreePlayManager::Awake() {
    // A new world starts on foot, whatever the last one was doing when it was left.
    isFreePDriving = false;
    eng::Log("=>>>>>" + std::to_string(shell::prefs::Get(shell::prefs::kChosenPlayerCharacter)));
}

// Prefers the live main camera and falls back to the remembered object when there is none, for
// example after the gun store has switched it off.
GameObject* FreePlayManager::MainCameraObject() const {
    if (eng::Camera* main = eng::Camera::main()) return &main->gameObject();
    return m_mainCamera.Get();
}

void FreePlayManager::Start() {
    if (playerCharacter) {
        player = playerCharacter->GetComponent<FreePlayBehaviror>();
        // Dressed in the stored look (an index outside the looks takes the first).
        if (auto* looks = playerCharacter->GetComponent<CharacterLooks>())
            looks->Apply(shell::prefs::GetIndex(shell::prefs::kChosenPlayerCharacter,
                                                shell::prefs::kPlayerCharacterLooks));
    }
    if (eng::Camera* main = eng::Camera::main()) {
        m_mainCamera = &main->gameObject();
        cameraController = main->GetComponent<kits::FollowCamera>();
        followAid = main->GetComponent<kits::FollowAid>();
        orbitCamera = main->GetComponent<kits::OrbitCamera>();
    }
    // Game time: the first check comes at 13.25 s, the next at 25.25 s, then 37.25 s.
    InvokeRepeating(&FreePlayManager::checkStuff, kPoliceFirstCheck, kPoliceInterval);
}

// The gun store is tested first, so it wins over the driving flags. drivingHelicopter counts only
// while isFreePDriving is set.
const char* FreePlayManager::ModeName() const {
    if (m_inGunStore) return "gunstore";
    if (isFreePDriving) return drivingHelicopter ? "helicopter" : "car";
    return "foot";
}

void FreePlayManager::actiateDrivingCarImage() {
    if (getInCar) getInCar->gameObject().SetActive(true);
}

namespace {
GameObject* WithinReach(GameObject* vehicle, const eng::Ref<GameObject>& character, float reach) {
    if (!vehicle || !character) return nullptr;
    Vector3 d = vehicle->transform().position() - character->transform().position();
    d.y = 0.f;
    return eng::Magnitude(d) <= reach ? vehicle : nullptr;
}
} // namespace

GameObject* FreePlayManager::CarInReach() const {
    const FreePlayBehaviror* router = player.Get();
    if (GameObject* last =
            WithinReach(router ? router->LastCarCollidedWith.Get() : nullptr, playerCharacter, kCarReach))
        return last;
    GameObject* nearest = nullptr;
    float best = kCarReach;
    for (const auto& c : cars)
        if (GameObject* car = WithinReach(c.Get(), playerCharacter, best)) {
            nearest = car;
            best = eng::Distance(car->transform().position(), playerCharacter->transform().position());
        }
    return nearest;
}

GameObject* FreePlayManager::HelicopterInReach() const {
    const FreePlayBehaviror* router = player.Get();
    return WithinReach(router ? router->helicopter.Get() : nullptr, playerCharacter, kHelicopterReach);
}

bool FreePlayManager::CanGetInOrOut() const {
    if (m_inGunStore) return false;
    return isFreePDriving || CarInReach() || HelicopterInReach();
}

void FreePlayManager::actiateDrivingCarMode() {
    if (!isFreePDriving) {
        // The helicopter's flag is left from a touch: walked away since, the button takes a car;
        // beside the helicopter with no car in reach (just landed, say), it takes the helicopter.
        const bool heliNear = HelicopterInReach() != nullptr;
        if (drivingHelicopter && !heliNear) drivingHelicopter = false;
        if (!drivingHelicopter && heliNear && !CarInReach()) drivingHelicopter = true;
    }
    if (drivingHelicopter) {
        actiateDrivingHelicopterMode();
        return;
    }
    FreePlayBehaviror* router = player.Get();
    // The car beside the character, bumped into or not, becomes the one the button takes.
    if (!isFreePDriving && router)
        if (GameObject* near = CarInReach()) router->LastCarCollidedWith = near;
    GameObject* car = router ? router->LastCarCollidedWith.Get() : nullptr;
    // A car touched earlier is taken only from beside it, not from anywhere in the town.
    if (car && !isFreePDriving && !CarInReach()) {
        eng::Log("LastCarCollidedWith is out of reach");
        return;
    }
    if (car && !isFreePDriving) {
        if (auto* controls = car->GetComponent<PlayerCarControls>()) controls->Unpark();
        if (playerCharacter) {
            playerCharacter->SetActive(false);
            playerCharacter->transform().SetParent(&car->transform(), true);
        }
        Enable(orbitCamera, false);
        Enable(cameraController, false);
        if (CarCamera) {
            CarCamera->SetActive(true);
            if (auto* follow = CarCamera->GetComponent<kits::FollowCamera>()) follow->target = car;
        }
        SetActive(PersonCamera, false);
        eng::Log("LastCarCollided: " + car->name);
        SetActive(UiCharacterMode, false);
        SetActive(UiCarMode, true);
        isFreePDriving = true;
        ++modeChanges;
    } else if (!car) {
        eng::Log("LastCarCollidedWith is null");
    } else {
        actiateCharacterMode();
    }
}

// The same toggle for the helicopter. Instead of a separate vehicle camera, the main camera's
// follow controller is aimed at the helicopter, and the character is hidden without being attached
// to it.
void FreePlayManager::actiateDrivingHelicopterMode() {
    FreePlayBehaviror* router = player.Get();
    GameObject* heli = router ? router->helicopter.Get() : nullptr;
    if (heli && !isFreePDriving) {
        if (cameraController) {
            cameraController->SetEnabled(true);
            cameraController->target = heli;
            cameraController->offsetVector = Vector3(0.f, 5.f, 0.f);
            cameraController->desiredDistance = 25.26f;
        } else {
            eng::Log("cameraController==null");
        }
        if (auto* flight = heli->GetComponent<kits::HelicopterController>()) flight->SetEnabled(true);
        SetActive(playerCharacter, false);
        // Both flags are set together: isFreePDriving marks driving of any kind, and
        // drivingHelicopter tells actiateCharacterMode which vehicle to leave.
        drivingHelicopter = true;
        isFreePDriving = true;
        ++modeChanges;
    } else if (!heli) {
        eng::Log("helicopter is null");
    } else {
        actiateCharacterMode();
    }
}

void FreePlayManager::actiateCharacterMode() {
    FreePlayBehaviror* router = player.Get();
    if (drivingHelicopter) {
        drivingHelicopter = false;
        isFreePDriving = false;
        // Stepping out beside it is no touch that flies it again.
        if (router) router->helicopterArmed = false;
        GameObject* heli = router ? router->helicopter.Get() : nullptr;
        if (heli) {
            if (playerCharacter)
                playerCharacter->transform().SetPosition(heli->transform().position() + kGetOutOffset);
            if (auto* flight = heli->GetComponent<kits::HelicopterController>()) flight->SetEnabled(false);
        }
    } else {
        SetActive(UiCharacterMode, true);
        SetActive(UiCarMode, false);
        GameObject* car = router ? router->LastCarCollidedWith.Get() : nullptr;
        if (car) {
            if (auto* controls = car->GetComponent<PlayerCarControls>()) {
                Enable(controls->arcadeController, false);
                Enable(controls->userControl, false);
                controls->Park();
            }
            if (playerCharacter) {
                // Off the car first: a walking body under a car would be carried by it.
                playerCharacter->transform().SetParent(nullptr, true);
                playerCharacter->transform().SetPosition(car->transform().position() + kGetOutOffset);
                playerCharacter->transform().SetRotation(
                    eng::Euler(0.f, car->transform().eulerAngles().y, 0.f));
            }
        }
        // The view goes back to the character (the car view would otherwise stay on).
        SetActive(CarCamera, false);
        SetActive(PersonCamera, true);
        isFreePDriving = false;
    }
    SetActive(playerCharacter, true);
    Enable(orbitCamera, true);
    Enable(cameraController, false);
    Enable(followAid, false);
    if (orbitCamera) orbitCamera->Snap();
    ++modeChanges;
}

// Both values hide the character and change to the store camera; the argument only picks which
// canvases show. Passing false is therefore just the first step of leaving, and leaveGunStore does
// the rest.
void FreePlayManager::actiateGunStoreMode(bool activateORDesacivate) {
    if (!GunStoreCamera) eng::Log("GunStoreCamera is null");
    SetActive(playerCharacter, false);
    if (GunStoreCamera) GunStoreCamera->gameObject().SetActive(true);
    if (GameObject* main = MainCameraObject()) {
        // Stored before the object is switched off, because leaveGunStore uses this reference to
        // bring the view back.
        m_mainCamera = main;
        main->SetActive(false);
    }
    if (activateORDesacivate) {
        SetActive(DynamicCanvas, false);
        SetActive(staticCanvas, false);
        SetActive(gunCanvas, true);
        // Entering again while already inside is not counted as another mode change.
        if (!m_inGunStore) ++modeChanges;
        m_inGunStore = true;
    } else {
        SetActive(gunCanvas, false);
        SetActive(DynamicCanvas, true);
        SetActive(staticCanvas, true);
    }
}

void FreePlayManager::leaveGunStore() {
    actiateGunStoreMode(false);
    if (GunStoreCamera) GunStoreCamera->gameObject().SetActive(false);
    SetActive(m_mainCamera, true);
    if (playerCharacter) {
        // Out of the door: a step back from the counter, facing away from it, so the character
        // does not walk straight back in.
        eng::Transform& t = playerCharacter->transform();
        t.SetRotation(eng::Euler(0.f, t.eulerAngles().y + 180.f, 0.f));
        t.SetPosition(t.position() + t.forward() * kStoreStepOut);
        playerCharacter->SetActive(true);
    }
    if (orbitCamera) orbitCamera->Snap();
    if (m_inGunStore) ++modeChanges;
    m_inGunStore = false;
}

// An index outside the list leaves the previous icon and tint in place.
void FreePlayManager::changeDefenceTypeUiImg(int imgNumber) {
    if (!typeOfDefenceIcon || imgNumber < 0 || imgNumber >= static_cast<int>(typeOfDefence.size())) return;
    typeOfDefenceIcon->sprite = typeOfDefence[static_cast<size_t>(imgNumber)].sprite;
    typeOfDefenceIcon->color = typeOfDefence[static_cast<size_t>(imgNumber)].color;
}

void FreePlayManager::UpdateStarsCount(bool increaseStarsCount) {
    if (increaseStarsCount) {
        if (starsActivated <= kMostStars - 1) ++starsActivated;
    } else {
        if (starsActivated >= kFewestStars + 1) --starsActivated;
    }
    PaintStars();
}

void FreePlayManager::PaintStars() {
    if (typeOfStars.size() < 2) return;
    // Lit below the level, dark from it on (a lowered level darkens its icons again).
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) {
            const Picture& p = static_cast<int>(i) < starsActivated ? typeOfStars[1] : typeOfStars[0];
            stars[i]->sprite = p.sprite;
            stars[i]->color = p.color;
        }
}

void FreePlayManager::ClearStars() {
    starsActivated = 0;
    PaintStars();
}

int FreePlayManager::PoliceAlive() const {
    int n = 0;
    for (auto& p : police)
        if (p && !p->IsDestroyed()) ++n;
    return n;
}

void FreePlayManager::RetireOldestPolice() {
    // Forget the cars already gone, then send home the oldest, farthest one.
    for (size_t i = police.size(); i-- > 0;)
        if (!police[i] || police[i]->IsDestroyed()) {
            police.erase(police.begin() + static_cast<std::ptrdiff_t>(i));
            m_policeBorn.erase(m_policeBorn.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (static_cast<int>(police.size()) < kMostPoliceAlive || police.empty()) return;
    const Vector3 at = playerCharacter ? playerCharacter->transform().position() : Vector3(0.f);
    size_t pick = 0;
    for (size_t i = 1; i < police.size(); ++i) {
        if (m_policeBorn[i] > m_policeBorn[pick]) continue;
        if (m_policeBorn[i] < m_policeBorn[pick] ||
            eng::Distance(police[i]->transform().position(), at) >
                eng::Distance(police[pick]->transform().position(), at))
            pick = i;
    }
    eng::Destroy(*police[pick]);
    police.erase(police.begin() + static_cast<std::ptrdiff_t>(pick));
    m_policeBorn.erase(m_policeBorn.begin() + static_cast<std::ptrdiff_t>(pick));
}

// Runs on the repeating timer, so a wanted level that stays at 1 or 2 brings another group at
// every check. Other counts send nobody.
void FreePlayManager::checkStuff() {
    if (starsActivated == 1) actiateChasingByPolice(1);
    if (starsActivated == 2) actiateChasingByPolice(3);
}

void FreePlayManager::actiateChasingByPolice(int numbersOfCars) {
    if (policeCars.empty() || !policeCars.front() || !playerCharacter) return;
    eng::Transform& t = playerCharacter->transform();
    const eng::Quaternion rot = t.rotation();
    for (int i = 0; i < numbersOfCars; ++i) {
        const Vector3 at =
            t.position() + rot * kPoliceOffset + t.right() * (policeSpacing * static_cast<float>(i));
        RetireOldestPolice();
        GameObject& car = gameObject().scene().Instantiate(policeCars.front(), at, rot);
        if (auto* bot = car.GetComponent<kits::PoliceCar>()) bot->target = playerCharacter;
        police.emplace_back(&car);
        m_policeBorn.push_back(eng::Time::time());
        ++policeSpawned;
    }
}

void FreePlayManager::Update() {
    // m_radioOn separates a track that ran out from a radio that was stopped; without it, a pause
    // would start the next track.
    if (m_radioOn && audio && !audio->isPlaying()) AutoNextMusicRadio();
}

void FreePlayManager::pauseMusicRadio() {
    m_radioOn = false;
    if (audio) audio->Stop();
}

// Indexes the list directly, so callers must bring currentMusic into range first. An empty list is
// turned away before that.
void FreePlayManager::PlayRadio() {
    if (!audio || radioMusic.empty()) return;
    audio->Stop();
    audio->clip = radioMusic[static_cast<size_t>(currentMusic)];
    audio->Play();
    m_radioOn = audio->clip != nullptr; // a missing track cannot end, so nothing follows it
}

// The index is checked before and after the step. With three tracks, right from 2 gives 3 and
// becomes 0; left from 0 gives -1 and also becomes 0. Any other direction text restarts the
// current track.
void FreePlayManager::nextMusicRadio(const std::string& btnDirection) {
    const int count = static_cast<int>(radioMusic.size());
    if (currentMusic < 0 || currentMusic >= count) currentMusic = 0;
    if (btnDirection == "right") ++currentMusic;
    if (btnDirection == "left") --currentMusic;
    if (currentMusic < 0 || currentMusic >= count) currentMusic = 0;
    PlayRadio();
}

void FreePlayManager::AutoNextMusicRadio() {
    const int count = static_cast<int>(radioMusic.size());
    if (currentMusic < 0 || currentMusic >= count) currentMusic = 0;
    ++currentMusic;
    if (currentMusic >= count) currentMusic = 0;
    PlayRadio();
}

} // namespace freeplay
