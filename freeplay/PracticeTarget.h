#pragma once
// A practice target: a hit knocks it over backwards about its base, it lies down for a moment
// and stands up again. Hits while it is down count but do not knock it further. A hit on a
// standing board scores by how near the centre it lands (the bull, the ring, the face).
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
    // Points for a standing hit by its distance from the board's centre (metres).
    static constexpr float kBullRadius = 0.11f, kRingRadius = 0.3f;
    static constexpr int kBullPoints = 50, kRingPoints = 25, kFacePoints = 10;
    eng::Vector3 centre{0.f, 0.9f, 0.f}; // the board's centre, in the board's own axes
    int points = 0;                      // scored on this target
    int lastPoints = 0;                  // of the last hit (0 for one on a fallen board)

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
