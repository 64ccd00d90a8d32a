// The soccer menu's rules on a small rig: direction steps, the league flags and table switch,
// team names, the strength bars, the writes on opening, and the tournament (league selector,
// opponent by match number, the counter wrapping at 9, the chart's phases).
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/MenuManager.h"
#include "soccer_frontend/TeamTables.h"
#include "tests/support/SceneFixture.h"

using soccer_frontend::MenuManager;
using soccer_frontend::StepIndex;
using testing_support::SceneFixture;
namespace prefs = shell::prefs;

// Runs StepIndex through a table of index, count, direction text and expected result, so a new
// direction rule needs just one more row. The rows fix an uneven rule: right from the last entry
// returns to 0, while left from 0 stays at 0.
TEST(MenuSteps, RightWrapsLeftStopsOtherTextsKeep) {
    struct Case {
        int index, count;
        const char* dir;
        int expected;
    };
    // An index beyond the list is brought inside before the step: 9 in a list of 5 counts as 4, so
    // left gives 3 and an unknown text leaves 4. A count of 0 gives 0 and must not divide or
    // index.
    const Case cases[] = {
        {0, 5, "right", 1}, {4, 5, "right", 0}, {0, 5, "left", 0}, {3, 5, "left", 2},
        {2, 5, "up", 2},    {9, 5, "left", 3},  {9, 5, "keep", 4}, {0, 0, "right", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepIndex(c.index, c.count, c.dir), c.expected)
            << c.index << " " << c.count << " " << c.dir;
}

namespace {

// Handles to the objects that BuildRig spawns. The pointers don't own anything: the scene does, so
// a Rig must not be used after its SceneFixture is gone.
struct Rig {
    MenuManager* m = nullptr;
    eng::GameObject* placeholders[3] = {};
    // The order has to match the slots array in BuildRig, since both are walked with the same
    // index: 0 to 2 are the first side, 3 to 5 the tournament, 6 to 8 the second side.
    eng::Slider* bars[9] = {}; // p1 x3, p1 tournament x3, p2 x3
    eng::Text *p1Name = nullptr, *p2Name = nullptr, *eufaName = nullptr, *time = nullptr, *p2Plan = nullptr;
    eng::Image *p1Flag = nullptr, *group = nullptr;
    std::vector<eng::GameObject*> courts;
    eng::GameObject *grass = nullptr, *team = nullptr, *teamEUFA = nullptr, *opponent = nullptr;
    eng::GameObject *phase1Cover = nullptr, *phase1Result = nullptr, *phase2Cover = nullptr,
                    *phase2Result = nullptr;
};

// Makes n team names that end in their own index, so a shown name reveals both table and position:
// "Lig11" is entry 1 of the "Lig1" table.
std::vector<std::string> Table(const std::string& prefix, int n) {
    std::vector<std::string> t;
    for (int i = 0; i < n; ++i)
        t.push_back(prefix + std::to_string(i));
    return t;
}

// Spawns a menu with every reference the tests touch, then runs one frame. The menu's opening
// writes to the store are done when this returns, so a test seeds values before the call to see
// them overwritten or kept, and after it to avoid that.
Rig BuildRig(SceneFixture& f) {
    Rig r;
    f.Build([&](eng::Scene& s) {
        auto& o = s.Spawn("SoccerMenu");
        MenuManager& m = o.Add<MenuManager>();
        r.m = &m;
        // The real naming pattern is needed here, a numbered prefix and dashes between words,
        // because the league test checks that both are stripped for display.
        m.worldTeams = {"Flag000-Costa-Rica", "Flag001-New-Zealand", "Flag002-Peru"};
        m.laLigaTeams = Table("Liga", 4);
        m.PremierLeagueTeams = Table("Prem", 3);
        m.bundesLigaP1Teams = Table("Bund", 3);
        // Longer than the other tables on purpose: index 10 is valid here and out of range in the
        // three-team table that follows it, which the team index test depends on.
        m.serieALeague = Table("SerA", 12);
        m.Ligue1 = Table("Lig1", 3);
        for (int i = 0; i < 6; ++i)
            m.availableLeagues.push_back(eng::Prefab{"Emblem" + std::to_string(i), [](eng::GameObject&) {}});
        // Placeholder 0 is the one hidden by the first side's league change and placeholder 2 the
        // one hidden by the tournament selector, so their order in playersLeagues matters.
        for (int i = 0; i < 3; ++i) {
            r.placeholders[i] = &s.Spawn("Placeholder" + std::to_string(i));
            m.playersLeagues.emplace_back(*r.placeholders[i]);
        }
        m.LeaguePanel = &s.Spawn("LeaguePanel");
        m.LeaguePanelEUFA = &s.Spawn("LeaguePanelEUFA");
        // The three anchors get different positions so that an emblem's position tells which
        // selector placed it.
        m.UILeaguePositionP1 = &s.Spawn("PosP1").At({-3.f, 0.f, 0.f});
        m.UILeaguePositionP2 = &s.Spawn("PosP2").At({3.f, 0.f, 0.f});
        m.UILeaguePositionP1EUFA = &s.Spawn("PosEUFA").At({0.f, 2.f, 0.f});
        eng::Ref<eng::Slider>* slots[9] = {
            &m.p1ATTACKERSSlider,     &m.p1MidfieldersSlider,     &m.p1DEFFENCERSSlider,
            &m.p1ATTACKERSSliderEUFA, &m.p1MidfieldersSliderEUFA, &m.p1DEFFENCERSSliderEUFA,
            &m.p2ATTACKERSSlider,     &m.p2MidfieldersSlider,     &m.p2DEFFENCERSSlider};
        for (int i = 0; i < 9; ++i) {
            r.bars[i] = &s.Spawn("Bar" + std::to_string(i)).Add<eng::Slider>();
            // Strength targets go up to 95, so the bar's range has to reach beyond that.
            r.bars[i]->maxValue = 100.f;
            *slots[i] = r.bars[i];
        }
        auto text = [&](const char* n) { return &s.Spawn(n).Add<eng::Text>(); };
        r.p1Name = text("P1Name");
        r.p2Name = text("P2Name");
        r.eufaName = text("EUFAName");
        r.time = text("Time");
        r.p2Plan = text("P2Plan");
        m.p1FlagNameTxt = r.p1Name;
        m.p2FlagNameTxt = r.p2Name;
        m.p1FlagNameEUFATxt = r.eufaName;
        m.TimeTxt = r.time;
        m.p2PlanTxt = r.p2Plan;
        r.p1Flag = &s.Spawn("P1Flag").Add<eng::Image>();
        r.group = &s.Spawn("Group").Add<eng::Image>();
        m.p1FlagImg = r.p1Flag;
        m.p1FlagImg_AGroup = r.group;
        for (int i = 0; i < 2; ++i) {
            r.courts.push_back(&s.Spawn("Court" + std::to_string(i)));
            m.Courts.emplace_back(*r.courts.back());
        }
        auto preview = [&](const char* n) {
            auto& p = s.Spawn(n);
            // Two material slots are needed: the grass skin is checked in slot 0 and the outfit in
            // slot 1.
            p.Add<eng::MeshRenderer>().materials.assign(2, eng::Material{});
            return &p;
        };
        r.grass = preview("Grass");
        r.team = preview("Team");
        r.teamEUFA = preview("TeamEUFA");
        r.opponent = preview("Opponent");
        m.stadiumGrass = r.grass;
        m.playerTeam = r.team;
        m.playerTeamEUFA = r.teamEUFA;
        m.playerOpponent = r.opponent;
        m.StadiumGrassSkins = {eng::Material{.name = "G0"}, eng::Material{.name = "G1"}};
        for (int i = 0; i < 6; ++i)
            m.p1Skins.push_back(eng::Material{.name = "S" + std::to_string(i)});
        r.phase1Cover = &s.Spawn("P1Cover");
        r.phase1Result = &s.Spawn("P1Result");
        r.phase2Cover = &s.Spawn("P2Cover");
        r.phase2Result = &s.Spawn("P2Result");
        // Results start hidden and covers start shown, so a visible result in the chart test can
        // come just from the menu revealing it.
        r.phase1Result->SetActive(false);
        r.phase2Result->SetActive(false);
        m.EUFAPhase1Cover = r.phase1Cover;
        m.EUFAPhase1Result = r.phase1Result;
        m.EUFAPhase2Cover = r.phase2Cover;
        m.EUFAPhase2Result = r.phase2Result;
    });
    f.Step();
    return r;
}

} // namespace

TEST(MenuManager, OpeningKeepsStadiumGrassAndTournamentAndClearsTheMatchMark) {
    SceneFixture f;
    prefs::Set(prefs::kPlayerFlag, 5); // written by another mode: the menu's own choice wins
    prefs::Set(prefs::kChosenStadiumNumber, 1);
    prefs::Set(prefs::kChosenGrassNumber, 1);
    prefs::Set(prefs::kEUFAMatchPlayed, 3);
    prefs::Set(prefs::kIsEUFACLeagueMatchNow, 1);
    Rig r = BuildRig(f);
    EXPECT_EQ(prefs::Get(prefs::kChosenTime), 0);
    EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), 0);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), 0);
    EXPECT_EQ(prefs::Get(prefs::kP2chosenSkinNumber), 3);
    EXPECT_EQ(prefs::Get(prefs::kIsEUFACLeagueMatchNow), 0);
    EXPECT_TRUE(r.m->cameBackFromTournamentMatch()); // read before the reset
    EXPECT_EQ(prefs::Get(prefs::kChosenStadiumNumber), 1);
    EXPECT_TRUE(r.courts[1]->activeSelf());
    EXPECT_FALSE(r.courts[0]->activeSelf());
    EXPECT_EQ(r.grass->GetComponent<eng::MeshRenderer>()->materials[0].name, "G1");
    EXPECT_EQ(prefs::Get(prefs::kEUFAMatchPlayed), 3);
}

