// The "EUFA" league tournament of the soccer menu: the tournament team (never from the world
// teams), opening the tournament on the team choice or the chart, each match's start with its
// opponent by the match number, and the chart's phases revealed as the player wins.
#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine_interface/prefs/PlayerPrefs.h"

#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/MenuManager.h"
#include "soccer_frontend/TeamTables.h"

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
    if (!TournamentOn()) {
        if (EUFA1stScreen) EUFA1stScreen->SetActive(true);
    } else {
        SetUPEUFATeamsChart();
        if (EUFA1stScreen) EUFA1stScreen->SetActive(false);
        if (EUFA2ndScreen) EUFA2ndScreen->SetActive(true);
    }
}

void MenuManager::StartEufaTournament() {
    ClearTournament();
    // The club on the team choice is the tournament's club.
    if (chosenLeagueCategoryP1 > 0 && !TableOf(chosenLeagueCategoryP1).empty()) {
        prefs::Set(prefs::kEUFAPlayerLeague, chosenLeagueCategoryP1);
        prefs::Set(prefs::kEUFAPlayerFlag, P1CurrentFlag);
    }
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
    if (const auto [league, flag] = TournamentOpponent(matchNumber); flag >= 0) {
        prefs::Set(prefs::kOpponentFlag, flag);
        prefs::Set(prefs::kOpponentLeague, league);
    }
    // Always the tournament's club, whatever the main screen shows.
    RestoreTournamentTeam();
}

std::pair<int, int> MenuManager::TournamentOpponent(int match) {
    if (match < 0) return {-1, -1};
    if (match <= 1) return {4, 10};
    if (match <= 3) return {2, 8};
    if (match <= 7) return {3, 1};
    return {-1, -1};
}

bool MenuManager::TournamentScore(int match, int& goalsFor, int& goalsAgainst) {
    const std::string key = prefs::kEUFAScorePrefix + std::to_string(match);
    if (match < 0 || match > kEufaLastMatch || !eng::PlayerPrefs::HasKey(key)) return false;
    const int v = eng::PlayerPrefs::GetInt(key, -1);
    if (v < 0 || v > 9999) return false; // a damaged store
    goalsFor = v / 100;
    goalsAgainst = v % 100;
    return true;
}

void MenuManager::RecordTournamentScore(int goalsFor, int goalsAgainst) {
    if (prefs::Get(prefs::kIsEUFACLeagueMatchNow) != 1 || !prefs::Has(prefs::kEUFAMatchPlayed)) return;
    const int match = prefs::GetInRange(prefs::kEUFAMatchPlayed, 0, kEufaLastMatch, 0);
    eng::PlayerPrefs::SetInt(prefs::kEUFAScorePrefix + std::to_string(match),
                             std::clamp(goalsFor, 0, 99) * 100 + std::clamp(goalsAgainst, 0, 99));
}

bool MenuManager::TournamentOn() {
    if (!prefs::Has(prefs::kEUFAMatchPlayed)) return false;
    int f = 0, a = 0;
    return prefs::GetInRange(prefs::kEUFAMatchPlayed, 0, kEufaLastMatch, 0) > 0 || TournamentScore(0, f, a);
}

void MenuManager::ClearTournament() {
    // The store keeps every key once written: a cleared score reads -1 (none).
    for (int i = 0; i <= kEufaLastMatch; ++i)
        if (const std::string key = prefs::kEUFAScorePrefix + std::to_string(i);
            eng::PlayerPrefs::HasKey(key))
            eng::PlayerPrefs::SetInt(key, -1);
    prefs::Set(prefs::kTotalEUFAMatchPlayedWon, 0);
    prefs::Set(prefs::kEUFAWinCountedMatch, -1);
    if (prefs::Has(prefs::kEUFAMatchPlayed)) prefs::Set(prefs::kEUFAMatchPlayed, 0);
    if (prefs::Has(prefs::kEufaWonLastMatch)) prefs::Set(prefs::kEufaWonLastMatch, 0);
}

