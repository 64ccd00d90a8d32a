#pragma once
// A police car's damage: shots (it is a health component) and rams by the player's car wear it
// down; at none left it is stopped for good (its bot lets go, the siren goes dark, the wreck is
// cleared away after a while). Each hit from the player tells the wanted level.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "freeplay/HealthManager.h"

namespace kits {
class PoliceCar;
}

namespace freeplay {

class WantedLevel;

class PoliceCarDamage : public HealthManager {
public:
    float health = 100.f;        // 0..100
    float ramSpeed = 4.f;        // m/s: a slower bump is no ram
    float ramDamagePerMps = 5.f; // damage per m/s of closing speed above ramSpeed
    float wreckSeconds = 30.f;   // a stopped car is cleared away after this long
    eng::Ref<kits::PoliceCar> bot;

    bool wrecked() const { return health <= 0.f; }

    void TakeDamage(eng::Vector3 location, eng::Vector3 direction, float damage) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void Hurt(float damage);
};

} // namespace freeplay