// The menu opens on what was chosen last time; a stored value outside its table (a damaged or
// foreign store) falls back inside it.
TEST(MenuManager, OpeningShowsTheRememberedChoicesCheckedAgainstTheirTables) {
    struct Case {
        const char* what;
        int p1League, p1Flag, p2League, p2Flag, plan2, time, skin1;
        const char *p1Name, *p2Name, *plan2Text, *timeText, *skinName;
        int storedP1Flag, storedP2League;
    };
    const Case cases[] = {
        {"remembered", 1, 2, 4, 11, 2, 3, 5, "Liga2", "SerA11", "5-2-1-2", "20 Min", "S5", 2, 4},
        {"out of range", 9, 1, 0, 50, 7, -1, 99, "New Zealand", "Peru", "4-2-3-1", "05 Min", "S0", 1, 0},
    };
    for (const Case& c : cases) {
        SceneFixture f;
        prefs::Set(prefs::kMenuPlayerLeague, c.p1League);
        prefs::Set(prefs::kMenuPlayerFlag, c.p1Flag);
        prefs::Set(prefs::kMenuOpponentLeague, c.p2League);
        prefs::Set(prefs::kMenuOpponentFlag, c.p2Flag);
        prefs::Set(prefs::kP2chosenPlanNumber, c.plan2);
        prefs::Set(prefs::kChosenTime, c.time);
        prefs::Set(prefs::kP1chosenSkinNumber, c.skin1);
        Rig r = BuildRig(f);
        EXPECT_EQ(r.p1Name->text, c.p1Name) << c.what;
        EXPECT_EQ(r.p2Name->text, c.p2Name) << c.what;
        EXPECT_EQ(r.p2Plan->text, c.plan2Text) << c.what;
        EXPECT_EQ(r.time->text, c.timeText) << c.what;
        EXPECT_EQ(r.team->GetComponent<eng::MeshRenderer>()->materials[1].name, c.skinName) << c.what;
        // The match reads what the screens show.
        EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), c.storedP1Flag) << c.what;
        EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), c.storedP2League) << c.what;
        // A change is remembered for the next opening.
        r.m->changePlanP2("right");
        r.m->changeFlagP2("left");
        EXPECT_EQ(prefs::Get(prefs::kP2chosenPlanNumber), r.m->P2CurrentPlan) << c.what;
        EXPECT_EQ(prefs::Get(prefs::kMenuOpponentFlag), r.m->P2CurrentFlag) << c.what;
    }
}

