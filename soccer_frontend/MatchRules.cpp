#include "soccer_frontend/MatchRules.h"

#include <algorithm>
#include <cstdint>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "soccer_frontend/TeamTables.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;

int ResolveOutfitClash(int player1Outfit, int player2Outfit, int outfitCount) {
    if (player2Outfit != player1Outfit || outfitCount < 2) return player2Outfit;
    const int last = outfitCount - 1;
    return player2Outfit < last ? player2Outfit + 1 : player2Outfit - 1;
}

std::string TeamDisplayName(const std::string& pictureName, int league) {
    if (league != kWorldLeague) return pictureName;
    std::string shown =
        pictureName.size() > kWorldPicturePrefix ? pictureName.substr(kWorldPicturePrefix) : pictureName;
    std::replace(shown.begin(), shown.end(), '-', ' ');
    return shown;
}

std::string ShortTeamName(const std::string& shownName) {
    return shownName.substr(0, 3);
}

std::string LeadingZero(int value) {
    return "0" + std::to_string(value);
}

MatchFacts MakeMatchFacts(int humanGoals, int computerGoals) {
    MatchFacts f;
    f.human[0] = LeadingZero(humanGoals);
    f.computer[0] = LeadingZero(computerGoals);
    for (int row : {1, 2}) {
        f.human[static_cast<size_t>(row)] = LeadingZero(humanGoals * 2);
        f.computer[static_cast<size_t>(row)] = LeadingZero(computerGoals * 2);
    }
    // Random::Range(int) excludes its upper end.
    const int computerPossession = eng::Random::Range(40, 60);
    f.human[kPossessionRow] = std::to_string(100 - computerPossession);
    f.computer[kPossessionRow] = std::to_string(computerPossession);
    f.human[7] = std::to_string(eng::Random::Range(60, 75));
    f.computer[7] = std::to_string(eng::Random::Range(60, 75));
    f.human[8] = std::to_string(eng::Random::Range(60, 95));
    f.computer[8] = std::to_string(eng::Random::Range(70, 95));
    return f;
}

void GrantWinRewards(int humanGoals) {
    // Saturating: a profile at the top of the 32-bit range stays there.
    prefs::Set(prefs::kWins, eng::SaturatingAdd(prefs::Get(prefs::kWins), 1));
    prefs::Set(prefs::kLevel, eng::SaturatingAdd(prefs::Get(prefs::kLevel), 1));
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

} // namespace soccer_frontend
