#include "kits/FlickTournament.h"

#include <algorithm>
#include <vector>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"

namespace kits {

namespace {

std::string TeamKey(int slot) {
    return "TournamentTeams" + std::to_string(slot);
}

} // namespace

void FlickTournament::StartRun(int playerTeam, int teamCount) {
    std::vector<int> others;
    for (int t = 0; t < teamCount; ++t)
        if (t != playerTeam) others.push_back(t);
    // A seeded shuffle: the same seed draws the same opponents.
    for (size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(i)))]);
    eng::PlayerPrefs::SetInt(TeamKey(0), playerTeam);
    for (int slot = 1; slot < kTeams; ++slot)
        eng::PlayerPrefs::SetInt(TeamKey(slot),
                                 others.empty() ? 0 : others[static_cast<size_t>(slot - 1) % others.size()]);
    eng::PlayerPrefs::SetInt(kLevel, 1);
    eng::PlayerPrefs::SetInt(kReached, 1);
    eng::PlayerPrefs::SetInt(kResult, None);
    eng::PlayerPrefs::Save();
}

int FlickTournament::Reached() {
    return eng::PlayerPrefs::GetIntInRange(kReached, 0, 4, 0);
}

int FlickTournament::Level() {
    return eng::PlayerPrefs::GetIntInRange(kLevel, 0, 3, 0);
}

std::array<int, FlickTournament::kTeams> FlickTournament::Teams() {
    std::array<int, kTeams> teams{};
    for (int slot = 0; slot < kTeams; ++slot)
        teams[static_cast<size_t>(slot)] = eng::PlayerPrefs::GetInt(TeamKey(slot));
    return teams;
}

int FlickTournament::Survivor(int round, int pairIndex) {
    const auto teams = Teams();
    if (round <= 1) return pairIndex >= 0 && pairIndex < kTeams ? teams[static_cast<size_t>(pairIndex)] : -1;
    const int a = Survivor(round - 1, 2 * pairIndex), b = Survivor(round - 1, 2 * pairIndex + 1);
    // The player's pair: the player while the run reached this round.
    if (pairIndex == 0) return Reached() >= round ? a : b;
    // The computer's matches: a fixed rule, so the chart reads the same every time it opens.
    return (a + b + round) % 2 == 0 ? std::min(a, b) : std::max(a, b);
}

int FlickTournament::NextOpponent() {
    const int level = Level();
    if (level == 0) return -1;
    return Survivor(level, 1);
}

FlickTournament::Outcome FlickTournament::ApplyResult() {
    const int result = eng::PlayerPrefs::GetInt(kResult);
    const int level = Level();
    if (result == None || level == 0) return Outcome::NothingPending;
    eng::PlayerPrefs::SetInt(kResult, None);
    Outcome outcome = Outcome::Playing;
    if (result == Won) {
        eng::PlayerPrefs::SetInt(kReached, level + 1);
        if (level == 3) {
            eng::PlayerPrefs::SetInt("PlayerMoney",
                                     eng::SaturatingAdd(eng::PlayerPrefs::GetInt("PlayerMoney"), kPrize));
            eng::PlayerPrefs::SetInt(kLevel, 0);
            outcome = Outcome::Champion;
        } else {
            eng::PlayerPrefs::SetInt(kLevel, level + 1);
        }
    } else if (result == Lost) {
        eng::PlayerPrefs::SetInt(kLevel, 0);
        outcome = Outcome::KnockedOut;
    } // a draw replays the round
    eng::PlayerPrefs::Save();
    return outcome;
}

void FlickTournament::RecordMatch(int playerGoals, int otherGoals) {
    if (Level() == 0) return;
    eng::PlayerPrefs::SetInt(kResult, playerGoals > otherGoals   ? Won
                                      : playerGoals < otherGoals ? Lost
                                                                 : Drawn);
    eng::PlayerPrefs::Save();
}

const char* FlickTournament::RoundName(int level) {
    switch (level) {
    case 1:
        return "QUARTER-FINAL";
    case 2:
        return "SEMI-FINAL";
    case 3:
        return "FINAL";
    default:
        return "";
    }
}

} // namespace kits
