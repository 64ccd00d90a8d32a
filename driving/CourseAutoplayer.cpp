#include "driving/CourseAutoplayer.h"

#include <charconv>
#include <cmath>

#include "driving/CarUserControl.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Transform.h"
#include "kits/ArcadeCarController.h"

namespace driving {

using namespace eng;

void CourseAutoplayer::Start() {
    if (!user) return;
    m_car = Ref<kits::ArcadeCarController>(user->gameObject().GetComponent<kits::ArcadeCarController>());
    if (GameObject* a = Find("AccelBtn")) m_accel = Ref<PointerEvents>(a->GetComponent<PointerEvents>());
    if (GameObject* b = Find("BrakeBtn")) m_brake = Ref<Button>(b->GetComponent<Button>());
    if (GameObject* n = Find("NitroBtn")) m_nitro = Ref<PointerEvents>(n->GetComponent<PointerEvents>());
}

void CourseAutoplayer::FixedUpdate() {
    if (!user || !m_car || course.empty()) return;
    // The next way-point after the last one passed.
    m_next = 0;
    if (user->lastWayPointPosition) {
        const std::string& name = user->lastWayPointPosition->name;
        long n = 0;
        auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
        if (ec == std::errc() && p == name.data() + name.size()) m_next = static_cast<int>(n);
    }
    if (m_next >= static_cast<int>(course.size())) return; // past the finish: the course is over
    if (!course[static_cast<size_t>(m_next)]) return;

    const Transform& t = user->transform();
    Vector3 to = course[static_cast<size_t>(m_next)]->transform().position() - t.position();
    to.y = 0.f;
    float angle = SignedAngle(Vector3(t.forward().x, 0.f, t.forward().z), to, vec::up);
    Engine::Current().input().SetVirtualAxis("Horizontal", Clamp(angle / fullLockDegrees, -1.f, 1.f));

    // Slow for a sharp turn, else full throttle: for the turn towards the way-point, and in time
    // for the turn at it onto the next leg.
    const float speed = m_car->speed();
    bool brake = std::fabs(angle) > brakeAngle && speed > brakeAbove;
    const size_t after = static_cast<size_t>(m_next) + 1;
    if (after < course.size() && course[after]) {
        Vector3 leg = course[after]->transform().position() -
                      course[static_cast<size_t>(m_next)]->transform().position();
        leg.y = 0.f;
        const float turn = Angle(to, leg);
        const float cornerSpeed =
            turn > 30.f ? sharpCornerSpeed : (turn > 15.f ? 2.f * sharpCornerSpeed : 1e9f);
        const float toCorner = Magnitude(to);
        const float brakingDistance = (speed * speed - cornerSpeed * cornerSpeed) / (2.f * brakingDecel);
        if (speed > cornerSpeed && toCorner < brakingDistance + 8.f) brake = true;
    }
    if (brake && !m_braking && m_brake) m_brake->Click();
    if (!brake && (m_braking || !user->acclerateBtnClicked || user->notAccel_Nor_deaccel) && m_accel)
        for (auto& f : m_accel->onPointerDown)
            f();
    m_braking = brake;

    bool nitro = std::fabs(angle) < nitroMaxAngle && speed > 8.f && speed < nitroUpTo;
    if (nitro != m_nitroOn && m_nitro) {
        for (auto& f : nitro ? m_nitro->onPointerDown : m_nitro->onPointerUp)
            f();
        m_nitroOn = nitro;
    }
}

} // namespace driving
