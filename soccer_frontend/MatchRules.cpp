#include "soccer_frontend/MatchRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "soccer_frontend/TeamTables.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;

// With four outfits, a clash on 1 moves the opponent to 2, and a clash on 3, the last, moves it
// back to 2.
int ResolveOutfitClash(int player1Outfit, int player2Outfit, int outfitCount) {
    if (player2Outfit != player1Outfit || outfitCount < 2) return player2Outfit;
    const int last = outfitCount - 1;
    return player2Outfit < last ? player2Outfit + 1 : player2Outfit - 1;
}

std::string TeamDisplayName(const std::string& pictureName, int league) {
    if (league != kWorldLeague) return pictureName;
    // The strict comparison prevents an empty name: a picture name of exactly the prefix length
    // would otherwise be cut to nothing.
    std::string shown =
        pictureName.size() > kWorldPicturePrefix ? pictureName.substr(kWorldPicturePrefix) : pictureName;
    std::replace(shown.begin(), shown.end(), '-', ' ');
    return shown;
}

// A name shorter than three characters comes back whole and an empty one stays empty. The count is
// in bytes, so a letter stored as several bytes uses up more than one of the three.
std::string ShortTeamName(const std::string& shownName) {
    return shownName.substr(0, 3);
}

std::string ShownCount(int value) {
    return std::to_string(value);
}

namespace {

std::string Percent(int part, int whole) {
    // Covers the side that has not tried yet, where the division would be by zero. Otherwise the
    // result is rounded: 7 of 9 is 77.8 and shows "78".
    if (whole <= 0) return "0";
    return std::to_string(static_cast<int>(std::lround(100.0 * part / whole)));
}

} // namespace

MatchFacts MakeMatchFacts(const SideFacts& human, const SideFacts& computer) {
    MatchFacts f;
    auto side = [](std::array<std::optional<std::string>, kMatchFactRows>& rows, const SideFacts& s) {
        rows[0] = ShownCount(s.goals);
        rows[1] = ShownCount(s.shots);
        rows[2] = ShownCount(s.shotsOnTarget);
        rows[3] = ShownCount(s.fouls);
        rows[7] = Percent(s.passesCompleted, s.passes);
        rows[8] = Percent(s.tacklesWon, s.tackles);
    };
    side(f.human, human);
    side(f.computer, computer);
    const float held = human.possessionSeconds + computer.possessionSeconds;
    const int humanPossession =
        held > 0.f ? static_cast<int>(std::lround(100.f * human.possessionSeconds / held)) : 50;
    f.human[kPossessionRow] = std::to_string(humanPossession);
    f.computer[kPossessionRow] = std::to_string(100 - humanPossession);
    return f;
}

void GrantWinRewards(int humanGoals) {
    // Saturating: a profile at the top of the 32-bit range stays there.
    prefs::Set(prefs::kWins, eng::SaturatingAdd(prefs::Get(prefs::kWins), 1));
    prefs::Set(prefs::kLevel, eng::SaturatingAdd(prefs::Get(prefs::kLevel), 1));
    // The product is formed in 64 bits, so it cannot overflow before the saturating addition
    // limits the sum.
    prefs::Set(prefs::kExperience, eng::SaturatingAdd(prefs::Get(prefs::kExperience),
                                                      std::int64_t{kExperiencePerGoal} * humanGoals));
    prefs::Set(prefs::kMoney, eng::SaturatingAdd(prefs::Get(prefs::kMoney), kWinMoney));
    // One immediate commit for the four: a crash cannot keep the win without its money.
    eng::PlayerPrefs::Save();
}

int CheckedIndex(const char* keyName, int value, int count, const char* what) {
    if (value >= 0 && value < count) return value;
    // An empty table is the scene's business (nothing to show), not the store's.
    if (count > 0)
        eng::Log(std::string("MatchManager: stored \"") + keyName + "\" = " + std::to_string(value) +
                 " is outside the " + std::to_string(count) + " " + what + ", using entry 0");
    return 0;
}

int StoredIndex(prefs::IntKey key, int count, const char* what) {
    return CheckedIndex(key.name, prefs::Get(key), count, what);
}

// The default goes through the same check as a stored value: 64 against a table of 20 teams gives
// entry 0 and a log line.
int StoredIndex(prefs::IntKey key, int absent, int count, const char* what) {
    return CheckedIndex(key.name, prefs::Has(key) ? prefs::Get(key) : absent, count, what);
}

} // namespace soccer_frontend
