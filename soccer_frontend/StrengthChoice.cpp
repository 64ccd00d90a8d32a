#include "soccer_frontend/StrengthChoice.h"

#include "engine_interface/prefs/PlayerPrefs.h"
#include "shell/PrefsKeys.h"
#include "soccer/MatchStrength.h"
#include "soccer_frontend/MatchRules.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;

std::string StrengthChoice::Text(int strength) {
    std::string name = soccer::RulesOf(static_cast<soccer::Strength>(strength)).name;
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "Computer: " + name;
}

int StrengthChoice::strength() const {
    return StoredIndex(prefs::kSoccerStrength, prefs::kSoccerStrength.absent, soccer::kStrengthCount,
                       "strengths");
}

void StrengthChoice::Step(int direction) {
    const int n = soccer::kStrengthCount;
    const int next = ((strength() + (direction < 0 ? -1 : 1)) % n + n) % n;
    prefs::Set(prefs::kSoccerStrength, next);
    eng::PlayerPrefs::Save();
    Show();
}

void StrengthChoice::Start() {
    Show();
}

void StrengthChoice::Show() {
    if (label) label->text = Text(strength());
}

} // namespace soccer_frontend
