#include "freeplay/FreePlayBehaviror.h"

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/ShootAiBehaviour.h"
#include "minigames/Catalogue.h"
#include "shell/BrivoGameManager.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

const minigames::MiniGameEntry* SpotForScene(std::string_view scene) {
    return minigames::FindMiniGame(scene);
}

void FreePlayBehaviror::Start() {
    if (eng::GameObject* m = eng::Find("FreePlayManager")) manager = m->GetComponent<FreePlayManager>();
    helicopter = eng::Find("HelicopterModel");
    shooting = GetComponent<ShootAiBehaviour>();
}

namespace {
// The object that came into reach: the body a collider belongs to (a car's colliders sit on its
// parts), else the collider's own object.
eng::GameObject& Toucher(eng::Collider& c) {
    eng::Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}
} // namespace

void FreePlayBehaviror::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& o = Toucher(other);
    if (o.CompareTag("PlayerCar")) {
        LastCarCollidedWith = &o;
        eng::Log(" Equals PlayerCar");
        if (manager) manager->actiateDrivingCarImage();
    }
    if (o.name == "HelicopterModel" && helicopterArmed) {
        helicopter = &o;
        if (manager) manager->drivingHelicopter = true;
    }
    if (o.name == "RTCTank") {
        Tank = &o;
        if (manager) manager->drivingTank = true;
    }
    if (minigames::FindMiniGameBySpot(o.name)) RouteTouch(o); // a mini-game's ring
    // The helicopter's call point is a ring on the ground, and the store's door has a mat in
    // front of it: walking onto them is the touch (however the character meets the door).
    if (o.name == "helicopterSpot") RouteTouch(o);
}

void FreePlayBehaviror::OnTriggerStay(eng::Collider& other) {
    // On the store's mat, at the door and facing it, the store opens (however the character
    // meets the door; not for one stepping out of a car parked outside, nor one just leaving).
    eng::GameObject& o = Toucher(other);
    if (o.name != "GunsStore" || !manager || manager->inGunStore()) return;
    eng::Vector3 d = o.transform().position() - transform().position();
    d.y = 0.f;
    const float dist = eng::Magnitude(d);
    if (dist < kDoorReach && dist > 0.f && eng::Dot(transform().forward(), d / dist) > 0.5f) RouteTouch(o);
}

void FreePlayBehaviror::Update() {
    if (helicopterArmed || !helicopter) return;
    eng::Vector3 d = helicopter->transform().position() - transform().position();
    d.y = 0.f;
    if (eng::Magnitude(d) > kHelicopterClear) helicopterArmed = true;
}

void FreePlayBehaviror::OnTriggerExit(eng::Collider& other) {
    if (Toucher(other).name != "HelicopterModel" || !manager) return;
    if (!FreePlayManager::isFreePDriving) manager->drivingHelicopter = false;
}

void FreePlayBehaviror::OnCollisionEnter(const eng::Collision& collision) {
    // The touched body's object (a car's collider may sit on a child of its body).
    eng::GameObject* o = collision.transform ? &collision.transform->gameObject() : collision.gameObject;
    if (!o) return;
    if (o->CompareTag("PlayerCar")) {
        LastCarCollidedWith = o;
        if (manager) manager->actiateDrivingCarImage();
    }
    // Bumping the helicopter flies it only when the character came up to it (its reach volume was
    // entered since): one who just stepped out beside it walks away on foot.
    if (o->name == "HelicopterModel" && manager && !manager->drivingHelicopter) return;
    RouteTouch(*o);
}

void FreePlayBehaviror::RouteTouch(eng::GameObject& other) {
    const std::string& name = other.name;
    if (name == "GunsStore") {
        if (manager) manager->actiateGunStoreMode(true);
        return;
    }
    if (name == "helicopterSpot" || name == "HelicopterModel") {
        if (manager) manager->actiateDrivingHelicopterMode();
        return;
    }
    if (const minigames::MiniGameEntry* game = minigames::FindMiniGameBySpot(name)) {
        OpenMiniGame(game->scene);
        return;
    }
    if (name == "RTCTank") {
        Tank = &other;
        if (manager) manager->drivingTank = true;
    }
}

void FreePlayBehaviror::OpenMiniGame(std::string_view scene) {
    const std::string sceneName(scene);
    // The way back is written only for a scene that will load; the switch refuses (and logs)
    // an unknown one and the world goes on.
    if (eng::Engine::Current().HasScene(sceneName)) SpotReturn::Begin(gameObject().scene(), sceneName);
    shell::BrivoGameManager::LoadSceneByName(sceneName);
}

void FreePlayBehaviror::reload() {
    if (shooting) shooting->reload();
}

void SpotReturn::Begin(eng::Scene& from, const std::string& scene) {
    shell::prefs::Set(shell::prefs::kFreePlaySpot, scene);
    for (SpotReturn* old : from.FindObjectsOfType<SpotReturn>(true))
        from.Destroy(old->gameObject());
    eng::GameObject& o = from.Spawn("SpotReturn");
    o.Add<SpotReturn>().scene = scene;
    from.DontDestroyOnLoad(o);
}

std::string SpotReturn::Take() {
    const std::string key = shell::prefs::Get(shell::prefs::kFreePlaySpot);
    if (!key.empty()) shell::prefs::Set(shell::prefs::kFreePlaySpot, "");
    std::string back;
    eng::Scene& scene = eng::CurrentScene();
    for (SpotReturn* watch : scene.FindObjectsOfType<SpotReturn>(true)) {
        if (watch->scene == key) back = key;
        scene.Destroy(watch->gameObject());
    }
    return back;
}

void SpotReturn::Update() {
    const std::string& active = eng::SceneManager::ActiveSceneName();
    if (active == scene) m_reached = true;
    // Still in the world that opened the spot (the load comes at the next frame), or in the game.
    if (!m_reached || active == scene) return;
    // The world takes the way back as it is built; anywhere else it is forgotten.
    if (active != kWorldScene) shell::prefs::Set(shell::prefs::kFreePlaySpot, "");
    eng::Destroy(gameObject());
}

} // namespace freeplay
