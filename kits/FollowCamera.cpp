#include "kits/FollowCamera.h"

#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"

namespace kits {

using eng::Vector3;

Vector3 FollowCamera::DesiredPosition() const {
    if (!target) return transform().position();
    const eng::Transform& t = target->transform();
    Vector3 back = -t.forward();
    back.y = 0.f;
    back = eng::Normalized(back);
    // A target pointing straight up or down leaves no flat direction, so world -z stands in.
    if (eng::SqrMagnitude(back) < 0.5f) back = Vector3(0.f, 0.f, -1.f);
    return t.position() + offsetVector + back * desiredDistance;
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    const float blend = 1.f - std::exp(-sharpness * eng::Time::deltaTime());
    Vector3 pos = eng::Lerp(transform().position(), DesiredPosition(), blend);
    const Vector3 look = target->transform().position() + Vector3(0.f, 1.f, 0.f);
    if (keepInSight) {
        const Vector3 to = pos - look;
        const float reach = eng::Magnitude(to);
        eng::RaycastHit hit;
        const eng::LayerMask mask =
            eng::Physics::DefaultRaycastLayers & ~eng::Layers::MaskOf(eng::Layers::IgnoreShot);
        if (reach > 0.5f && eng::Physics::Raycast(look, to / reach, hit, reach + 0.3f, mask,
                                                  eng::QueryTriggerInteraction::Ignore)) {
            const eng::Transform* t = hit.transform();
            const bool own = t && (t == &target->transform() || t->IsChildOf(target->transform()));
            if (!own) pos = look + (to / reach) * std::max(0.3f, hit.distance - 0.3f);
        }
    }
    transform().SetPosition(pos);
    transform().LookAt(look);
}

void FollowAid::LateUpdate() {
    Vector3 p = transform().position();
    if (p.y < minHeight) {
        p.y = minHeight;
        transform().SetPosition(p);
        if (target) transform().LookAt(target->transform().position());
    }
}

} // namespace kits
