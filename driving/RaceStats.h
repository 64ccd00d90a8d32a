#pragma once
// What a race car did, for the lap display and the headless summary: laps and lap times from
// its place on the track spline, top speed and gear, boost drained, barrier and obstacle
// contacts, and frames in which its transform was not finite.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace driving {

class carController;
class TrackBuilder;

class RaceStats : public eng::Component {
public:
    eng::Ref<TrackBuilder> track; // scene
    eng::Ref<carController> car;  // found on the own object when not set

    int laps = 0;
    std::vector<float> lapTimes; // seconds of game time
    float topSpeed = 0.f;        // speed units
    int maxGear = 0;
    float boostUsed = 0.f; // meter units drained
    int barrierContacts = 0;
    int obstacleHits = 0;
    int nonfiniteFrames = 0;
    int trackIndex = 0; // nearest spline point

    float bestLap() const; // 0 before the first lap
    float currentLapTime() const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& c) override;

private:
    float m_lapStart = 0.f;
    bool m_halfway = false; // passed the far half of the lap since the line
    float m_lastBoost = 100.f;
    bool m_placed = false; // the first place on the track was seen
    bool m_flying = false; // started out on the lap: the first line crossing only starts the clock
};

} // namespace driving
