#pragma once
// The match camera. It sits on the main camera next to the match flow and places the camera after
// every other object has moved in the frame, easing (kEaseSeconds, by the frame's time) towards
// the framing of the state: a chase of `target` during kick-offs, open play, goal kicks and after
// a goal, the taker of a throw-in or free kick while it waits and throws, a view behind the taker
// while a corner is aimed, the walk-out view during the walk-out; it holds still in the rest (the
// match flow turns the camera itself while a goal kick is set up). The first framing is taken at
// once. On the training pitch it chooses its target itself: the ball holder, or the ball and then
// the training selection's player.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class Camera_Script : public eng::Component {
public:
    static constexpr float kEaseSeconds = 0.33f;     // time constant of the ease towards a framing
    static constexpr float kCornerBehind = 8.f;      // metres behind a corner taker
    static constexpr float kCornerAbove = 8.f;       // metres above a corner taker
    static constexpr float kCornerLookAhead = 18.f;  // metres into the pitch the view centre lies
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

private:
    void ChooseTrainingTarget();
    // Where the camera should stand and what it should look at in the flow's state; false: hold.
    bool Framing(eng::Vector3& place, eng::Vector3& look) const;
    eng::Vector3 m_look{0.f};
    bool m_eased = false;
};

} // namespace soccer
