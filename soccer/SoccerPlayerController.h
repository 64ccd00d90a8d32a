#pragma once
// The component on each of the 20 outfield players. One class serves both sides and all roles:
// the human-side player under human control follows the joystick (Case_Controlling); every other
// player runs a small state machine that sends it home to its formation position, makes it chase a
// loose ball or one held by the other side, makes attackers run in support of a team-mate with the
// ball, and makes the computer's ball holder run at the human side's goal, pass and shoot
// (Case_Oponent_Attack). Players win the ball by touching it and duel for it by a randomised
// strength test. The match flow and the ball write `state` to start restarts and to choose who is
// controlled or chases.
//
// Units: positions in metres. Automatic runs add `actualVelocityPlayer` once per frame (so their
// speed follows the frame rate); human control and the walking states scale by the frame time.
#include <string>
#include <vector>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Ref.h"
#include "soccer/InGameState.h"
#include "soccer/MatchStats.h"
#include "soccer/MatchStrength.h"
#include "soccer/Player_State.h"

namespace soccer {

class InGameState_Script;
class SoccerBallController;

class SoccerPlayerController : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;             // found on the player before its first frame
    eng::Ref<InGameState_Script> inGame;          // scene: the match flow
    TypePlayer playerType = TypePlayer::DEFENDER; // scene: role
    float Speed =
        0.4f; // running factor: m/s walking home, 2x under human control, x0.01 m per frame automatic
    float Strong = 1.f; // duel strength
    Player_State state = Player_State::KICK_OFF;
    float timeToPass = 4.f;                              // seconds until the computer holder's next pass
    eng::Quaternion initialRotation{1.f, 0.f, 0.f, 0.f}; // facing times the head's rotation at the start
    eng::Vector3 initialPosition{0.f};                   // formation position ("home")
    float inputSteer = 0.f; // steering value of the last turn (-1..1, or 10 for a target straight behind)
    eng::Ref<eng::GameObject> hand_bone;             // scene: the throwing hand
    eng::Ref<eng::GameObject> headTransform;         // scene: the head
    bool temporallyUnselectable = true;              // true while timeToBeSelectable >= 0
    float timeToBeSelectable = 1.f;                  // seconds; counts down while the player holds the ball
    eng::Vector3 actualVelocityPlayer{0.f};          // metres per frame of an automatic run
    eng::Vector3 oldVelocityPlayer{0.f};             // the previous step under human control
    eng::Ref<SoccerBallController> sphere;           // scene: the ball
    std::vector<eng::Ref<eng::GameObject>> players;  // tagged "PlayerTeam1"
    std::vector<eng::Ref<eng::GameObject>> oponents; // tagged "OponentTeam"
    float initialDisplacement = 13.f;                // metres from the starting spot to home along z
    float maxDistanceFromPosition = 20.f;            // metres: leash from home, and reach of chasing
    float minDistanceFromBall = 54.f;                // metres: defenders chase a ball nearer than this
    eng::Ref<eng::GameObject> goalPosition;          // scene: the goal a computer holder attacks
    int barPosition = 0;                             // set to 0 by a human shot
    int playerNumber = 0;                            // shirt number, from the object's name ("word_7")
    int distanceFromPlayer = 5;                      // metres: lateral offset of a supporting run
    eng::Ref<eng::GameObject> bestCandidatePlayer;   // pass receiver
    float bestCandidateCoord = 1000.f;               // score of the best receiver found
    bool canPlayAudioBallKick = false;               // the kick sound may play (re-armed every 4 s)
    float distance = 0.f;     // scratch: distance to the goal of the last attacking run
    float distanceBall = 0.f; // scratch: pass speed of the last pass
    float valueRndY = 0.f;    // the random upward speed of the last computer shot, m/s

    void Start() override;
    void Update() override;

    // The 4-second refresh: re-arms the kick sound, sends strays home, re-aims the automatic step.
    void SetPlayAudioBallKick();
    // Asks to become the side's chaser (nothing when a team-mate already chases).
    void steelBall();
    void Activate2ndNearestOponent();
    void Case_Controlling();
    void Case_Oponent_Attack();
    void BehaviorNotHavingBall();
    void BehaviorHavingBall();