TEST(MenuManager, LeagueChangeMovesTheEmblemSwitchesTheTableAndNamesTheTeam) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    m.changeLeagueP1("right");
    EXPECT_FALSE(r.placeholders[0]->activeSelf());
    EXPECT_EQ(m.P1CurrentLeague, 1);
    EXPECT_EQ(m.chosenLeagueCategoryP1, 1);
    EXPECT_FALSE(m.laLigaP1); // consumed by the switch
    EXPECT_EQ(r.p1Name->text, "Liga0");
    EXPECT_EQ(r.p1Flag->sprite, "Liga0");
    auto* emblem = f.scene().Find("Emblem1");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->transform().position(), eng::Vector3(-3.f, 0.f, 0.f));
    EXPECT_EQ(emblem->transform().parent(), &m.LeaguePanel->transform());
    EXPECT_TRUE(f.log().Contains(" changeLeagueP1==> |P1CurrentLeague|1"));
    EXPECT_TRUE(f.log().Contains("False chooseLeagueP1==> |ChosenLeague|1"));

    // Back to the world teams: the old emblem goes, names lose their prefix and dashes.
    m.changeLeagueP1("left");
    f.Step();
    EXPECT_EQ(f.scene().Find("Emblem1"), nullptr);
    EXPECT_NE(f.scene().Find("Emblem0"), nullptr);
    EXPECT_TRUE(f.log().Contains(" destroy"));
    EXPECT_EQ(m.chosenLeagueCategoryP1, 0);
    m.changeFlagP1("right");
    EXPECT_EQ(r.p1Name->text, "New Zealand");
    EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), 1);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), 0);

    // Any other text removes the emblem and places none; the table stays.
    m.changeLeagueP1("up");
    f.Step();
    EXPECT_EQ(f.scene().Find("Emblem0"), nullptr);
    EXPECT_EQ(m.chosenLeagueCategoryP1, 0);

    // A league outside 0..5 raises no flag and the browsed table stays.
    m.chooseLeagueP2(9);
    m.changeLeagueFlagsP2();
    EXPECT_EQ(m.chosenLeagueCategoryP2, 0);
}

