// The "EUFA" league tournament of the soccer menu: the tournament team (never from the world
// teams), opening the tournament on the team choice or the chart, each match's start with its
// opponent by the match number, and the chart's phases revealed as the player wins.
#include <algorithm>

#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MenuManager.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;
// The tournament's match counter is stored 0..8: the ninth match starts it over.
constexpr int kEufaLastMatch = 8;

void MenuManager::changeLeagueP1EUFA(const std::string& btnDirection) {
    const int count = static_cast<int>(availableLeagues.size());
    const bool step = btnDirection == "right" || btnDirection == "left";
    // League 0 (the world teams) is never offered: "right" wraps past the last league to 1,
    // "left" stops at 1.
    if (count > 1) {
        int league = std::clamp(P1CurrentLeague, 1, count - 1);
        if (btnDirection == "right") league = league + 1 >= count ? 1 : league + 1;
        if (btnDirection == "left") league = std::max(1, league - 1);
        P1CurrentLeague = league;
    }
    PlaceEmblem(m_emblemEUFA, 2, step ? P1CurrentLeague : -1, UILeaguePositionP1EUFA.Get(),
                LeaguePanelEUFA.Get());
    eng::Log(" changeLeagueP1==> |P1CurrentLeague|" + std::to_string(P1CurrentLeague));
    chooseLeagueP1(P1CurrentLeague);
    changeLeagueFlagsP1();
    changeFlagP1EUFA("left");
}

void MenuManager::changeFlagP1EUFA(const std::string& btnDirection) {
    if (chosenLeagueCategoryP1 == kNoTable) changeLeagueP1("left");
    const auto& table = TableOf(chosenLeagueCategoryP1);
    P1CurrentFlag = StepIndex(P1CurrentFlag, static_cast<int>(table.size()), btnDirection);
    mainOperations(1);
    ShowFlag(p1FlagImgEUFA, p1FlagNameEUFATxt, chosenLeagueCategoryP1, P1CurrentFlag);
    // The tournament team is remembered for the chart of the following matches.
    if (chosenLeagueCategoryP1 > 0) {
        prefs::Set(prefs::kEUFAPlayerLeague, chosenLeagueCategoryP1);
        prefs::Set(prefs::kEUFAPlayerFlag, P1CurrentFlag);
    }
}

void MenuManager::resetEUFACLeague() {
    if (!prefs::Has(prefs::kEUFAMatchPlayed)) return;
    matchNumber = prefs::GetInRange(prefs::kEUFAMatchPlayed, 0, kEufaLastMatch, 0);
    if (matchNumber == 0) {
        if (EUFA1stScreen) EUFA1stScreen->SetActive(true);
    } else if (matchNumber > 0) {
        SetUPEUFATeamsChart();
        if (EUFA1stScreen) EUFA1stScreen->SetActive(false);
        if (EUFA2ndScreen) EUFA2ndScreen->SetActive(true);
    }
}

void MenuManager::StartEufaTournament() {
    prefs::Set(prefs::kChosenStadiumNumber, StadiumNumber);
    prefs::Set(prefs::kOpponentFlag, 23);
    prefs::Set(prefs::kOpponentLeague, 4);
}

void MenuManager::StartEUFAMatchPlayed() {
    prefs::Set(prefs::kIsEUFACLeagueMatchNow, 1);
    prefs::Set(prefs::kEUFAWinCountedMatch, -1); // the coming match's win is not counted yet
    if (prefs::Has(prefs::kEUFAMatchPlayed))
        matchNumber = prefs::GetInRange(prefs::kEUFAMatchPlayed, 0, kEufaLastMatch, 0) + 1;
    prefs::Set(prefs::kEUFAMatchPlayed, matchNumber);
    eng::Log(" >>>>>StartEUFAMatchPlayed>>>" + std::to_string(matchNumber));
    if (matchNumber >= 9) prefs::Set(prefs::kEUFAMatchPlayed, 0);
    int flag = -1, league = -1;
    if (matchNumber <= 1) {
        flag = 10;
        league = 4;
    } else if (matchNumber <= 3) {
        flag = 8;
        league = 2;
    } else if (matchNumber <= 7) {
        flag = 1;
        league = 3;
    }
    if (flag >= 0) {
        prefs::Set(prefs::kOpponentFlag, flag);
        prefs::Set(prefs::kOpponentLeague, league);
    }
    // The menu opened afresh: the player's tournament team again (not the opening defaults).
    if (P1CurrentLeague == 0 || chosenLeagueCategoryP1 == kNoTable) RestoreTournamentTeam();
}

void MenuManager::RestoreTournamentTeam() {
    if (!prefs::Has(prefs::kEUFAPlayerLeague)) return;
    const int league = prefs::GetIndex(prefs::kEUFAPlayerLeague, static_cast<int>(availableLeagues.size()));
    const auto& table = TableOf(league);
    if (league < 1 || table.empty()) return;
    P1CurrentLeague = league;
    chosenLeagueCategoryP1 = league;
    P1CurrentFlag = prefs::GetIndex(prefs::kEUFAPlayerFlag, static_cast<int>(table.size()));
    prefs::Set(prefs::kPlayerFlag, P1CurrentFlag);
    prefs::Set(prefs::kPlayerLeague, P1CurrentLeague);
    ShowFlag(p1FlagImgEUFA, p1FlagNameEUFATxt, league, P1CurrentFlag);
}

void MenuManager::SetUPEUFATeamsChart() {
    if (chosenLeagueCategoryP1 == kNoTable) {
        RestoreTournamentTeam();
        if (chosenLeagueCategoryP1 == kNoTable) changeLeagueP1EUFA("left");
    }
    const auto& table = TableOf(chosenLeagueCategoryP1);
    if (P1CurrentFlag >= 0 && static_cast<std::size_t>(P1CurrentFlag) < table.size()) {
        const std::string& picture = table[static_cast<std::size_t>(P1CurrentFlag)];
        for (auto* img :
             {&p1FlagImg_AGroup, &p1FlagImgPre_Result1, &p1FlagImgPre_Result2, &p1FlagImgPre_Result3})
            if (*img) (*img)->sprite = picture;
    }
    if (!prefs::Has(prefs::kEUFAMatchPlayed)) return;
    matchNumber = prefs::GetInRange(prefs::kEUFAMatchPlayed, 0, kEufaLastMatch, 0);
    int won = 0;
    if (prefs::Has(prefs::kEufaWonLastMatch) && prefs::Get(prefs::kEufaWonLastMatch) == 1) {
        // A win counts once: opening the chart again after the same match shows the same chart
        // and leaves the total alone.
        const int total = prefs::Get(prefs::kTotalEUFAMatchPlayedWon);
        if (prefs::Has(prefs::kEUFAWinCountedMatch) &&
            prefs::Get(prefs::kEUFAWinCountedMatch) == matchNumber) {
            won = std::max(0, total - 1);
        } else {
            won = total;
            prefs::Set(prefs::kTotalEUFAMatchPlayedWon, eng::SaturatingAdd(won, 1));
            prefs::Set(prefs::kEUFAWinCountedMatch, matchNumber);
        }
    }
    if (matchNumber < 2) return;
    auto show = [](eng::Ref<eng::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (won >= 2 && matchNumber <= 3) {
        show(EUFAPhase1Cover, false);
        show(EUFAPhase1Result, true);
    } else if ((matchNumber == 4 || matchNumber == 5) && won >= 4) {
        show(EUFAPhase1Result, true);
        show(EUFAPhase1Cover, false);
        show(EUFAPhase2Result, true);
        show(EUFAPhase2Cover, false);
    }
}

} // namespace soccer_frontend