    // Contact rules. The physics hooks resolve the other body and forward here.
    void OnBallTouched();                          // began touching the ball
    void OnBodyTouched();                          // began touching any other body
    void OnVolumeEntered(eng::GameObject& volume); // entered a trigger volume (its object)
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    // The steering step: turns about the vertical axis towards `target` by inputSteer x 20 degrees.
    void SteerTowards(const eng::Vector3& target);
    bool IsHumanSide() const;
    bool HoldsBall() const;
    // The ball has just left this player's hands or feet without it holding the ball (a throw-in):
    // it may not take it back for the same delay as after a pass.
    void LetGo() { m_claimBlockedFor = kReclaimDelay; }
    // Shirt number from a name: the piece after the first "_" as a decimal integer (0 if none).
    static int ParseShirtNumber(const std::string& name);

private:
    void ClaimBallAtFeet();
    // With a strength, a high ball the other side played that comes down on a player is headed
    // away from its goal, hard and up to 70 degrees either side: returns true when it was.
    bool HeadsAway();
    void WithoutBallState();
    void MoveAutomatic();
    void GoOrigin();
    void Tackle();
    void JudgeTackle();
    void StoleBall();
    void StoleBallTraining();
    void HoldRestartStance();
    void Passing();
    void Shooting();
    void ChangeDirection();
    void PickBall();
    void Duel(SoccerPlayerController& holder, bool logLoss);
    void PlayKickSound();
    void Play(const char* animationState);
    void SetVelocityParam(float v);
    bool CurrentAnimationIs(const char* name) const;
    float CurrentNormalizedTime() const;
    void FaceHorizontally(const eng::Vector3& point);
    void TurnAbout();
    InGameState MatchState() const;
    // The stray and duel rules of this match's strength (the exact rules when none was chosen).
    const StrengthRules& StrengthNow() const;
    bool PressedInOwnHalf() const;        // a defender or midfielder with a rival close by, own half
    bool RivalWithin(float metres) const; // an outfield player of the other side this near
    bool ClearIntoTouch();                // a pass that becomes a clearance: true when the ball was cleared
    bool CrossFromWide();                 // a pass wide in the attacking third becomes a cross
    bool SlidesIn();                      // a computer chaser's slide tackle starts now
    int PressRank() const;                // the human side's defending order, by distance to the ball
    bool Presses() const;                 // this human-side player closes the other side's holder down
    void MarkGoalSide(float gap);
    void DefendingStep(const eng::Vector3& target);
    bool BallHeldByOtherSide() const;
    bool BallHeldByTeamMate() const;
    bool BallLoose() const;
    float DistanceToBall() const;
    bool OtherMemberChasing() const;
    // A team-mate also sent after the ball is nearer to it (or as near and earlier in the side).
    bool NearerMemberChasing() const;
    const std::vector<eng::Ref<eng::GameObject>>& OwnSide() const;
    Side MySide() const { return IsHumanSide() ? Side::Human : Side::Computer; }

    eng::Ref<MatchStats> m_stats;
    static constexpr float kClaimReach = 0.8f;   // metres across the ground from the player's origin
    static constexpr float kClaimHeight = 0.9f;  // metres above it: a ball higher up flies past
    static constexpr float kHeadHeight = 2.6f;   // ... unless under this, where the player heads it
    static constexpr float kHeadReach = 1.6f;    // metres across the ground a header reaches (with a jump)
    static constexpr float kReclaimDelay = 0.6f; // seconds before a player may take back a ball it let go
    // metres: the person's controlled player running with the keys takes a loose ball this far off.
    static constexpr float kControlledClaimReach = 1.1f;
    // m/s: with a strength, a ball an opponent struck this hard is blocked, not trapped.
    static constexpr float kBlockSpeed = 18.f;
    static constexpr float kTackleReach = 3.f;  // metres: a slide tackle reaches a holder this near ...
    static constexpr float kFromBehind = -0.5f; // ... and fouls it when coming from behind (cosine)
    static constexpr float kKnockSpeed = 6.f;   // m/s: a clean slide knocks the ball loose this fast
    // The human side's defending: the nearest two within kPressReach metres of the other side's
    // holder close him down and mark kMarkGap metres goal-side, running at Speed x kPressPace m/s;
    // one beaten in a duel drops off to kDropGap for kPressRest seconds.
    static constexpr float kPressReach = 30.f, kMarkGap = 4.f, kDropGap = 9.f, kPressPace = 1.5f;
    static constexpr float kPressRest =
        4.f; // seconds a player beaten in a duel marks before it presses again
    bool m_heldLastFrame = false;
    float m_pressRestFor = 0.f;    // seconds left before this player closes a holder down again
    float m_heldFor = 0.f;         // seconds this computer holder has had the ball
    float m_claimBlockedFor = 0.f; // seconds left before this player may take a loose ball at its feet
    eng::LogOnChange m_buttonLog;  // the pass and shoot messages: once per press, not per frame
};

// Wide in the attacking third (beyond kCrossFromZ of the halfway line, more than kCrossWide from
// the middle) a pass is a cross into the box.
inline constexpr float kCrossFromZ = 42.f, kCrossWide = 16.f;
bool InCrossingArea(const eng::Vector3& at, bool attacksPlusZ);

// True when a ball struck from `from` with `velocity` (flying under `gravity` m/s^2 downwards and
// `drag` per second) crosses the attacked goal line inside the goal mouth and under the bar (the
// human side attacks +z).
bool AimsAtGoalMouth(const eng::Vector3& from, const eng::Vector3& velocity, bool attacksPlusZ,
                     float drag = 0.f, float gravity = 9.81f);

} // namespace soccer
