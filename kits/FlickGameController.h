#pragma once
// The flick-soccer game flow: whose turn it is, the turn countdown, the match clock, goals and the
// restart in formation, the penalty kick cycle, the pause panel and the end of the game with its
// rewards. It sits on the object tagged "GameController". The shot controllers of the human sides
// and the computer opponent launch units; each launch starts postShot on the launching unit's
// component, which passes the turn once the board has settled.
//
// Sides: the first side ("Player") defends the goal at negative x; the other side ("Opponent" against
// the computer, "Player_2" in the two-player mode) the goal at positive x. In the shoot-out both sides
// kick at the goal at positive x and the goal triggers are switched per kick.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Routine.h"
#include "kits/FlickPenalty.h"

namespace eng {
class Rigidbody;
class Text;
} // namespace eng

namespace kits {

class FlickGameController : public eng::Component {
public:
    static constexpr const char* kTag = "GameController";
    static constexpr float kBaseTurnSeconds = 15.f;
    static constexpr float kSettleSeconds = 3.f;    // post-shot wait for the board to settle ...
    static constexpr float kHandOverSeconds = 0.5f; // ... and the pause before the turn passes
    static constexpr float kRestartPause = 0.4f;    // seconds after the restart glide before play resumes
    static constexpr float kOpeningSeconds = 1.2f;  // the opening glides, before the first turn
    static inline const eng::Vector3 kKickSpot{0.f, -1.f, -0.5f};
    // The keeper stands just off the middle of its goal line, where a dive can cover a side.
    static inline const eng::Vector3 kKeeperSpot{15.6f, -0.75f, -0.5f};
    static inline const eng::Vector3 kBallSpot{5.f, -1.f, -0.5f};

    // Scene values, set by the game when it builds the match.
    int gameMode = 0;               // 0 against the computer, 1 two players on one device
    float maxDistance = 3.f;        // metres of drag that give full power
    float playerTimeValue = 0.f;    // the first side's team time value, added to the base turn time
    float otherTimeValue = 0.f;     // the other side's
    float matchSeconds = 300.f;     // game time of a match ("GameTime" minutes)
    bool penaltyMode = false;       // the shoot-out instead of a match
    bool rewardsForPlayer = true;   // a win or draw of the first side against the computer pays
    std::string quitScene = "Menu"; // where quit and the end panel's continue go
    bool tournamentMatch = false;   // a round of the tournament: full time records its result
    eng::Ref<eng::GameObject> ball;
    eng::Ref<eng::Text> scoreText, clockText, turnText, countdownText, winnerText, endStatsText;
    eng::Ref<eng::GameObject> winnerPanel;

    // Hooks filled by the pieces that move the sides.
    std::vector<std::function<void()>> restartSides;      // each glides a side into formation
    std::vector<std::function<void()>> placePenaltySides; // each glides a side's kicker onto its spot
    std::function<eng::Routine(const std::string&, int)> recordKick; // the shoot-out's kick record
    // Called at every shoot-out kick with the kicker's tag, the ball's heading and speed.
    std::vector<std::function<void(const std::string&, eng::Vector2, float)>> onPenaltyKick;

