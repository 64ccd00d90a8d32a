#pragma once
// A scripted driver for a race car on the circuit: pure pursuit of a point ahead on the track
// spline, a speed plan from the curvature ahead (cornering and braking limits), and a fan of rays
// that steers it round obstacles it sees. It writes the car's InputManager as a computer driver
// would (the manager is switched to `bot`), boost included on long straights, so the car takes
// exactly the path a player's inputs take.
//
// With `steerByKeys` it also holds the A or D key of the input layer while it steers that way
// (a training recording takes only frames with a steering key held). With an obstacle in
// sight (within `keyViewRange` metres and `keyViewAngle` degrees either side) a key is held only
// while it steers away from the nearest one: a recording then teaches turning away, never the
// turn back to the line that follows.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace driving {

class carController;
class InputManager;
class TrackBuilder;

class RaceAutoplayer : public eng::Component {
public:
    eng::Ref<carController> car;  // scene
    eng::Ref<TrackBuilder> track; // scene
    float roadHalfWidth = 6.f;    // metres the car may use either side of the centre line
    float lateralGrip = 30.f;     // m/s^2 planned in corners
    float brakingDecel = 7.f;     // m/s^2 planned when slowing for a corner
    float topSpeedMs = 52.f;      // m/s planned at most
    float wheelBase = 2.55f;      // metres, front to rear axle
    float rayRange = 55.f;        // metres of the obstacle fan
    float carRange = 25.f;        // metres within which another car is passed like an obstacle
    float avoidSpeed = 32.f;      // m/s at most while passing an obstacle
    bool useBoost = true;
    bool steerByKeys = false;
    float keyViewRange = 42.f; // metres
    float keyViewAngle = 50.f; // degrees

    float plannedSpeed() const { return m_planned; } // m/s at the car's place
    int obstaclesSeen() const { return m_seen; }
    int unsticks() const { return m_unsticks; } // times it backed out of a stuck spot

    void Start() override;
    void FixedUpdate() override; // at the physics step: the same driving at any frame rate

private:
    void Plan();
    // The aim's offset from the centre line (metres, right positive) to pass an obstacle seen
    // ahead; 0 when none is seen.
    float LookForObstacles(const eng::Vector3& pathPoint, const eng::Vector3& pathDir);
    // -1 when the nearest obstacle in the key view is on the left, +1 on the right, 0 for none.
    int NearestObstacleSide() const;

    eng::Ref<InputManager> m_input;
    std::vector<float> m_speedLimit; // per spline point, m/s
    std::vector<float> m_arc;        // metres from each spline point to the next
    float m_planned = 0.f;
    float m_avoid = 0.f;     // current lateral shift of the aim, metres
    float m_avoidHold = 0.f; // seconds the shift is kept after the obstacle was last seen
    int m_seen = 0;
    float m_stuckFor = 0.f;    // seconds at a standstill with throttle
    float m_reverseLeft = 0.f; // seconds of backing out left
    int m_unsticks = 0;
    bool m_keyLeft = false, m_keyRight = false;
};

} // namespace driving
