#include "soccer/MatchViewCamera.h"

#include "engine_interface/core/Time.h"

namespace soccer {

using eng::Vector3;

void MatchViewCamera::Start() {
    if (target) m_look = target->transform().position();
}

void MatchViewCamera::LateUpdate() {
    if (!target) return;
    const float dt = eng::Time::deltaTime();
    if (dt <= 0.f) return;
    const Vector3 ball = target->transform().position();
    // Look a little towards the middle of the pitch, so the ball's surroundings stay in view.
    const Vector3 look(ball.x * 0.6f, ball.y * 0.5f, eng::Clamp(ball.z, -62.f, 62.f));
    m_look = eng::SmoothDamp(m_look, look, m_lookVelocity, smoothTime, 200.f, dt);
    const Vector3 goal(standX, height, eng::Clamp(ball.z, -zLimit, zLimit));
    transform().SetPosition(eng::SmoothDamp(transform().position(), goal, m_velocity, smoothTime, 200.f, dt));
    transform().LookAt(m_look);
}

} // namespace soccer
