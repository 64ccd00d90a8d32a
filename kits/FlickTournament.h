#pragma once
// The flick-soccer tournament: an eight-team knockout (quarter-final, semi-final, final) for the
// team chosen in the set-up. Each round is a match in "Soccer1" against the computer, which plays
// harder each round; the match writes its result and the tournament screen applies it when it
// opens. A win moves on, a draw replays the round, a loss ends the run; winning the final pays the
// prize into "PlayerMoney". "TorunamentLevel" holds the round (1 to 3) while a run is under way
// and 0 otherwise; the draw lives under "TournamentTeams<slot>" (slot 0 is the player's team).
#include <array>
#include <string>
#include <vector>

namespace kits {

struct FlickTournament {
    static constexpr const char* kLevel = "TorunamentLevel";
    static constexpr const char* kResult = "TorunamentMatchResult"; // see Result
    static constexpr int kPrize = 500;
    static constexpr int kTeams = 8;
    enum Result { None = 0, Won = 1, Lost = 2, Drawn = 3 };
    static constexpr const char* kReached = "TournamentReached"; // furthest round reached, 4: champion
    static constexpr const char* kLog = "TournamentLog"; // the run's matches, "round:opponent:mine:theirs;"
    enum class Outcome { NothingPending, Playing, Champion, KnockedOut };

    // Starts a run for `playerTeam` with seven other teams out of `teamCount`, drawn with the
    // engine's seeded random numbers; round 1.
    static void StartRun(int playerTeam, int teamCount);
    // Applies a pending match result (once) and tells how the run stands; a finished run is reset
    // to round 0 (and the final's prize paid). NothingPending when there was no result.
    static Outcome ApplyResult();
    static int Level();                     // 0 when no run is under way
    static int Reached();                   // the furthest round the player reached in the last run
    static std::array<int, kTeams> Teams(); // the draw, slot 0 the player's team
    // The team in `slot` that reached round `round` (1: the draw itself, 2: the semi-finals, 3: the
    // final, 4: the champion) when the player's matches are as stored: the player goes through
    // while the run lasts; the computer's matches go by a fixed rule.
    static int Survivor(int round, int pairIndex);
    static int NextOpponent(); // the team the player meets in the current round, -1 without a run
    // Written by the match at full time.
    static void RecordMatch(int playerGoals, int otherGoals);
    static const char* RoundName(int level); // "QUARTER-FINAL", "SEMI-FINAL", "FINAL"

    // The player's matches of the run so far (or of the last run), in order.
    struct Match {
        int round = 0, opponent = -1, mine = 0, theirs = 0;
    };
    static std::vector<Match> Matches();
    // The last run is over (the player was crowned or knocked out).
    static bool Finished();
    // The cup's winner once the run is over, else -1.
    static int Champion();
    // The summary's "tournament" value: {"finished":...,"winner":...,"results":[...]}.
    static std::string SummaryJson();
};

} // namespace kits
