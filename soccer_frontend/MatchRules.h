#pragma once
// The rules of the match presentation that need no scene: the outfit clash, how team names are
// shown, the statistics rows, the win rewards of the profile, and reading a stored index safely.
#include <array>
#include <optional>
#include <string>

#include "shell/PrefsKeys.h"

namespace soccer_frontend {

// The opponent's outfit once both sides' choices are known (both within 0..outfitCount-1): on a
// clash the opponent takes the next outfit, or the previous one when the clash is on the last.
// With a single outfit there is nothing to change to and both wear it.
int ResolveOutfitClash(int player1Outfit, int player2Outfit, int outfitCount);

// A team's shown name from its picture name: world teams (league 0) drop the 8-character prefix
// and show "-" as spaces; club names are shown as they are. A world name no longer than the
// prefix is shown whole.
std::string TeamDisplayName(const std::string& pictureName, int league);
// The score strip's short name: the first three characters of the shown name.
std::string ShortTeamName(const std::string& shownName);

// A count as every match screen shows it: plain decimal, no padding (3 -> "3", 12 -> "12"), as
// the score strip shows goals during play.
std::string ShownCount(int value);

// The statistics panel, nine rows a side. Rows 5 and 6 (offsides, yellow cards) are left to the
// scene (no value).
inline constexpr int kMatchFactRows = 9;
inline constexpr int kPossessionRow = 4;
struct MatchFacts {
    std::array<std::optional<std::string>, kMatchFactRows> human, computer;
};
// What the match counted for one side.
struct SideFacts {
    int goals = 0;
    int shots = 0;
    int shotsOnTarget = 0;
    int passes = 0;
    int passesCompleted = 0; // passes whose next holder was a team-mate
    int tackles = 0;
    int tacklesWon = 0;
    int fouls = 0;                 // fouls committed
    float possessionSeconds = 0.f; // game time the side held the ball
};
// The counted figures: goals, shots, shots on target and fouls (row 3) as the score shows goals ("03"),
// possession (row 4, whole percent, the two sides adding up to 100; 50 each before anybody held
// the ball), passes completed (row 7) and tackles won (row 8) in whole percent ("0" with none).
MatchFacts MakeMatchFacts(const SideFacts& human, const SideFacts& computer);

// The profile's win rewards: "wins" + 1, "level" + 1, "experience" + 10 per goal, "money" + 5000,
// each read, increased and written back in this order, then committed to disk at once.
void GrantWinRewards(int humanGoals);
inline constexpr int kWinMoney = 5000;
inline constexpr int kExperiencePerGoal = 10;

// A stored index checked against its table of `count` entries: outside 0..count-1 (a hand-edited
// or old store) it reads as entry 0 and one line naming the key and value is logged. `what` names
// the table in that line ("stadiums", "outfits", ...). An empty table gives 0 without a line;
// the caller has nothing to index then.
int StoredIndex(shell::prefs::IntKey key, int count, const char* what);
// The same, with `absent` read for a key the store does not hold.
int StoredIndex(shell::prefs::IntKey key, int absent, int count, const char* what);

// What the soccer menu chooses when it opens, used by a match whose choices were never stored
// (a first match started straight into the match scene): world teams 64 against 23, outfits 0
// and 3.
inline constexpr int kMenuPlayerFlag = 64;
inline constexpr int kMenuOpponentFlag = 23;
inline constexpr int kMenuP2Outfit = 3;
// The same check for a value already read (a team index read with its league).
int CheckedIndex(const char* keyName, int value, int count, const char* what);

} // namespace soccer_frontend
