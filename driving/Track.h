#pragma once
// The circuit: TrackBuilder turns the control points (children of the track object, each facing
// the next) into spline points on a closed uniform Catmull-Rom spline and answers which point is
// nearest a car; CircuitFollowScript runs a computer driver's target ahead along them;
// ObstacleGenerator drops obstacles ahead of a car, ObstacleDestroy removes those far behind,
// TrackMarker can put a marker on every spline point.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"

namespace driving {

class carController;
class RaceStats;

class TrackBuilder : public eng::Component {
public:
    int divisions = 1; // spline points per segment, 1..100
    bool reverseTrack = false;
    bool showLine = false, showPoints = false; // debug drawing
    eng::Color lineColor{0.f, 0.f, 1.f, 1.f};
    eng::Color pointColor{0.f, 1.f, 0.f, 1.f};
    std::vector<float> distances; // each spline point's distance to the car of the last query
    int carPositionIndex = 0;

    // The spline points (built on first use, before the first frame at the latest).
    const std::vector<eng::Vector3>& newWaypoints();
    // The control points in track order.
    const std::vector<eng::Ref<eng::GameObject>>& controlPoints();
    void Build();

    int GetPositionOnTrack(const eng::GameObject& car);
    float GetTrackProgress(const eng::GameObject& car); // percent of the lap

    // Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
    static eng::Vector3 CatmullRom(const eng::Vector3& p0, const eng::Vector3& p1, const eng::Vector3& p2,
                                   const eng::Vector3& p3, float t);

    void Start() override;
    void Update() override; // debug drawing

private:
    std::vector<eng::Vector3> m_points;
    std::vector<eng::Ref<eng::GameObject>> m_controls;
    bool m_built = false;
};

class CircuitFollowScript : public eng::Component {
public:
    eng::Ref<carController> car;
    eng::Ref<TrackBuilder> trackBuilder;
    float offset = 4.f; // spline points ahead per unit of speed factor
    float speedFactor = 0.05f;
    float distanceFactor = 1.f;
    float minSpeed = 0.5f; // metres per step
    float maxSpeed = 10.f;
    int carPositionIndex = 0;
    int finalIndex = 0;
    eng::Vector3 finalPosition{0.f};

    int GetTargetPositionIndex() const { return finalIndex; }
    void FixedUpdate() override;
};

class ObstacleGenerator : public eng::Component {
public:
    eng::Prefab obstacle;
    eng::Ref<carController> car;
    int spawnAmount = 2;
    float spawnFrameTrigger = 30.f;
    float spawnDistance = 40.f;
    float speedBasedSpawnFrequency = 0.01f;
    float spawnRandomness = 4.f;
    eng::Vector3 prevSpawnPoint{0.f};
    bool spawning = true; // the scene's switch
    int spawned = 0;

    bool isBehind(const eng::Vector3& pos) const;
    eng::Vector3 GetRandomPos();

    void Start() override;
    void FixedUpdate() override; // at the physics step: the same obstacles at any frame rate

private:
    float m_waited = 0.f; // seconds since the last spawn check
};

// On a circuit with lap counters (RaceStats), an obstacle goes once it is behind every car (each
// has passed its place since it appeared); elsewhere once the first car is 100 m past it. One
// knocked off the world goes at once.
class ObstacleDestroy : public eng::Component {
public:
    void Start() override;
    void FixedUpdate() override;

private:
    void Remove();
    static constexpr int kPassMargin = 3; // spline points beyond the obstacle's place
    struct Pass {
        eng::Ref<RaceStats> stats;
        int point; // progress the car must pass
    };
    eng::Ref<carController> m_car;
    std::vector<Pass> m_passes;
    bool m_tracked = false;
};

class TrackMarker : public eng::Component {
public:
    eng::Prefab markerObject;
    bool buildMarkers = false;
    bool marked = false;
    eng::Ref<TrackBuilder> track; // the track whose spline points get markers

    void Update() override;
};

} // namespace driving
