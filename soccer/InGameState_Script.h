#pragma once
// The referee of the 11-a-side match. It sits on the main camera's object, holds the match state,
// the score and the bookkeeping of restarts, and every frame moves the match from one state to
// the next: it lines the teams up for the walk-out and at the end, sets up and plays the kick-off,
// runs the goal celebration, and hands play back to the players (and keepers) by writing their
// state fields. Goals and balls leaving the pitch are reported to it by the pitch volumes and by
// its own periodic sanity check; the restart states run behind the same frame gate (see
// RunRestart).
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/GoalKeeper_State.h"
#include "soccer/InGameState.h"
#include "soccer/MatchStats.h"
#include "soccer/MatchStrength.h"
#include "soccer/Player_State.h"

namespace soccer {

class MatchStats;
class SoccerBallController;
class SoccerPlayerController;

class InGameState_Script : public eng::Component {
public:
    // --- scene values and references ---
    eng::Prefab shootVFX;                                       // copied at the ball when a shot is struck
    eng::Ref<eng::AudioSource> audioBallKick;                   // the kick sound
    eng::Ref<SoccerBallController> sphere;                      // the ball
    eng::Ref<eng::GameObject> center;                           // the centre spot
    eng::Ref<eng::GameObject> Area_FAULT;                       // marker moved to the ball at a free kick
    eng::Ref<eng::GameObject> KICK_OFFInitialPositionRotation1; // kicker's spot and facing
    eng::Ref<eng::GameObject> KICK_OFFInitialPositionRotation2; // receiver's spot and facing
    eng::Ref<eng::GameObject> KICK_OFF0_P2;                     // head of the computer side's line
    eng::Ref<eng::GameObject> KICK_OFF0_P1; // head of the human side's line (its facing is both lines')
    eng::Ref<eng::GameObject> areaCorner;   // box volume players are scattered into at set pieces
    std::vector<eng::Ref<eng::RectTransform>> playersMapNode;   // mini-map markers, human side
    std::vector<eng::Ref<eng::RectTransform>> opponentsMapNode; // mini-map markers, computer side
    eng::Ref<eng::Text> score_eq1_t;                            // the human side's score display
    eng::Ref<eng::Text> score_eq2_t;                            // the computer side's score display
    bool trainingMode = false; // training pitch: the human side always kicks off
    // While set, the walk-out lines stand at their marks and the kick-off waits (the kick-off
    // panel sets it while it waits for its button).
    bool holdWalkOut = false;
    // Called by a goal volume once per goal with the side that scored (the match set-up counts the
    // goal and lets the crowd roar); empty when nobody listens.
    std::function<void(Side)> onGoal;

    // --- match state ---
    std::string teamToKickOff; // "PlayerTeam1" or "OponentTeam": who takes the next kick-off
    InGameState state = InGameState::KICK_OFF0;
    std::vector<eng::Ref<eng::GameObject>> players;  // objects tagged "PlayerTeam1", in scene order
    std::vector<eng::Ref<eng::GameObject>> oponents; // objects tagged "OponentTeam", in scene order
    float timeToChangeState = 0.5f; // seconds; the state machine waits while it is not below 0
    float timeToThrowOponent = 3.f; // seconds a computer-side restart taker waits
    // A human-side restart waits for PASS (or SHOOT) this long, then the taker plays it itself;
    // the restart prompt counts the rest down on screen.
    static constexpr float kHumanRestartSeconds = 5.f;
    Strength strength = Strength::Normal; // scene: how strong the computer side plays
    bool strengthApplies = false;         // scene: the match plays `strength` (else the exact rules)
    bool humanKickOffTaken = false;       // the human side's kick-off under way has been played
    float humanRestartWaited = 0.f;       // seconds the human side's current restart has waited
    // The restart the human side is asked to take now ("throw-in", "free kick", "corner",
    // "penalty"), or null when none waits for it.
    const char* HumanRestartWaiting() const;
    // The human side's kick-off (on the match pitch) is set up and waits for PASS.
    bool HumanKickOffWaits() const {
        return teamToKickOff == "PlayerTeam1" && !trainingMode && !humanKickOffTaken;
    }
    float timeToKickOff = 10.f;          // seconds of goal celebration still to go
    float force = 690.f;                 // force of the last goal kick
    float distance = 1000.f;             // scratch of the nearest-player search; line offset at the end
    float newdistance = 1000.f;          // scratch of the nearest-player search
    float distanceBall = 0.f;            // metres from the first human player to the ball at the walk-out
    eng::Vector3 positionBand{0.f};      // where the ball crossed the touch line
    eng::Vector3 target_throw_band{0.f}; // a point one metre in front of the restart taker
    eng::Vector3 vecPosMap{0.f};         // scratch screen point of the mini-map
    int score_eq1 = 0;                   // goals of the human side
    int score_eq2 = 0;                   // goals of the computer side
    bool KICK_OFF0Started = false;       // the walk-out lines have been placed
    bool CanNotifyBand = true;           // the touch-line volume may report the ball

    // --- fouls (scene) ---
    eng::Ref<eng::GameObject> penaltyAreaHuman, penaltyAreaOponent; // box volumes of the two penalty areas
    eng::Ref<eng::GameObject> throwGateHuman, throwGateOponent;     // goal-kick points of the two ends

