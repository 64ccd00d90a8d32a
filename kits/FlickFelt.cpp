#include "kits/FlickFelt.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"

namespace kits {

void FlickFelt::FixedUpdate() {
    auto* rb = GetComponent<eng::Rigidbody>();
    if (!rb) return;
    const eng::Vector3 v = rb->velocity();
    const float speed = eng::Magnitude(v);
    if (speed <= 0.f) return; // at rest, or a launch not yet applied: leave it alone
    const float loss = deceleration * eng::Time::fixedDeltaTime();
    rb->SetVelocity(speed <= loss ? eng::vec::zero : v * ((speed - loss) / speed));
}

} // namespace kits
