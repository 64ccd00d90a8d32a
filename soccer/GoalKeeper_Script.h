#pragma once
// A goalkeeper (both sides' keepers are computer-controlled). It rests near its home spot facing
// the ball, comes out for a ball within reach, dives when the ball enters one of the dive volumes
// in front of its goal (GoalKeeperJump, GoalKeeperJump_Down), catches the ball on contact, lifts
// and throws it, and clears a ball that comes within 2 m with a kick (one an outfield player holds
// only by winning it off the other side's holder). The match flow writes
// `state` for kick-offs, celebrations and goal kicks; the goal and penalty-area volumes do too.
//
// Units: metres and seconds. The walk home moves a fixed step per frame, the other runs scale by
// the frame time; the throw and the clearance push the ball with a force on every qualifying frame.
#include <string>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Ref.h"
#include "soccer/GoalKeeper_State.h"
#include "soccer/MatchStrength.h"

namespace soccer {

class InGameState_Script;
class MatchStats;
class SoccerBallController;

class GoalKeeper_Script : public eng::Component {
public:
    std::string Name;
    eng::Ref<eng::Animator> animator; // found before the first frame
    int jumpHash = 0, runStateHash = 0;
    int velocityHash = 0; // identifier of the animation parameter "Velocity"
    GoalKeeper_State state = GoalKeeper_State::RESTING;
    eng::Ref<eng::GameObject> center_field; // scene: the point the keeper faces when it clears the ball
    eng::Ref<SoccerBallController> sphere;  // scene: the ball
    eng::Vector3 initial_Position{0.f};     // home spot: the position before the first frame
    eng::Ref<eng::GameObject> hand_bone;    // scene: the catching hand
    float timeToSacar = 1.f;
    float Speed = 0.35f;     // metres per frame walking home; the "Velocity" value when running
    float WalkSpeed = 0.25f; // the "Velocity" value when walking
    float Strong = 1.f, Control = 1.f;
    float distance = 0.f; // scratch: metres to the ball, then to the home spot
    float stamina = 64.f;
    float positionMoverSpeed = 3.f; // m/s sideways in the low dives
    float timeToBeSelectable = 1.f;
    static constexpr float STAMINA_DIVIDER = 100.f, STAMINA_MIN = 0.3f, STAMINA_MAX = 1.f;
    eng::Ref<InGameState_Script> inGame; // scene: the match flow
    eng::Vector3 actualVelocityPlayer{0.f}, oldVelocityPlayer{0.f};

    // Distances of the per-frame rules, metres.
    static constexpr float kComeOutMin = 5.f, kComeOutMax = 10.f; // any state: come out
    static constexpr float kRestingReach = 20.f;                  // from RESTING: come out up to here
    static constexpr float kClearReach = 2.f;                     // nearer: clearance kick
    static constexpr float kLeash = 29.f;                         // farther from home: walk back ...
    static constexpr float kHomeReach = 21.f;                     // ... until this near
    static constexpr float kGiveUp = 15.f;                        // coming out: gives up beyond this
    static constexpr float kHeight = 1.45f;                       // metres: the keeper's standing height
    static constexpr float kKickReach = 1.2f;                     // the clearance reaches a ball this near

    // The ball is in this keeper's hands: from the catch until the hand throw lets it go.
    bool HoldsBall() const;
    // A loose, slow ball on the ground in this keeper's own box: it runs out and picks it up.
    bool GathersLooseBall() const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;

    // Puts the keeper back at its standing height (x and z unchanged).
    void checkEveryThingOK();
    // The catch rules, with the other body's object resolved (public so the tests can drive them).
    void BallContactBegan();
    void BallContactStays();

    // The two dive-volume components call this.
    void Dive(GoalKeeper_State dive) { state = dive; }

private:
    void WalkHome(float h);
    void Resting(float d);
    void StoleBall();
    void GetBallDown();
    void UpWithBall();
    void PassHand();
    void ThrowGate();
    void DiveStep(const char* clip, float sideSpeed);
    void ThrowBall();

    void Play(const char* clip);
    void SetVelocity(float v);
    bool Current(const char* clip) const;
    float NormalizedTime() const;
    void FaceFlat(const eng::Vector3& point);
    // Turns about the vertical axis towards `target` by (local x / local length) x 20 degrees;
    // returns the target's local distance.
    float TurnTowards(const eng::Vector3& target);
    eng::Vector3 Hand() const;
    void HoldAt(const eng::Vector3& p);
    // `direction` with its along-pitch part turned away from the keeper's own goal.
    eng::Vector3 UpField(eng::Vector3 direction) const;
    bool IsBall(const eng::Collision& collision) const;
    bool Parries();       // a hard shot pushed round the post instead of caught: true when parried
    bool Reaches() const; // a ball on its way to goal within the keeper's reach

    eng::Ref<MatchStats> m_stats;
    // The challenge of the clearance under way at a holder's feet: drawn once per kick.
    enum class Challenge { None, Won, Lost };
    Challenge m_challenge = Challenge::None;
    eng::LogOnChange m_clearLog; // "initial_Position" once each time the ball comes within reach
};

} // namespace soccer
