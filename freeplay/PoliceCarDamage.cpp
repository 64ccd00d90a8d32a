#include "freeplay/PoliceCarDamage.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Renderer.h"
#include "freeplay/PoliceDriver.h"
#include "freeplay/WantedLevel.h"
#include "kits/PoliceCar.h"

namespace freeplay {

void PoliceCarDamage::TakeDamage(eng::Vector3 location, eng::Vector3 direction, float damage) {
    (void)location;
    (void)direction;
    Hurt(damage);
}

void PoliceCarDamage::OnCollisionEnter(const eng::Collision& collision) {
    eng::GameObject* other = collision.transform ? &collision.transform->gameObject() : collision.gameObject;
    if (!other || !other->CompareTag("PlayerCar")) return;
    const float speed = eng::Magnitude(collision.relativeVelocity);
    if (speed > ramSpeed) Hurt((speed - ramSpeed) * ramDamagePerMps);
}

void PoliceCarDamage::Hurt(float damage) {
    if (wrecked() || damage <= 0.f) return;
    health -= damage;
    if (WantedLevel* wanted = WantedLevel::Current()) wanted->PoliceHit();
    if (!wrecked()) return;
    health = 0.f;
    // Stopped: the bot lets go with the brake on and the siren dark.
    if (kits::PoliceCar* b = bot.Get()) {
        b->steer = 0.f;
        b->throttle = 0.f;
        b->brake = 1.f;
        if (b->sirenRed) b->sirenRed->SetActive(false);
        if (b->sirenBlue) b->sirenBlue->SetActive(false);
        b->SetEnabled(false);
    }
    for (eng::MeshRenderer* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>(false))
        if (r->gameObject().name == "Body" || r->gameObject().name == "Cabin")
            r->material().color = eng::Color(0.18f, 0.18f, 0.2f, 1.f);
    eng::Destroy(gameObject(), wreckSeconds);
}

} // namespace freeplay