TEST(MenuManager, TeamIndexStaysInsideASmallerTableAfterALeagueChange) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    for (int i = 0; i < 4; ++i)
        m.changeLeagueP2("right"); // Serie A, 12 teams
    for (int i = 0; i < 10; ++i)
        m.changeFlagP2("right");
    EXPECT_EQ(m.P2CurrentFlag, 10);
    m.changeLeagueP2("right"); // Ligue 1, 3 teams: the index comes back inside the table
    EXPECT_EQ(m.P2CurrentLeague, 5);
    // Index 10 in a table of 3 becomes 1, the remainder of the division; cutting it to the last
    // entry would give 2.
    EXPECT_EQ(m.P2CurrentFlag, 1);
    EXPECT_EQ(r.p2Name->text, "Lig11");
    EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), 1);
    EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), 5);
    // From 1 the two steps go to 2 and then wrap to 0, which shows that the new table's size is in
    // use.
    m.changeFlagP2("right");
    m.changeFlagP2("right");
    EXPECT_EQ(m.P2CurrentFlag, 0); // wrapped
}

// A team's bars show its ratings at once and exactly, and stay put (no filling, no ticks); the
// tournament's bars change while its screens are open, the normal ones stay.
TEST(MenuManager, BarsShowTheRatingsAtOnceAndStayPut) {
    SceneFixture f(0.05f);
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    m.changeLeagueP1("right"); // one team change (the league's first team)
    const float targets[3] = {m.ATTACKERS, m.Midfielders, m.DEFFENCERS};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.bars[i]->value(), targets[i]) << i;
    EXPECT_GE(m.ATTACKERS, 20.f);
    EXPECT_LE(m.ATTACKERS, 95.f);
    f.StepSeconds(2.f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.bars[i]->value(), targets[i]) << i;
    m.changeFlagP1("right");
    EXPECT_EQ(r.bars[0]->value(), m.ATTACKERS);
    m.inEUFA();
    const float normal = r.bars[0]->value();
    m.changeFlagP1EUFA("right");
    EXPECT_EQ(r.bars[3]->value(), m.ATTACKERS);
    EXPECT_EQ(r.bars[0]->value(), normal);
}

