#include "flick_soccer/TeamsManager.h"

#include <array>

#include "engine_interface/prefs/PlayerPrefs.h"

namespace flick {

int TeamsManager::teams = 11;

namespace {

constexpr std::array<std::array<float, 4>, 32> kTeams{{
    {7, 5, 3, 1}, {5, 6, 5, 0},  {4, 8, 2, 1}, {3, 6, 6, 0}, {9, 3, 2, 0},  {3, 10, 3, 1}, {5, 7, 4, 1},
    {4, 9, 5, 0}, {8, 3, 7, 1},  {5, 6, 2, 0}, {3, 9, 5, 1}, {5, 6, 2, 1},  {4, 8, 4, 0},  {3, 6, 6, 0},
    {9, 3, 2, 1}, {3, 10, 3, 1}, {5, 7, 4, 0}, {4, 9, 5, 1}, {8, 3, 7, 0},  {5, 6, 2, 1},  {3, 9, 5, 1},
    {5, 6, 2, 0}, {4, 8, 4, 1},  {3, 6, 6, 0}, {9, 3, 2, 0}, {3, 10, 3, 1}, {5, 7, 4, 1},  {4, 9, 5, 0},
    {8, 3, 7, 1}, {5, 6, 2, 0},  {3, 9, 5, 1}, {4, 3, 5, 0},
}};

constexpr std::array<const char*, 32> kNames{{
    "RED FOXES",   "BLUE HARES",   "IRON OWLS",   "GOLD BEES",    "STORM CATS",  "SEA LIONS",
    "NORTH STARS", "RIVER OTTERS", "STONE BEARS", "WILD GEESE",   "SUN HAWKS",   "GREEN FROGS",
    "FIRE ANTS",   "SNOW WOLVES",  "BLACK SWANS", "TIDE RUNNERS", "HILL GOATS",  "SKY LARKS",
    "DUST DEVILS", "ROCK CRABS",   "NIGHT BATS",  "VALLEY ELKS",  "COAST GULLS", "THUNDER RAMS",
    "MOSS TOADS",  "OAK BADGERS",  "ICE SEALS",   "SAND VIPERS",  "BAY SHARKS",  "PINE MARTENS",
    "LAKE PIKES",  "DUNE FALCONS",
}};

} // namespace

bool TeamsManager::ForSale(int teamID) {
    for (int t : kSoldTeams)
        if (t == teamID) return true;
    return false;
}

bool TeamsManager::Playable(int teamID) {
    return !ForSale(teamID) ||
           eng::PlayerPrefs::GetInt("shopItem-" + std::to_string(kTeamItemBase + teamID)) == 1;
}

std::string TeamsManager::Name(int teamID) {
    if (teamID < 0 || teamID >= static_cast<int>(kNames.size())) return "TEAM " + std::to_string(teamID + 1);
    return kNames[static_cast<size_t>(teamID)];
}

eng::Vector4 TeamsManager::getTeamSettings(int _teamID) {
    if (_teamID < 0 || _teamID >= static_cast<int>(kTeams.size())) return {3.f, 3.f, 0.f, 1.f};
    // Row 0 starts with power 7, so PowerFactor(0) is 1 + 7 / 35 = 1.2; the fallback's power of 3
    // gives about 1.086.
    const auto& t = kTeams[static_cast<size_t>(_teamID)];
    return {t[0], t[1], t[2], t[3]};
}

} // namespace flick
