#include "shell/AcheivementsManager.h"

#include <string>

#include "engine_interface/core/Log.h"
#include "engine_interface/ui/Ui.h"
#include "shell/PrefsKeys.h"

namespace shell {

using namespace eng;

namespace {

void Row(const prefs::IntKey& key, const char* goal, const Ref<Text>& text) {
    // A stored 0 still shows, as "0/10".
    if (!prefs::Has(key) || !text) return;
    text->text = std::to_string(prefs::Get(key)) + goal;
}

} // namespace

void AcheivementsManager::Start() {
    getAcheivements();
    Log("Just ENABLED");
}

void AcheivementsManager::getAcheivements() {
    Row(prefs::kMoneySpent, "/500", moneySpent);
    Row(prefs::kFight, "/10", fight);
    Row(prefs::kWins, "/10", fightWon);
    Row(prefs::kCardUnlocked, "/10", cardUnlocked);
    Row(prefs::kPlayersUpgrade, "/5", playersUpgrade);
    Row(prefs::kMiniGameWins, "/20", miniGameWins);
}

} // namespace shell