TEST(MenuManager, FormationLengthStadiumGrassAndOutfitsStayInTheirLists) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    m.changePlanP2("left");
    EXPECT_EQ(m.P2CurrentPlan, 0);
    // Five steps right from 0 return to 0, so the list holds five formations; the next step shows
    // entry 1.
    for (int i = 0; i < 5; ++i)
        m.changePlanP2("right");
    EXPECT_EQ(m.P2CurrentPlan, 0);
    m.changePlanP2("right");
    EXPECT_EQ(r.p2Plan->text, "3-5-2");

    m.changeTime("left");
    EXPECT_EQ(m.CurrentTime, 0);
    for (int i = 0; i < 4; ++i)
        m.changeTime("right");
    EXPECT_EQ(r.time->text, "25 Min");
    EXPECT_EQ(prefs::Get(prefs::kChosenTime), 4);
    m.changeTime("right");
    EXPECT_EQ(m.CurrentTime, 0);
    // The log has 5 although the index ends at 0: the value is logged after the step and before
    // the wrap.
    EXPECT_TRUE(f.log().Contains(" ==> |5"));

    m.changeStadium("right");
    EXPECT_FALSE(r.courts[0]->activeSelf());
    EXPECT_TRUE(r.courts[1]->activeSelf());
    EXPECT_EQ(prefs::Get(prefs::kChosenStadiumNumber), 1);
    m.changeStadium("right"); // wraps
    EXPECT_TRUE(r.courts[0]->activeSelf());

    m.changeStadiumGrass("right");
    EXPECT_EQ(r.grass->GetComponent<eng::MeshRenderer>()->materials[0].name, "G1");
    EXPECT_EQ(prefs::Get(prefs::kChosenGrassNumber), 1);
    // Nothing here changed the second side's league or team, so its table was assigned during the
    // frames or calls above, unlike in the league test, where it is still kNoTable.
    EXPECT_NE(m.chosenLeagueCategoryP2, MenuManager::kNoTable); // the second side got its table

    // Opening stored outfit 3 for the second side, so one step right gives 4 and material "S4".
    m.changeOutfitP2("right");
    EXPECT_EQ(r.opponent->GetComponent<eng::MeshRenderer>()->materials[1].name, "S4");
    EXPECT_EQ(prefs::Get(prefs::kP2chosenSkinNumber), 4);
    m.changeOutfitP1("left");
    EXPECT_EQ(prefs::Get(prefs::kP1chosenSkinNumber), 0);
    // From here changeOutfitP1 dresses the tournament preview, and the normal one keeps "S0".
    m.inEUFA();
    m.changeOutfitP1("right");
    EXPECT_EQ(r.teamEUFA->GetComponent<eng::MeshRenderer>()->materials[1].name, "S1");
    EXPECT_EQ(r.team->GetComponent<eng::MeshRenderer>()->materials[1].name, "S0"); // untouched
}

// The tournament selector runs from 1 to 5. Left stops at 1, and right from 5 wraps to 1 instead
// of 0, which is the world teams' number.
TEST(MenuManager, TournamentLeagueSelectorNeverOffersTheWorldTeams) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    m.changeLeagueP1EUFA("left");
    EXPECT_EQ(m.P1CurrentLeague, 1);
    EXPECT_FALSE(r.placeholders[2]->activeSelf());
    EXPECT_NE(f.scene().Find("Emblem1"), nullptr);
    for (int i = 0; i < 4; ++i)
        m.changeLeagueP1EUFA("right");
    EXPECT_EQ(m.P1CurrentLeague, 5);
    m.changeLeagueP1EUFA("right");
    EXPECT_EQ(m.P1CurrentLeague, 1);
    m.changeLeagueP1EUFA("left");
    EXPECT_EQ(m.P1CurrentLeague, 1);
    EXPECT_EQ(r.eufaName->text, "Liga0");
}

TEST(MenuManager, OpponentByMatchNumberAndTheCounterWrapsAtNine) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    m.StartEufaTournament();
    EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), 4);
    // Counter at each start from a fresh store, and the opponent it brings.
    struct Start {
        int counter, flag, league;
    };
    // Counters 0 and 1 bring team 10 of league 4, 2 and 3 bring team 8 of league 2, and 4 to 9
    // bring team 1 of league 3. After the wrap the next start is number 1, not 0.
    const Start starts[] = {{0, 10, 4}, {1, 10, 4}, {2, 8, 2}, {3, 8, 2}, {4, 1, 3}, {5, 1, 3},
                            {6, 1, 3},  {7, 1, 3},  {8, 1, 3}, {9, 1, 3}, {1, 10, 4}};
    for (const Start& s : starts) {
        m.StartEUFAMatchPlayed();
        EXPECT_EQ(m.matchNumber, s.counter);
        EXPECT_EQ(prefs::Get(prefs::kOpponentFlag), s.flag) << s.counter;
        EXPECT_EQ(prefs::Get(prefs::kOpponentLeague), s.league) << s.counter;
        EXPECT_EQ(prefs::Get(prefs::kIsEUFACLeagueMatchNow), 1);
        EXPECT_TRUE(f.log().Contains(" >>>>>StartEUFAMatchPlayed>>>" + std::to_string(s.counter)));
        // At the ninth match matchNumber still reads 9 while the store already holds 0, so the two
        // differ for that one start.
        EXPECT_EQ(prefs::Get(prefs::kEUFAMatchPlayed), s.counter >= 9 ? 0 : s.counter);
    }
}

