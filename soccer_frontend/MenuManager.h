#pragma once
// The 11-a-side soccer menu. For both sides it picks a league and a team (flag, name and three
// strength bars that fill by 10 per tick), a formation and an outfit; it picks the stadium, the
// grass and the match length; and it runs the "EUFA" league tournament: the tournament team, the
// match counter, each match's opponent by the match number and the chart revealed as the player
// wins. Every choice is written to the preferences store at once; the match scene reads it from
// there. Every operation is bound to a menu button; the direction buttons pass "right" and "left".
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

// A direction step over `count` entries: "right" adds 1 and wraps past the last entry to the
// first, "left" subtracts 1 and stops at the first; any other text leaves the index. The result
// is always inside 0..count-1 (0 for an empty list).
int StepIndex(int index, int count, const std::string& btnDirection);

class MenuManager : public eng::Component {
public:
    static constexpr int kSkinSlot = 1;  // material slot of an outfit preview that carries the outfit
    static constexpr int kGrassSlot = 0; // material slot of the grass preview
    static constexpr int kNoTable = -1;  // no team table browsed yet

    // --- team tables (picture names; a team's name is its picture's name), league 0 to 5 ---
    std::vector<std::string> worldTeams, laLigaTeams, PremierLeagueTeams, bundesLigaP1Teams, serieALeague,
        Ligue1;
    std::vector<eng::Prefab> availableLeagues; // league emblems, index = league number
    std::vector<eng::Ref<eng::GameObject>>
        playersLeagues; // placeholders: first side, second side, tournament
    eng::Ref<eng::GameObject> LeaguePanel, LeaguePanelEUFA; // parents of the emblem copies
    eng::Ref<eng::GameObject> LeaguePanelP2; // the opponent's, when its column has its own (else LeaguePanel)
    eng::Ref<eng::GameObject> UILeaguePositionP1, UILeaguePositionP2, UILeaguePositionP1EUFA;

    int P1CurrentLeague = 0, P2CurrentLeague = 0;
    int P1CurrentFlag = 0, P2CurrentFlag = 0;
    // The league whose table each side browses; kNoTable until the first league change.
    int chosenLeagueCategoryP1 = kNoTable, chosenLeagueCategoryP2 = kNoTable;
    // The league just chosen, consumed by the table switch (world, la Liga, Premier League,
    // Bundesliga, Serie A, Ligue 1).
    bool worldCupP1 = false, laLigaP1 = false, PremierLeagueP1 = false, bundesLigaP1 = false,
         serieAP1 = false, Ligue1P1 = false;
    bool worldCupP2 = false, laLigaP2 = false, PremierLeagueP2 = false, bundesLigaP2 = false,
         serieAP2 = false, Ligue1P2 = false;

    const std::array<std::string, 5> availableFormations{"4-2-3-1", "3-5-2", "5-2-1-2", "4-4-2", "4-1-2-1-2"};
    int P1CurrentPlan = 0, P2CurrentPlan = 0;
    const std::array<std::string, 5> availableTimes{"05 Min", "10 Min", "15 Min", "20 Min", "25 Min"};
    int CurrentTime = 0;

    std::vector<eng::Ref<eng::GameObject>> Courts; // stadium previews
    int StadiumNumber = 0;
    eng::Ref<eng::GameObject> stadiumGrass; // grass preview (slot 0)
    std::vector<eng::Material> StadiumGrassSkins;
    int CurrentGrass = 0;
    std::vector<eng::Material> p1Skins; // outfits, both sides
    int p1SkinNumber = 0, p2SkinNumber = 3;
    eng::Ref<eng::GameObject> playerTeam, playerTeamEUFA, playerOpponent; // outfit previews (slot 1)

    // Bar targets (20..95), the team's fixed ratings: the first side's, then the second's.
    float ATTACKERS = 0.f, Midfielders = 0.f, DEFFENCERS = 0.f;
    float P2ATTACKERS = 0.f, P2Midfielders = 0.f, P2DEFFENCERS = 0.f;
    eng::Ref<eng::Slider> p1ATTACKERSSlider, p1MidfieldersSlider, p1DEFFENCERSSlider;
    eng::Ref<eng::Slider> p1ATTACKERSSliderEUFA, p1MidfieldersSliderEUFA, p1DEFFENCERSSliderEUFA;
    eng::Ref<eng::Slider> p2ATTACKERSSlider, p2MidfieldersSlider, p2DEFFENCERSSlider;
    eng::Ref<eng::Image> p1FlagImg, p2FlagImg, p1FlagImgEUFA;
    eng::Ref<eng::Text> p1FlagNameTxt, p2FlagNameTxt, p1FlagNameEUFATxt;
    eng::Ref<eng::Text> p1PlanTxtEUFA, p2PlanTxt, TimeTxt;
    eng::Ref<eng::Text> p1PlanTxt; // the first side's formation on the main screen too

