#pragma once
// The six team tables of the 11-a-side match, league 0 to 5 in order: the world teams (country
// flags) and five national leagues of invented clubs (crests). A team is an index into its
// league's table; its name is its picture's name. World-team pictures are named with an
// 8-character prefix ("Flag064-") and the country's words joined by "-"; the shown name drops the
// prefix and turns "-" into spaces. Club pictures are named exactly as the club is shown.
// The selection menu and the match read the same tables.
#include <string>
#include <vector>

namespace soccer_frontend {

inline constexpr int kWorldLeague = 0;
inline constexpr int kLeagueTables = 6;
inline constexpr std::size_t kWorldPicturePrefix = 8; // characters of "Flag064-"

// Picture names of league 0..5 (world teams, then the five club leagues); empty for any other
// league number.
const std::vector<std::string>& LeagueTeams(int league);

// Paints the named team's picture into the texture library when it is not there yet. False for
// a name that is in no table.
bool EnsureTeamPicture(const std::string& pictureName);

// A team's attack, midfield and defence ratings (20..95), the same on every visit: its league's
// level from a fixed table, spread per team by a fixed function of the team's picture name.
struct TeamRating {
    float attack = 0.f, midfield = 0.f, defence = 0.f;
};
TeamRating TeamRatings(const std::string& pictureName, int league);

} // namespace soccer_frontend