TEST(MenuManager, ChartRevealsPhasesByWinsAndCountsAWinOnce) {
    struct Case {
        int match, totalBefore;
        bool p1Result, p2Result;
    };
    const Case cases[] = {
        {1, 5, false, false}, // too early
        {3, 1, false, false}, // one win is not enough
        {3, 2, true, false},  {5, 3, false, false}, {5, 4, true, true}, {6, 9, false, false},
    };
    for (const Case& c : cases) {
        SceneFixture f;
        Rig r = BuildRig(f);
        prefs::Set(prefs::kEUFAMatchPlayed, c.match);
        prefs::Set(prefs::kEufaWonLastMatch, 1);
        prefs::Set(prefs::kTotalEUFAMatchPlayedWon, c.totalBefore);
        r.m->resetEUFACLeague();
        EXPECT_EQ(r.phase1Result->activeSelf(), c.p1Result) << c.match << " " << c.totalBefore;
        EXPECT_EQ(r.phase1Cover->activeSelf(), !c.p1Result) << c.match << " " << c.totalBefore;
        EXPECT_EQ(r.phase2Result->activeSelf(), c.p2Result) << c.match << " " << c.totalBefore;
        EXPECT_EQ(prefs::Get(prefs::kTotalEUFAMatchPlayedWon), c.totalBefore + 1);
        EXPECT_EQ(r.m->P1CurrentLeague, 1); // no tournament team yet: the first club league
        EXPECT_EQ(r.group->sprite, "Liga0");
        // Opening the chart again after the same match counts nothing more and shows the same.
        r.m->SetUPEUFATeamsChart();
        EXPECT_EQ(prefs::Get(prefs::kTotalEUFAMatchPlayedWon), c.totalBefore + 1);
        EXPECT_EQ(r.phase1Result->activeSelf(), c.p1Result);
    }
    // A total at the top of the range stays there.
    SceneFixture f;
    Rig r = BuildRig(f);
    prefs::Set(prefs::kEUFAMatchPlayed, 3);
    prefs::Set(prefs::kEufaWonLastMatch, 1);
    prefs::Set(prefs::kTotalEUFAMatchPlayedWon, std::numeric_limits<int>::max());
    r.m->resetEUFACLeague();
    EXPECT_EQ(prefs::Get(prefs::kTotalEUFAMatchPlayedWon), std::numeric_limits<int>::max());
}

TEST(MenuManager, TheTournamentTeamSurvivesTheMenuReopening) {
    SceneFixture f;
    {
        Rig r = BuildRig(f);
        r.m->inEUFA();
        r.m->changeLeagueP1EUFA("right"); // league 2
        r.m->changeFlagP1EUFA("right");
        r.m->StartEufaTournament();
        r.m->StartEUFAMatchPlayed();
    }
    SceneFixture again; // a fresh menu over the same store is what the scene load gives
    prefs::Set(prefs::kEUFAMatchPlayed, 1);
    prefs::Set(prefs::kEUFAPlayerLeague, 2);
    prefs::Set(prefs::kEUFAPlayerFlag, 1);
    Rig r = BuildRig(again);
    // Opening has just stored the default side, flag 64 of league 0. This call replaces it with
    // the tournament team, so the match that follows gets team 1 of league 2, "Prem1" in the rig's
    // table.
    r.m->resetEUFACLeague();
    EXPECT_EQ(r.m->P1CurrentLeague, 2);
    EXPECT_EQ(r.group->sprite, "Prem1");
    EXPECT_EQ(prefs::Get(prefs::kPlayerFlag), 1);
    EXPECT_EQ(prefs::Get(prefs::kPlayerLeague), 2);
}