    // --- restart bookkeeping (kept between restarts) ---
    eng::Ref<eng::GameObject> cornerSource;         // corner flag point of the next corner
    eng::Ref<eng::GameObject> throw_goal;           // goal-kick point of the end where the ball went out
    eng::Ref<eng::GameObject> whoLastTouched;       // copy of lastTouched taken when a restart starts
    eng::Ref<eng::GameObject> cornerTrigger;        // the goal-line volume that last reported the ball
    eng::Ref<eng::GameObject> candidatePlayer;      // result of the last nearest-player search
    eng::Ref<eng::GameObject> candidateTothrowBand; // the taker of the current restart
    bool penaltyKick = false;                       // the free kick under way is a penalty
    eng::Ref<eng::GameObject> foulOffender;         // who committed the foul being restarted (else empty)
    eng::Vector3 foulSpot{0.f};                     // where it happened
    eng::Vector3 penaltyAim{0.f};                   // where the penalty taker shoots (on the goal line)

    // --- found in the scene ---
    eng::Ref<eng::GameObject> keeper;         // tagged "GoalKeeper" (human side)
    eng::Ref<eng::GameObject> keeper_oponent; // tagged "GoalKeeper_Oponent"
    eng::Ref<eng::GameObject> goalKeeper;     // the keeper who takes the next goal kick
    eng::Ref<eng::GameObject> ballPrefab;     // the object tagged "Ball"
    eng::Ref<eng::GameObject> lastTouched;    // the player or keeper who last touched the ball

    void Awake() override;
    void Start() override;
    void Update() override;

    // Periodic sanity check: brings back a ball that left the playable volume; then the mini-map.
    void checkEveryThingOK();
    void updateMiniMap(); // the markers from the players' places on the pitch (MiniMapPoint)
    // Folds a screen height for the mini-map (randomised, see the .cpp).
    float modifyRange(float y);

    // Every member gets RESTING and a random spot of the areaCorner box (height unchanged).
    void PutPlayers(const std::vector<eng::Ref<eng::GameObject>>& arrayPlayers);
    // The same random placement for the members of one role, without touching their state.
    void PutPlayersInCornerArea(const std::vector<eng::Ref<eng::GameObject>>& arrayPlayers, TypePlayer type);
    // The member nearest to the ball (earliest on a tie), or null when all are 1000 m or more away.
    eng::GameObject* SearchPlayerNearBall(const std::vector<eng::Ref<eng::GameObject>>& arrayPlayers);
    // A foul in open play by `offender` on `fouled` (the ball's holder): play stops and the fouled
    // side gets a free kick where it happened, or a penalty when the offender's side fouled inside
    // its own penalty area. Nothing outside open play.
    void CallFoul(eng::GameObject& offender, eng::GameObject& fouled);
    // Everybody to the formation position in MOVE_AUTOMATIC; then open play.
    void kickoffPlyers();
    void updateScore();
    void BallKickAudio();

    // The players of the side whose tag is given ("PlayerTeam1": players, else oponents).
    const std::vector<eng::Ref<eng::GameObject>>& SideOf(const std::string& tag) const;

protected: // the training pitch's flow reuses the handlers
    void RunState();
    void RunKickOff0();
    void RunKickOff();
    void RunKickOff2();
    void RunMetaEnded();
    void RunPinaltie();
    void RunGoal();
    // After a goal: the ball is nobody's, its scorer celebrates, and when `timeToKickOff` has run out
    // play restarts with a goal kick (THROW_GATE). The match and the training pitch share it.
    void CelebrateThenGoalKick();
    void RunCelebrating();
    // The free kick, throw-in, corner and goal-kick states, one handler per kind.
    void RunRestart();
    void RunFreeKick();
    void RunThrowIn();
    void RunCorner();
    void RunCornerSetUp();
    void RunGoalKick();
    // The wait of a free kick or a corner (both are taken the same way).
    void RunSetPieceAiming();
    void SetUpPenalty(eng::GameObject& taker);
    // Places both teams in two lines behind their markers (walk-out and end of the match).
    void LineUp();
    // Writes a keeper's state (both keepers at once when `who` is null).
    void SetKeeperState(eng::GameObject* who, GoalKeeper_State keeperState);
    void ForBoth(Player_State s);

    eng::Ref<MatchStats> m_stats;
};

// The corner taker's shift from its corner flag, by the flag's name: "Corner_1" (-x, +z),
// "Corner_2" (+x, +z), "Corner_3" (-x, -z), "Corner_4" (+x, -z), 1.45 m each way; none otherwise.
eng::Vector3 CornerTakerOffset(const std::string& flagName);
// The wait of a restart of the side `humanRestart` names: true when the taker goes now (the human
// side's on PASS, or SHOOT when `shootCounts`, or after kHumanRestartSeconds).
bool TakerGoes(InGameState_Script& flow, bool humanRestart, bool shootCounts);

// The goal-line decision: true for a goal kick, false for a corner. `cornerTrigger` is the goal-line
// volume that reported the ball (null when the sanity check found it beyond the playable volume).
bool GivesGoalKick(const eng::GameObject* cornerTrigger, const eng::GameObject* lastToucher,
                   const eng::Vector3& ball);

// The side a player or keeper plays for: a keeper counts for its own side ("GoalKeeper" with
// "PlayerTeam1", "GoalKeeper_Oponent" with "OponentTeam"). False for null and any other object.
bool PlaysForHumanSide(const eng::GameObject* obj);
bool PlaysForComputerSide(const eng::GameObject* obj);
inline bool PlaysForHumanSide(const eng::Ref<eng::GameObject>& obj) {
    return PlaysForHumanSide(obj.Get());
}

// The outfield controller on a player object, or null.
SoccerPlayerController* PlayerOf(const eng::Ref<eng::GameObject>& obj);
// A pitch point on a mini-map of `mapSize` reference pixels, from the middle of its bottom edge:
// the goal lines at the left and right edges (+z to the right), the far touch line at the top.
eng::Vector2 MiniMapPoint(const eng::Vector3& world, eng::Vector2 mapSize);
SoccerPlayerController* PlayerOf(eng::GameObject* obj);

} // namespace soccer
