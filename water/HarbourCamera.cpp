/*
 * Keeps a chase view on a target, working from its level heading. Start jumps straight to the
 * wanted place, while LateUpdate eases the position there and aims afresh each frame. Both refresh
 * m_heading before Desired reads it.
 */
#include "water/HarbourCamera.h"

#include <limits>

#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"

namespace water {

using eng::Vector3;

// With the defaults, a target at the origin heading along +z puts the camera at (0, 5, -11),
// looking at (0, 0.8, 4).
Vector3 HarbourCamera::Desired(Vector3& lookAt) const {
    const Vector3 p = target->transform().position();
    lookAt = p + m_heading * lookAhead + Vector3(0.f, 0.8f, 0.f);
    return p - m_heading * distance + Vector3(0.f, height, 0.f);
}

void HarbourCamera::Start() {
    if (!target) return;
    Vector3 f = target->transform().forward();
    f.y = 0.f;
    if (eng::SqrMagnitude(f) > 1e-6f) m_heading = eng::Normalized(f);
    Vector3 lookAt;
    transform().SetPosition(Desired(lookAt));
    transform().LookAt(lookAt);
}

void HarbourCamera::LateUpdate() {
    if (!target) return;
    Vector3 f = target->transform().forward();
    f.y = 0.f;
    if (eng::SqrMagnitude(f) > 1e-6f) m_heading = eng::Normalized(f);
    Vector3 lookAt;
    const Vector3 want = Desired(lookAt);
    transform().SetPosition(eng::SmoothDamp(transform().position(), want, m_velocity, smoothTime,
                                            std::numeric_limits<float>::infinity(), eng::Time::deltaTime()));
    transform().LookAt(lookAt);
}

} // namespace water