// The chart's results and group table come from the scores stored at full time of each
// tournament match; a damaged score is left out, and a restart clears them.
TEST(MenuManager, TheChartListsResultsAndATableAndARestartClearsThem) {
    SceneFixture f;
    Rig r = BuildRig(f);
    MenuManager& m = *r.m;
    EXPECT_FALSE(MenuManager::TournamentOn());
    prefs::Set(prefs::kEUFAPlayerLeague, 1);
    prefs::Set(prefs::kEUFAPlayerFlag, 2);
    prefs::Set(prefs::kIsEUFACLeagueMatchNow, 1);
    prefs::Set(prefs::kEUFAMatchPlayed, 0);
    MenuManager::RecordTournamentScore(2, 1);
    EXPECT_TRUE(MenuManager::TournamentOn()); // the first match is played, the counter still 0
    prefs::Set(prefs::kEUFAMatchPlayed, 1);
    MenuManager::RecordTournamentScore(0, 0);
    prefs::Set(prefs::kEUFAMatchPlayed, 2);
    prefs::Set(prefs::kIsEUFACLeagueMatchNow, 0);
    MenuManager::RecordTournamentScore(5, 0); // a friendly: not the tournament's
    eng::PlayerPrefs::SetInt("EUFAScore-3", 123456);

    std::string table;
    const std::string results = m.TournamentChartText(table);
    const auto [league, flag] = MenuManager::TournamentOpponent(0);
    const std::string them = soccer_frontend::TeamDisplayName(
        soccer_frontend::LeagueTeams(league)[static_cast<std::size_t>(flag)], league);
    EXPECT_EQ(results, "Match 1: Liga2 2-1 " + them + "\nMatch 2: Liga2 0-0 " + them + "\n");
    // The club first (4 points from a win and a draw), the first opponent with 1 point next.
    EXPECT_EQ(table.substr(0, table.find('\n', table.find('\n') + 1) + 1),
              "TEAM  P W D L  GOALS  PTS\nLiga2  2 1 1 0  2-1  4\n");
    EXPECT_NE(table.find(them + "  2 0 1 1  1-2  1\n"), std::string::npos) << table;

    m.RestartTournament();
    EXPECT_FALSE(MenuManager::TournamentOn());
    EXPECT_EQ(m.TournamentChartText(table), "No match played yet");
    EXPECT_TRUE(r.phase1Cover->activeSelf());
    EXPECT_FALSE(r.phase2Result->activeSelf());
}

// The bars show each team's fixed ratings: the same team reads the same on another visit, the
// opponent's stay while the player changes teams, and the real tables spread inside 20..95.
TEST(MenuManager, BarsShowFixedRatingsPerTeamAndSide) {
    float firstVisit[3] = {};
    for (int visit = 0; visit < 2; ++visit) {
        SceneFixture f;
        Rig r = BuildRig(f);
        MenuManager& m = *r.m;
        m.changeLeagueP2("right");
        m.changeFlagP2("right");
        const float opponent[3] = {m.P2ATTACKERS, m.P2Midfielders, m.P2DEFFENCERS};
        if (visit == 0) std::copy(opponent, opponent + 3, firstVisit);
        EXPECT_EQ(opponent[0], firstVisit[0]);
        EXPECT_EQ(opponent[2], firstVisit[2]);
        for (int i = 0; i < 3; ++i)
            m.changeFlagP1("right");
        m.changeLeagueP1("right");
        EXPECT_EQ(m.P2ATTACKERS, opponent[0]);
        EXPECT_EQ(m.P2Midfielders, opponent[1]);
        EXPECT_EQ(m.P2DEFFENCERS, opponent[2]);
        EXPECT_EQ(r.bars[6]->value(), opponent[0]);
    }
    float lowest = 100.f, highest = 0.f;
    for (int league = 0; league < soccer_frontend::kLeagueTables; ++league)
        for (const std::string& team : soccer_frontend::LeagueTeams(league)) {
            const auto t = soccer_frontend::TeamRatings(team, league);
            for (float v : {t.attack, t.midfield, t.defence}) {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
    EXPECT_GE(lowest, 20.f);
    EXPECT_LE(highest, 95.f);
    EXPECT_GT(highest - lowest, 25.f); // teams differ
}
