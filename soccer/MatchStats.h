#pragma once
// What happened in a match, counted for the headless summary and soak runs: how often each match
// state was entered, passes, shots, tackles and duels won by each side, and on how many frames a
// player's, a keeper's or the ball's position was not a finite number. The match components report to the one
// MatchStats of the scene when there is one; the counts never steer play.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "soccer/InGameState.h"

namespace soccer {

class InGameState_Script;

enum class Side : int { Human = 0, Computer = 1 };

class MatchStats : public eng::Component {
public:
    struct PerSide {
        int passes = 0;        // balls released by a pass
        int shots = 0;         // balls released by a shot
        int tackles = 0;       // challenges on the other side's ball holder (contact duels and slide tackles)
        int duelsWon = 0;      // duels that took the ball off the other side
        int shotsOnTarget = 0; // shots struck towards the goal mouth
        int passesCompleted = 0;       // passes whose next holder was a team-mate
        float possessionSeconds = 0.f; // game time a player or keeper of the side held the ball
    };

    std::array<int, kInGameStateCount> stateEntries{}; // times each match state was entered
    std::array<PerSide, 2> sides{};                    // indexed by Side
    std::int64_t nonFiniteFrames = 0; // frames at which some object's position was not finite

    // Restarts by kind: how many were set up, how many handed play back (the next state seen
    // after the set-up was PLAYING), and how many ended otherwise (a whistle, a kick-off, another
    // restart set up before play resumed). A restart still running is in none of the last two.
    enum class Restart : int { FreeKick = 0, ThrowIn = 1, Corner = 2, GoalKick = 3 };
    static constexpr int kRestartKinds = 4;
    std::array<int, kRestartKinds> restartsStarted{};
    std::array<int, kRestartKinds> restartsCompleted{};
    std::array<int, kRestartKinds> restartsAbandoned{};
    std::array<int, 2> keeperCatches{}; // balls caught by each side's keeper, indexed by Side
    std::array<int, 2> keeperThrows{};  // hand throws by each side's keeper, indexed by Side
    // Restarts given to the wrong side, and goals a keeper put in its own net: none in a sound match.
    int ownEndCorners = 0;     // corners taken at the taker's own goal line
    int wrongSideThrowIns = 0; // throw-ins taken by the side that last touched the ball
    int keeperOwnGoals = 0;    // goals whose last toucher was the conceding side's keeper
    // The flow's score [human, computer] when the match first stopped (MetaEnded: half time),
    // and the last score seen; -1 before.
    std::array<int, 2> halfTimeScore{-1, -1};
    std::array<int, 2> lastScore{-1, -1};
    // The longest time, in game seconds, the ball lay still (under kStillSpeed) in open play or
    // waiting on a restart's taker: a stalled match or training pitch shows here.
    static constexpr float kStillSpeed = 0.5f; // metres a second
    float longestStillSeconds = 0.f;
    float ballWidestX = 0.f; // the largest |x| the ball reached in open play (touch lines at 40)
    float stillSeconds() const { return m_stillFor; } // how long the ball has lain still now
    std::array<int, 2> fouls{};                       // fouls committed by each side, indexed by Side
    std::array<int, 2> penalties{};                   // penalties awarded to each side
    // Goal kicks given for a ball over a goal line (not those after a goal), and of them the
    // ones whose ball nobody held since a shot: the wide shots.
    int goalKicksFromLine = 0;
    int goalKicksAfterShot = 0;
    // The ball went over a goal line for a goal kick.
    void CountGoalKickFromLine() {
        ++goalKicksFromLine;
        if (m_shotLoose) ++goalKicksAfterShot;
    }

    // Counts an entry when `s` differs from the state seen last (the first call counts too),
    // and settles a running restart: PLAYING completes it, any state outside the restarts
    // abandons it.
    void ObserveState(InGameState s);
    void CountPass(Side s) {
        ++sides[Index(s)].passes;
        m_passBy = static_cast<int>(s);
        m_shotLoose = false;
    }
    void CountShot(Side s) {
        ++sides[Index(s)].shots;
        m_shotLoose = true;
    }
    void CountShotOnTarget(Side s) { ++sides[Index(s)].shotsOnTarget; }
    void CountTackle(Side s) { ++sides[Index(s)].tackles; }
    void CountDuelWon(Side s) { ++sides[Index(s)].duelsWon; }
    // A restart was set up; a restart still running is abandoned by it.
    void CountRestartStarted(Restart r);
    void CountKeeperCatch(Side s) { ++keeperCatches[Index(s)]; }
    void CountKeeperThrow(Side s) { ++keeperThrows[Index(s)]; }
    void CountFoul(Side offender) { ++fouls[Index(offender)]; }
    void CountPenalty(Side awardedTo) { ++penalties[Index(awardedTo)]; }

    void Start() override;
    // Sees state changes made by timed calls, and checks the positions of the players and the ball.
    void LateUpdate() override;
    // The summary entries ("score", "states", "passes", ...): key -> JSON text.
    std::map<std::string, std::string> Entries() const;
    // Writes the entries into the engine's report, at the top level.
    void WriteReport() const;
    // The match quits in the match: its entries are the summary's own.
    void OnApplicationQuit() override;
    // The match hands over to another scene: its entries go into the report as one
    // "last_match" object, so the next scene's summary still shows the whole match.
    void OnDestroy() override;

private:
    static size_t Index(Side s) { return static_cast<size_t>(s); }
    void ObserveBall(const InGameState_Script& flow);
    void ObserveStillness(const InGameState_Script& flow);
    std::string m_strength; // the strength the match plays, as last seen ("" for the exact rules)
    eng::Vector3 m_ballAt{0.f};
    float m_stillFor = 0.f;
    int m_lastState = -1;
    int m_runningRestart = -1; // the Restart set up and not yet settled, or -1
    bool m_quitting = false;
    int m_passBy = -1;                   // the side of a pass whose ball nobody has held since, or -1
    bool m_shotLoose = false;            // the ball has been nobody's since a shot
    eng::Ref<InGameState_Script> m_flow; // the match flow on the same object
};

// The side of a player's or a keeper's tag: "PlayerTeam1" and "GoalKeeper" are the human side,
// anything else ("OponentTeam", "GoalKeeper_Oponent") the computer side.
Side SideOfTag(const std::string& tag);

} // namespace soccer