    // State, read by the interface, the opponent, the autoplayer and the summary.
    bool playersTurn = true;    // the first side's turn
    bool opponentsTurn = false; // the other side's turn (second player or computer)
    bool goalHappened = false;  // a goal was just scored; cleared when play restarts
    bool canShoot = true;       // a human side may launch a unit now (one launch blocks every unit)
    // Launches of the human sides, counted by their shot controllers, and the other side's shots.
    int playerShoots = 0, playerPasses = 0, player2Shoots = 0, player2Passes = 0;
    int otherShots = 0;                         // the computer's launches aimed at the goal
    int firstSideTurns = 0, otherSideTurns = 0; // turns each side had
    int coinsEarned = 0;                        // what the end of the game paid
    int playerGoals = 0, otherGoals = 0;
    int turns = 0; // turns handed over so far
    bool gameFinished = false;
    bool shotPending = false; // a launch is settling (post-shot routine running)
    bool restarting = false;  // the sides glide back after a goal
    float turnLeft = 0.f;     // seconds of the current turn
    float kickIn = 0.f;       // seconds before the computer's penalty kick while it gets ready
    float clockLeft = 0.f;    // seconds of the match (of the golden goal once it is on)
    // A knockout match level at full time plays on until the next goal, for at most this long;
    // still level after it, the round is replayed.
    static constexpr float kGoldenGoalSeconds = 180.f;
    bool goldenGoal = false;
    int round = 1;         // shoot-out: odd, the first side kicks; even, the other side
    int goalsByLaunch = 0; // goals scored while a launch was settling
    int kicksTaken = 0;    // shoot-out kicks recorded so far, both sides
    int turnsEnded = 0;    // a match's turns handed over after the opening ...
    int turnsNearWall = 0; // ... and those that ended with the ball within kNearWall of a wall
    static constexpr float kNearWall = 1.4f;
    // A ball that ends this many turns in a row in a corner (within kCornerZone of both walls, the
    // rim's reach and a little) is stuck: it is put back on the board along the corner's diagonal,
    // clear of the units.
    static constexpr int kStuckTurns = 4;
    static constexpr float kCornerZone = 2.2f;
    int cornerTurns = 0; // turns in a row that ended with the ball in a corner
    int ballsFreed = 0;  // times the ball was freed from a corner
    std::map<std::string, int> launches;
    // Launches after which the ball was on its way into the goal the side attacks, judged from the
    // ball's heading while the launch settles (the end panel's SHOTS, the same rule for both sides).
    std::map<std::string, int> shotsAtGoal;
    // Whether the ball is moving, at `minSpeed` m/s or more, along a line into the mouth of the
    // goal at `attack` (+1: the goal at positive x).
    bool BallHeadsIntoGoal(int attack, float minSpeed = 2.f) const;
    std::string otherTag = "Opponent";
    int nonfiniteFrames = 0;

    static FlickGameController* Find(); // the one on the "GameController" object, or null

    void Awake() override;
    void Start() override;
    void Update() override;
    // The summary is written when the match goes (a new scene or the end of the run) or when asked.
    void OnApplicationQuit() override { ReportSummary(); }
    void OnDestroy() override { ReportSummary(); }

    // Started by every launch on the launching unit's component with the shooting side's tag.
    eng::Routine postShot(std::string tag);
    // The ball lies wholly inside the goal defended by `defenderTag`'s side (goal triggers call this).
    void BallInGoal(bool againstFirstSide);
    // Ends the game: winner panel, rewards.
    void EndGame();
    void Quit(); // to quitScene
    // A short line in place of the turn label for a moment ("PULL FURTHER").
    void ShowHint(const std::string& text, float seconds = 1.5f);
    void Restart();               // the same scene again, from the start
    std::string Winner() const;   // "Player", the other tag, "draw", or "" while playing
    std::string EndStats() const; // the end panel's lines: coins earned, launches, shots, turns

    // A shoot-out kick by `tag`'s side: the ball leaves the ball spot along `direction` at `speed`
    // and the post-shot wait starts. False (and nothing happens) while no kick may be taken.
    bool PenaltyKick(const std::string& tag, eng::Vector2 direction, float speed);
    // The keeper's dive across its line; one per kick (later calls before the next turn do nothing).
    void KeeperDive(eng::GameObject& keeper, const penalty::Dive& dive);
    bool keeperDived() const { return m_dived; }
    // The keeper's line in the shoot-out (x of the keeper spot).
    static float KeeperLineX() { return kKeeperSpot.x; }
    // Metres from a point on the board to the nearest wall face (the goal mouths are open).
    static float WallDistance(eng::Vector2 p);
    void FreeCorneredBall(); // at a turn's end: counts corner turns and frees a stuck ball

    // The spot of a side in the shoot-out for the current round.
    eng::Vector3 PenaltySpot(bool firstSide) const;
    float TurnSeconds(bool firstSide) const;
    bool FirstSideToMove() const { return playersTurn; }
    // Writes the match's lines of the headless summary.
    void ReportSummary();

private:
    void GiveTurn(bool firstSide);
    eng::Routine Opening();
    eng::Routine AfterGoal(bool firstSideConceded);
    void AfterPenaltyKick(const std::string& tag, int result);
    void ResetBall(const eng::Vector3& at);
    eng::Routine Dive(eng::Ref<eng::GameObject> keeper, penalty::Dive dive);
    void RefreshTexts();

    std::uint64_t m_lastShotRoutine = 0;
    bool m_goalDuringShot = false;
    bool m_ended = false; // rewards and the panel happen once
    bool m_dived = false; // the keeper has dived for this kick
    std::string m_hint;
    float m_hintLeft = 0.f;
};

} // namespace kits
