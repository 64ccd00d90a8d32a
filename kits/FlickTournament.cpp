#include "kits/FlickTournament.h"

#include <algorithm>
#include <cstdio>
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
    eng::PlayerPrefs::SetString(kLog, "");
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

// Works back through the bracket: place p of a round is contested by places 2p and 2p + 1 of the
// round before, down to the slots themselves. The player starts in slot 0 and so stays at place 0.
int FlickTournament::Survivor(int round, int pairIndex) {
    const auto teams = Teams();
    if (round <= 1) return pairIndex >= 0 && pairIndex < kTeams ? teams[static_cast<size_t>(pairIndex)] : -1;
    // By the fixed rule below, teams 2 and 5 in round 2 sum with the round to 9, odd, so 5 goes
    // through; 3 and 5 make 10, so 3 does.
    const int a = Survivor(round - 1, 2 * pairIndex), b = Survivor(round - 1, 2 * pairIndex + 1);
    // The player's pair: the player while the run reached this round.
    if (pairIndex == 0) return Reached() >= round ? a : b;
    // The computer's matches: a fixed rule, so the chart reads the same every time it opens.
    return (a + b + round) % 2 == 0 ? std::min(a, b) : std::max(a, b);
}

int FlickTournament::NextOpponent() {
    const int level = Level();
    if (level == 0) return -1;
    // Place 1 is the rival's: slot 1 in round 1, the winner of slots 2 and 3 in round 2, the
    // winner of slots 4 to 7 in round 3.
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
    eng::PlayerPrefs::SetString(kLog, eng::PlayerPrefs::GetString(kLog) + std::to_string(Level()) + ":" +
                                          std::to_string(NextOpponent()) + ":" + std::to_string(playerGoals) +
                                          ":" + std::to_string(otherGoals) + ";");
    eng::PlayerPrefs::SetInt(kResult, playerGoals > otherGoals   ? Won
                                      : playerGoals < otherGoals ? Lost
                                                                 : Drawn);
    eng::PlayerPrefs::Save();
}

std::vector<FlickTournament::Match> FlickTournament::Matches() {
    // The log comes from the store: entries that do not read as four numbers are skipped.
    std::vector<Match> out;
    const std::string log = eng::PlayerPrefs::GetString(kLog);
    size_t start = 0;
    while (start < log.size() && out.size() < 64) {
        size_t end = log.find(';', start);
        if (end == std::string::npos) end = log.size();
        Match m;
        if (std::sscanf(log.substr(start, end - start).c_str(), "%d:%d:%d:%d", &m.round, &m.opponent, &m.mine,
                        &m.theirs) == 4 &&
            m.round >= 1 && m.round <= 3)
            out.push_back(m);
        start = end + 1;
    }
    return out;
}

bool FlickTournament::Finished() {
    return Level() == 0 && !Matches().empty();
}

int FlickTournament::Champion() {
    if (!Finished()) return -1;
    return Reached() >= 4 ? Teams()[0] : Survivor(4, 0);
}

std::string FlickTournament::SummaryJson() {
    std::string out = std::string("{\"finished\":") + (Finished() ? "true" : "false");
    const int champion = Champion();
    out += ",\"winner\":" + (champion >= 0 ? std::to_string(champion) : std::string("null"));
    out += ",\"player_team\":" + std::to_string(Teams()[0]) + ",\"results\":[";
    const auto matches = Matches();
    for (size_t i = 0; i < matches.size(); ++i) {
        const Match& m = matches[i];
        out += (i ? "," : "") + std::string("{\"round\":") + std::to_string(m.round) +
               ",\"opponent\":" + std::to_string(m.opponent) + ",\"score\":[" + std::to_string(m.mine) + "," +
               std::to_string(m.theirs) + "]}";
    }
    return out + "]}";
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
