#include "freeplay/Projectile.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"

namespace freeplay {

void Projectile::OnCollisionEnter(const eng::Collision& collision) {
    // Only the flat world's bodies meet flat-world colliders, so any contact here is one.
    if (collision.thisCollider && !collision.thisCollider->Is2D()) return;
    eng::Destroy(gameObject());
}

} // namespace freeplay
