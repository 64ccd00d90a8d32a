#include "freeplay/PracticeTarget.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"

namespace freeplay {

void PracticeTarget::TakeDamage(eng::Vector3 location, eng::Vector3, float damage) {
    ++hitsTaken;
    damageTaken += damage;
    lastPoints = 0;
    if (!down() && board) {
        eng::Vector3 local = board->transform().InverseTransformPoint(location) - centre;
        local.z = 0.f;
        const float off = eng::Magnitude(local);
        lastPoints = off <= kBullRadius ? kBullPoints : off <= kRingRadius ? kRingPoints : kFacePoints;
        points += lastPoints;
    }
    if (m_phase == Phase::Standing || m_phase == Phase::Rising) m_phase = Phase::Falling;
}

void PracticeTarget::Update() {
    const float dt = eng::Time::deltaTime();
    switch (m_phase) {
    case Phase::Standing:
        return;
    case Phase::Falling:
        m_angle += 90.f / fallSeconds * dt;
        if (m_angle >= 90.f) {
            m_angle = 90.f;
            m_phase = Phase::Down;
            m_timer = 0.f;
        }
        break;
    case Phase::Down:
        m_timer += dt;
        if (m_timer >= downSeconds) m_phase = Phase::Rising;
        break;
    case Phase::Rising:
        m_angle -= 90.f / riseSeconds * dt;
        if (m_angle <= 0.f) {
            m_angle = 0.f;
            m_phase = Phase::Standing;
        }
        break;
    }
    if (board) board->transform().SetLocalEulerAngles(eng::Vector3(-m_angle, 0.f, 0.f));
}

} // namespace freeplay
