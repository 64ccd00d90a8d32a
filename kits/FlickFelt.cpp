#include "kits/FlickFelt.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"
#include "kits/FlickBoard.h"

namespace kits {

void FlickFelt::FixedUpdate() {
    auto* rb = GetComponent<eng::Rigidbody>();
    if (!rb) return;
    eng::Vector3 v = rb->velocity();
    if (rim) {
        const eng::Vector3 p = transform().position();
        const eng::Vector2 push = board::RimPush({p.x, p.y}, {v.x, v.y});
        if (push.x != 0.f || push.y != 0.f) {
            v += eng::Vector3(push.x, push.y, 0.f) * eng::Time::fixedDeltaTime();
            rb->SetVelocity(v);
        }
    }
    const float speed = eng::Magnitude(v);
    if (speed <= 0.f) return; // at rest, or a launch not yet applied: leave it alone
    const float loss = deceleration * eng::Time::fixedDeltaTime();
    rb->SetVelocity(speed <= loss ? eng::vec::zero : v * ((speed - loss) / speed));
}

} // namespace kits