    bool IsEUFA = false;
    int matchNumber = 0;
    eng::Ref<eng::GameObject> EUFA1stScreen, EUFA2ndScreen;
    eng::Ref<eng::Image> p1FlagImg_AGroup, p1FlagImgPre_Result1, p1FlagImgPre_Result2, p1FlagImgPre_Result3;
    eng::Ref<eng::GameObject> EUFAPhase1Cover, EUFAPhase1Result, EUFAPhase2Cover, EUFAPhase2Result;
    eng::Ref<eng::Text> EUFAResultsTxt, EUFATableTxt; // the chart's results and group table

    void Start() override;

    void changeLeagueP1(const std::string& btnDirection);
    void changeLeagueP2(const std::string& btnDirection);
    void chooseLeagueP1(int ChosenLeague);
    void chooseLeagueP2(int ChosenLeague);
    void changeLeagueFlagsP1();
    void changeLeagueFlagsP2();
    void changeFlagP1(const std::string& btnDirection);
    void changeFlagP2(const std::string& btnDirection);
    void mainOperations(int playerNum);
    void increaseSlidersP1();
    void increaseSlidersP2();
    void changePlanP1(const std::string& btnDirection);
    void changePlanP2(const std::string& btnDirection);
    void changeTime(const std::string& btnDirection);
    void changeStadium(const std::string& btnDirection);
    void changeStadiumGrass(const std::string& btnDirection);
    void changeOutfitP1(const std::string& btnDirection);
    void changeOutfitP2(const std::string& btnDirection);
    void inEUFA() { IsEUFA = true; }
    void outEUFA() { IsEUFA = false; }
    void changeLeagueP1EUFA(const std::string& btnDirection);
    void changeFlagP1EUFA(const std::string& btnDirection);
    void resetEUFACLeague();
    void StartEufaTournament();
    void StartEUFAMatchPlayed();
    void SetUPEUFATeamsChart();

    // The table of league 0..5 (empty for any other number).
    const std::vector<std::string>& TableOf(int league) const;
    // The shown name of a team picture of `league` (world teams drop their prefix, "-" -> " ").
    static std::string ShownName(const std::string& picture, int league);
    // A tournament match had been started when the menu opened: it opens on the chart.
    bool cameBackFromTournamentMatch() const { return m_backFromTournament; }
    // Takes the stored tournament team back as the first side's choice (nothing when none is
    // stored).
    void RestoreTournamentTeam();
    // The remembered choices (each checked against its table) onto the screens and into the
    // match's keys.
    void RestoreChoices();
    // The shown choices into the keys the match reads.
    void WriteMatchChoices();

    // The tournament: match n's opponent (league, team; -1 for none), a played match's stored
    // score, the score written at full time of a tournament match, whether one is under way (a
    // match started and not past the last), and starting it over (its results gone).
    static std::pair<int, int> TournamentOpponent(int match);
    static bool TournamentScore(int match, int& goalsFor, int& goalsAgainst);
    static void RecordTournamentScore(int goalsFor, int goalsAgainst);
    static bool TournamentOn();
    static void ClearTournament();
    void RestartTournament();
    // The chart's results, one line per played match; `table` gets the group table (played,
    // won, drawn, lost, goals, points from the club's matches), best first.
    std::string TournamentChartText(std::string& table) const;

private:
    // Step 1 for one emblem slot; returns false when no new emblem was placed.
    eng::GameObject* OpponentLeaguePanel() const {
        return LeaguePanelP2 ? LeaguePanelP2.Get() : LeaguePanel.Get();
    }
    void PlaceEmblem(eng::Ref<eng::GameObject>& copy, int placeholder, int league, eng::GameObject* position,
                     eng::GameObject* panel);
    void ShowFlag(const eng::Ref<eng::Image>& img, const eng::Ref<eng::Text>& name, int league, int flag);

    eng::Ref<eng::GameObject> m_emblemP1, m_emblemP2, m_emblemEUFA;
    bool m_backFromTournament = false;
};

} // namespace soccer_frontend
