#pragma once
// A practice target: a hit knocks it over backwards about its base, it lies down for a moment
// and stands up again. Hits while it is down count but do not knock it further.
#include "engine_interface/core/Ref.h"
#include "freeplay/HealthManager.h"

namespace eng {
class GameObject;
}

namespace freeplay {

class PracticeTarget : public HealthManager {
public:
    eng::Ref<eng::GameObject> board; // the part that falls (turns about its own base)
    float fallSeconds = 0.25f;       // seconds to fall flat
    float downSeconds = 2.f;         // seconds lying down
    float riseSeconds = 0.8f;        // seconds to stand up again
    int hitsTaken = 0;
    float damageTaken = 0.f;

    void TakeDamage(eng::Vector3 location, eng::Vector3 direction, float damage) override;
    void Update() override;

    bool down() const { return m_phase != Phase::Standing; }
    float angle() const { return m_angle; } // degrees the board leans back, 0..90

private:
    enum class Phase { Standing, Falling, Down, Rising };
    Phase m_phase = Phase::Standing;
    float m_angle = 0.f;
    float m_timer = 0.f;
};

} // namespace freeplay
