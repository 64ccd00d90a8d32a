#pragma once
// What a race car did, for the lap display, the race's order and the headless summary: laps and
// lap times from its place on the track spline, its progress round the race, when it finished
// the race's laps, seconds off the road, top speed and gear, boost drained, barrier and obstacle
// contacts, and frames in which its transform was not finite. A lap in which the car was reset
// or rewound still counts for the race but cannot be its best lap.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace driving {

class carController;
class TrackBuilder;
class TimeController;

class RaceStats : public eng::Component {
public:
    eng::Ref<TrackBuilder> track;    // scene
    eng::Ref<carController> car;     // found on the own object when not set
    eng::Ref<TimeController> rewind; // the player's rewind, when this car has one
    int lapTarget = 0;               // laps of the race; 0: no race, laps are only counted
    float offRoadDistance =
        0.f; // metres from the centre line beyond which the car is off the road; 0: not measured

    int laps = 0;
    std::vector<float> lapTimes; // seconds of game time
    float topSpeed = 0.f;        // speed units
    int maxGear = 0;
    float boostUsed = 0.f; // meter units drained
    int barrierContacts = 0;
    int obstacleHits = 0;
    int nonfiniteFrames = 0;
    int trackIndex = 0; // nearest spline point
    bool finished = false;
    float raceTime = 0.f;        // seconds from the start to the last lap's line, once finished
    float offRoadSeconds = 0.f;  // game time spent beyond offRoadDistance
    std::vector<bool> lapClaims; // per lap: false when the car was reset or rewound in it

    float bestLap() const;    // 0 before the first clean lap
    float fastestLap() const; // 0 before the first lap: clean or not
    // The same over the race's own laps only (the first lapTarget): a car that goes on lapping
    // after its finish does not put a later lap into the results.
    float raceBestLap() const;
    float raceFastestLap() const;
    float currentLapTime() const;
    float raceClock() const; // seconds since the start (StartClock), 0 before it
    // Spline points covered since the start: laps * points + the place on the lap; a car on the
    // grid behind the line counts the points it still has to the line as negative.
    int progressPoints() const;
    bool started() const { return m_started; }
    bool offRoad() const { return m_offRoad; }
    // The race starts: the lap clock runs from now.
    void StartClock();
    // The current lap cannot be a best lap any more (a reset or a rewind put the car elsewhere).
    void VoidLap() { m_lapVoid = true; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;

private:
    float m_lapStart = 0.f;
    bool m_halfway = false; // passed the far half of the lap since the line
    float m_lastBoost = 100.f;
    float Fastest(size_t laps, bool cleanOnly) const;
    bool m_placed = false; // the first place on the track was seen
    bool m_flying = false; // started out on the lap: the first line crossing only starts the clock
    bool m_started = false;
    float m_raceStart = 0.f;
    bool m_lapVoid = false;
    bool m_offRoad = false;
    int m_seenRecoveries = 0;
    int m_seenRewinds = 0;
};

} // namespace driving