void MenuManager::RestartTournament() {
    ClearTournament();
    matchNumber = 0;
    for (auto* o : {&EUFAPhase1Result, &EUFAPhase2Result})
        if (*o) (*o)->SetActive(false);
    for (auto* o : {&EUFAPhase1Cover, &EUFAPhase2Cover})
        if (*o) (*o)->SetActive(true);
    if (EUFA2ndScreen) EUFA2ndScreen->SetActive(false);
    if (EUFA1stScreen) EUFA1stScreen->SetActive(true);
}

std::string MenuManager::TournamentChartText(std::string& table) const {
    const int club =
        prefs::Has(prefs::kEUFAPlayerLeague)
            ? prefs::GetIndex(prefs::kEUFAPlayerLeague, static_cast<int>(availableLeagues.size()))
            : chosenLeagueCategoryP1;
    const auto& clubs = TableOf(club);
    const int flag = prefs::GetIndex(prefs::kEUFAPlayerFlag, static_cast<int>(clubs.size()));
    auto name = [](int league, int f) -> std::string {
        const auto& t = LeagueTeams(league);
        if (f < 0 || static_cast<std::size_t>(f) >= t.size()) return "?";
        return TeamDisplayName(t[static_cast<std::size_t>(f)], league);
    };
    const std::string ours = flag >= 0 && static_cast<std::size_t>(flag) < clubs.size()
                                 ? TeamDisplayName(clubs[static_cast<std::size_t>(flag)], club)
                                 : std::string("?");
    struct Row {
        std::string team;
        int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
        int points() const { return won * 3 + drawn; }
    };
    std::vector<Row> rows{{ours}};
    for (int m : {0, 2, 4})
        rows.push_back({name(TournamentOpponent(m).first, TournamentOpponent(m).second)});
    std::ostringstream results;
    for (int m = 0; m <= kEufaLastMatch; ++m) {
        int f = 0, a = 0;
        if (!TournamentScore(m, f, a)) continue;
        const auto [league, opp] = TournamentOpponent(m);
        const std::string them = name(league, opp);
        results << "Match " << m + 1 << ": " << ours << " " << f << "-" << a << " " << them << "\n";
        Row& us = rows.front();
        for (Row& r : rows)
            if (&r != &us && r.team == them) {
                for (auto [row, gf, ga] : {std::tuple{&us, f, a}, std::tuple{&r, a, f}}) {
                    ++row->played;
                    row->goalsFor += gf;
                    row->goalsAgainst += ga;
                    (gf > ga ? row->won : gf == ga ? row->drawn : row->lost)++;
                }
                break;
            }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
        if (x.points() != y.points()) return x.points() > y.points();
        return x.goalsFor - x.goalsAgainst > y.goalsFor - y.goalsAgainst;
    });
    std::ostringstream t;
    t << "TEAM  P W D L  GOALS  PTS\n";
    for (const Row& r : rows)
        t << r.team << "  " << r.played << " " << r.won << " " << r.drawn << " " << r.lost << "  "
          << r.goalsFor << "-" << r.goalsAgainst << "  " << r.points() << "\n";
    table = t.str();
    const std::string out = results.str();
    return out.empty() ? "No match played yet" : out;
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
    RestoreTournamentTeam(); // the tournament's club, not the main screen's team
    if (chosenLeagueCategoryP1 < 1) changeLeagueP1EUFA("left");
    const auto& table = TableOf(chosenLeagueCategoryP1);
    if (P1CurrentFlag >= 0 && static_cast<std::size_t>(P1CurrentFlag) < table.size()) {
        const std::string& picture = table[static_cast<std::size_t>(P1CurrentFlag)];
        for (auto* img :
             {&p1FlagImg_AGroup, &p1FlagImgPre_Result1, &p1FlagImgPre_Result2, &p1FlagImgPre_Result3})
            if (*img) (*img)->sprite = picture;
    }
    std::string groupTable;
    const std::string results = TournamentChartText(groupTable);
    if (EUFAResultsTxt) EUFAResultsTxt->text = results;
    if (EUFATableTxt) EUFATableTxt->text = groupTable;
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
