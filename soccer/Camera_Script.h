#pragma once
// The match camera. It sits on the main camera next to the match flow and places the camera after
// every other object has moved in the frame, easing (kEaseSeconds, by the frame's time) towards
// the framing of the state: a chase of `target` during kick-offs, open play and after a goal, the
// taker of a throw-in or free kick while it waits and throws, the taker and the box while a corner
// is aimed, the keeper and the pitch ahead of it during a goal kick, the walk-out view during the
// walk-out; it holds still in the rest. The first framing is taken at once. On the training pitch
// it chooses its target itself: the ball holder, or the ball and then the training selection's
// player.
//
// Every framing but the walk-out's looks from `targetOffsetPos`: the view only slides, it never
// turns, so the keys' and the stick's directions on screen stay put while it eases (see KeyAxes).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class Camera_Script : public eng::Component {
public:
    static constexpr float kEaseSeconds = 0.33f;  // time constant of the ease towards a framing
    static constexpr float kGoalKickAhead = 25.f; // metres of pitch ahead of the goal-kick spot in view
    static constexpr float kMaxPullBack = 3.f;    // a two-point view stands at most this much further back
    static constexpr float kHeightShare = 0.25f;  // share of a ball's height above the grass the chase climbs
    static constexpr float kStandsInnerX = 44.f;  // metres: the camera stays this side of the side stands
    static constexpr float kStandsInnerNorthZ = 74.f;  // ... of the north stand
    static constexpr float kStandsInnerSouthZ = -75.f; // ... and of the south stand
    static constexpr float kViewMargin = 0.18f; // share of the half screen kept clear round two-point views
    static constexpr float kReplacementDelay = 1.3f; // seconds from a loose ball to the training pick

    bool isTriggering = false;  // kept for scene bindings; not read
    float distanceAdder = 0.f;  // kept for scene bindings; not read
    float distanceAdder2 = 0.f; // kept for scene bindings; not read
    bool isExit = false;        // kept for scene bindings; not read
    eng::Ref<eng::GameObject>
        target; // what the camera looks at (scene in a match; chosen on the training pitch)
    eng::Ref<eng::GameObject> targetKICK_OFF;       // scene: the camera's place during the walk-out
    eng::Vector3 targetOffsetPos{0.f, 12.f, -16.f}; // scene: metres from the target to the chased point
    eng::Vector3 oldPos{0.f};                       // camera position at the start of the chase, metres
    eng::Ref<InGameState_Script> InGameState;       // the match flow on the same object
    bool trainingMode = false;                      // scene: training pitch
    eng::Ref<SoccerBallController> sphere;          // scene: the ball
    eng::Ref<eng::GameObject> targetAll;            // kept for scene bindings; not read

    void Start() override;
    void LateUpdate() override;
    // Training pitch: the target becomes the player the training selection hands the ball to.
    void callForReplacement();

protected:
    float m_easeSeconds = kEaseSeconds; // the ease's time constant of this frame
    // Where the camera should stand and what it should look at in the flow's state; false: hold.
    virtual bool Framing(eng::Vector3& place, eng::Vector3& look) const;
    // What the chase looks at for a target at `at`: the point under a ball in the air, lifted by a
    // share of its height, so a high ball does not lift the view into a wide shot of half the pitch.
    static eng::Vector3 ChasePoint(const eng::Vector3& at);
    // The nearest camera place inside the stands; KeepInsideTheStands slides a whole view there
    // (both points alike: no turn).
    static eng::Vector3 InsideTheStands(const eng::Vector3& place);
    static void KeepInsideTheStands(eng::Vector3& place, eng::Vector3& look);
    // A view of both points from the chase's heading: centred between them, standing back along
    // the line of sight (at most kMaxPullBack times the chase's offset) until both are in view;
    // in front of the stands, where it may turn a little.
    void FrameBoth(const eng::Vector3& a, const eng::Vector3& b, eng::Vector3& place,
                   eng::Vector3& look) const;

private:
    void ChooseTrainingTarget();
    eng::Vector3 m_look{0.f};
    bool m_eased = false;
};

// The ground directions (unit, level) the keys and the stick run the controlled player in: the
// screen's right and up in the match view. Read from the main camera's Camera_Script framing
// heading, not from the camera's turn of the moment, so they hold steady while the camera eases
// (also out of the walk-out view); a camera without one gives its own level right and forward.
struct KeyAxes {
    eng::Vector3 right{1.f, 0.f, 0.f};
    eng::Vector3 up{0.f, 0.f, 1.f};
    // The level direction a stick or key deflection (h right, v up) asks for (not normalised).
    eng::Vector3 Aim(float h, float v) const { return right * h + up * v; }
};
KeyAxes MatchKeyAxes();

} // namespace soccer
