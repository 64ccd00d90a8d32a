#pragma once
// Runs the free-play world: switches the character between its modes (on foot, in a car, in the
// helicopter, in the gun store) by hiding and showing the character, enabling the vehicle's
// controllers, switching cameras and control sets; keeps the wanted level and its star icons;
// sends police cars after a wanted character; plays the radio.
//
// The character's router (FreePlayBehaviror) tells the manager what the character touched.
// Which scene a spot opens, and how the world puts the character back next to that spot when
// the mini-game returns, is in FreePlayBehaviror.h.
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"

namespace eng {
class WheelCollider;
class Camera;
class GameObject;
class Image;
} // namespace eng

namespace kits {
class FollowAid;
class FollowCamera;
class OrbitCamera;
} // namespace kits

namespace freeplay {

class FreePlayBehaviror;

// A picture for an image slot: a texture name (may be empty) and a tint.
struct Picture {
    std::string sprite;
    eng::Color color = eng::Color::White();
};

// Put on a car the character can drive: the controllers that getting in and out switch. The
// scene sets them to the car's vehicle physics, its ready-made arcade controller and the
// player's car control.
//
// Leaving the car switches its vehicle physics off as well and sets the parking brake: a parked
// car left listening to the keyboard would drive off with the walking keys.
class PlayerCarControls : public eng::Component {
public:
    eng::Ref<eng::Component> carController;    // enabled on getting in
    eng::Ref<eng::Component> arcadeController; // disabled on getting out
    eng::Ref<eng::Component> userControl;      // disabled on getting out
    std::vector<eng::Ref<eng::WheelCollider>> wheels;
    float parkingBrakeTorque = 3000.f; // N*m per wheel while parked

    void Park();
    void Unpark();
    void Start() override { Park(); }
};

class FreePlayManager : public eng::Component {
public:
    // The offset from a vehicle at which the character steps out, world axes (metres).
    static constexpr eng::Vector3 kGetOutOffset{0.66f, 0.f, -2.2f};
    // Where police cars arrive, from the character, world axes (metres).
    static constexpr eng::Vector3 kPoliceOffset{5.66f, 0.f, -5.2f};
    static constexpr float kPoliceFirstCheck = 13.25f; // seconds of game time
    static constexpr float kPoliceInterval = 12.f;
    static constexpr int kMostStars = 6, kFewestStars = -1;
    // Police cars on the road at once; a new one sends the oldest (of those, the farthest) home.
    static constexpr int kMostPoliceAlive = 6;
    // How near the character must stand to a car or the helicopter (from its origin, metres,
    // along the ground) for the get-in button to take it; the helicopter's call point is within
    // its reach.
    static constexpr float kCarReach = 4.f, kHelicopterReach = 8.f;
    // Metres out of the store's door a leaving character is put (room for the view behind it).
    static constexpr float kStoreStepOut = 3.f;

    static bool isFreePDriving;
    static eng::Ref<FreePlayBehaviror> player;

    eng::Ref<eng::GameObject> playerCharacter;
    // The cars the character can take (scene); the nearest within reach is offered even when
    // it was never bumped into.
    std::vector<eng::Ref<eng::GameObject>> cars;
    int starsActivated = 0;
    std::vector<eng::Ref<eng::Image>> stars;
    std::vector<Picture> typeOfStars;
    std::vector<Picture> typeOfDefence;
    eng::Ref<eng::Image> typeOfDefenceIcon;
    eng::Ref<eng::Image> getInCar;
    eng::Ref<eng::GameObject> UiCharacterMode, UiCarMode;
    eng::Ref<eng::GameObject> DynamicCanvas, staticCanvas, gunCanvas;
    eng::Ref<eng::Camera> GunStoreCamera;
    eng::Ref<eng::GameObject> CarCamera, PersonCamera;
    eng::Ref<kits::FollowCamera> cameraController;
    eng::Ref<kits::FollowAid> followAid;
    eng::Ref<kits::OrbitCamera> orbitCamera;
    bool drivingHelicopter = false;
    bool drivingTank = false;
    std::vector<eng::Prefab> policeCars;
    // Police copies after the first spread this far apart along the character's right axis
    // (metres), so a group does not arrive stacked inside one another.
    float policeSpacing = 3.5f;
    std::vector<eng::AudioClipRef> radioMusic;
    eng::Ref<eng::AudioSource> audio;
    int currentMusic = 0;

    // For the interface and the summary.
    int modeChanges = 0;
    int policeSpawned = 0;
    std::vector<eng::Ref<eng::GameObject>> police; // the police cars sent so far

    void Awake() override;
    void Start() override;
    void Update() override; // a radio track that ended moves on to the next

    void actiateDrivingCarImage();
    void actiateDrivingCarMode();
    void actiateDrivingHelicopterMode();
    void actiateCharacterMode();
    void actiateChasingByPolice(int numbersOfCars);
    void actiateGunStoreMode(bool activateORDesacivate);
    // The gun store's Leave button: the canvases back, then the character and the main camera.
    void leaveGunStore();
    void changeDefenceTypeUiImg(int imgNumber);
    void UpdateStarsCount(bool increaseStarsCount);
    // No stars (after an arrest): the level at 0 and every icon dark.
    void ClearStars();
    // Police cars sent that are still on the road.
    int PoliceAlive() const;
    void checkStuff();
    void pauseMusicRadio();
    void nextMusicRadio(const std::string& btnDirection);
    void AutoNextMusicRadio();

    // The car or the helicopter the get-in button would take now (a remembered one within reach),
    // or null.
    eng::GameObject* CarInReach() const;
    eng::GameObject* HelicopterInReach() const;
    // Whether the get-in button does something now: in a vehicle, or one within reach.
    bool CanGetInOrOut() const;

    // "foot", "car", "helicopter" or "gunstore".
    const char* ModeName() const;
    bool inGunStore() const { return m_inGunStore; }

private:
    void PlayRadio();
    void PaintStars();
    // Makes room for one more police car under kMostPoliceAlive.
    void RetireOldestPolice();
    eng::GameObject* MainCameraObject() const;

    eng::Ref<eng::GameObject> m_mainCamera; // the on-foot view, remembered for the gun store
    bool m_inGunStore = false;
    bool m_radioOn = false;
    std::vector<float> m_policeBorn; // game time each entry of `police` was sent
};

} // namespace freeplay
