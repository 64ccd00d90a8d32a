/*
 * Places the camera after the frame's updates: FollowCamera eases towards a point behind its
 * target, and FollowAid lifts a camera that is too low.
 */
#include "kits/FollowCamera.h"

#include <cmath>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"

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
    // The exponential makes the easing independent of frame rate; sharpness 4 over 0.02 s closes
    // about 7.7% of the gap.
    const float blend = 1.f - std::exp(-sharpness * eng::Time::deltaTime());
    const Vector3 pos = eng::Lerp(transform().position(), DesiredPosition(), blend);
    transform().SetPosition(pos);
    transform().LookAt(target->transform().position() + Vector3(0.f, 1.f, 0.f));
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
