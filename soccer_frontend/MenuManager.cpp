// The soccer menu's sides: leagues and their emblems, the league flags and the table switch, the
// teams and the strength bars; and what the menu writes each time it opens.
#include "soccer_frontend/MenuManager.h"

#include <algorithm>

#include "engine_interface/core/Log.h"
#include "engine_interface/core/Transform.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/TeamTables.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;
using eng::GameObject;
using eng::Ref;

// The two directions differ at the ends: with six entries, "right" from 5 wraps to 0, but "left"
// from 0 stays at 0. Another direction returns the index, only clamped. The count is tested first
// because clamp needs a range that is not empty.
int StepIndex(int index, int count, const std::string& btnDirection) {
    if (count <= 0) return 0;
    index = std::clamp(index, 0, count - 1); // a value from another table or the store
    if (btnDirection == "right") return index + 1 >= count ? 0 : index + 1;
    if (btnDirection == "left") return std::max(0, index - 1);
    return index;
}

void MenuManager::Start() {
    // A tournament match was started from here: the menu opens on the chart (read before the
    // reset below clears the mark).
    m_backFromTournament = prefs::Get(prefs::kIsEUFACLeagueMatchNow) == 1;
    prefs::Set(prefs::kIsEUFACLeagueMatchNow, 0);
    RestoreChoices();
}

namespace {

// A stored choice checked against its table; absent keeps `current`.
int Stored(prefs::IntKey key, int count, int current) {
    return prefs::Has(key) ? prefs::GetIndex(key, count) : std::clamp(current, 0, std::max(0, count - 1));
}

} // namespace

void MenuManager::RestoreChoices() {
    const int leagues = static_cast<int>(availableLeagues.size());
    P1CurrentLeague = Stored(prefs::kMenuPlayerLeague, leagues, 0);
    P2CurrentLeague = Stored(prefs::kMenuOpponentLeague, leagues, 0);
    chosenLeagueCategoryP1 = P1CurrentLeague;
    chosenLeagueCategoryP2 = P2CurrentLeague;
    P1CurrentFlag =
        Stored(prefs::kMenuPlayerFlag, static_cast<int>(TableOf(P1CurrentLeague).size()), P1CurrentFlag);
    P2CurrentFlag =
        Stored(prefs::kMenuOpponentFlag, static_cast<int>(TableOf(P2CurrentLeague).size()), P2CurrentFlag);
    const int plans = static_cast<int>(availableFormations.size());
    P1CurrentPlan = Stored(prefs::kP1chosenPlanNumber, plans, P1CurrentPlan);
    P2CurrentPlan = Stored(prefs::kP2chosenPlanNumber, plans, P2CurrentPlan);
    CurrentTime = Stored(prefs::kChosenTime, static_cast<int>(availableTimes.size()), CurrentTime);
    p1SkinNumber = Stored(prefs::kP1chosenSkinNumber, static_cast<int>(p1Skins.size()), p1SkinNumber);
    p2SkinNumber = Stored(prefs::kP2chosenSkinNumber, static_cast<int>(p1Skins.size()), p2SkinNumber);
    if (!Courts.empty())
        StadiumNumber = Stored(prefs::kChosenStadiumNumber, static_cast<int>(Courts.size()), 0);
    if (!StadiumGrassSkins.empty())
        CurrentGrass = Stored(prefs::kChosenGrassNumber, static_cast<int>(StadiumGrassSkins.size()), 0);
    WriteMatchChoices();

    // What the screens show: the remembered choices.
    if (P1CurrentLeague > 0)
        PlaceEmblem(m_emblemP1, 0, P1CurrentLeague, UILeaguePositionP1.Get(), LeaguePanel.Get());
    if (P2CurrentLeague > 0)
        PlaceEmblem(m_emblemP2, 1, P2CurrentLeague, UILeaguePositionP2.Get(), OpponentLeaguePanel());
    ShowFlag(p1FlagImg, p1FlagNameTxt, P1CurrentLeague, P1CurrentFlag);
    ShowFlag(p2FlagImg, p2FlagNameTxt, P2CurrentLeague, P2CurrentFlag);
    for (auto* t : {&p1PlanTxt, &p1PlanTxtEUFA})
        if (*t) (*t)->text = availableFormations[static_cast<std::size_t>(P1CurrentPlan)];
    if (p2PlanTxt) p2PlanTxt->text = availableFormations[static_cast<std::size_t>(P2CurrentPlan)];
    if (TimeTxt) TimeTxt->text = availableTimes[static_cast<std::size_t>(CurrentTime)];
    changeOutfitP1("");
    changeOutfitP2("");
    for (std::size_t i = 0; i < Courts.size(); ++i)
        if (Courts[i]) Courts[i]->SetActive(static_cast<int>(i) == StadiumNumber);
    changeStadiumGrass("");
}

void MenuManager::WriteMatchChoices() {
    prefs::Set(prefs::kPlayerFlag, P1CurrentFlag);
    prefs::Set(prefs::kPlayerLeague, P1CurrentLeague);
    prefs::Set(prefs::kOpponentFlag, P2CurrentFlag);
    prefs::Set(prefs::kOpponentLeague, P2CurrentLeague);
    prefs::Set(prefs::kChosenTime, CurrentTime);
    prefs::Set(prefs::kP1chosenSkinNumber, p1SkinNumber);
    prefs::Set(prefs::kP2chosenSkinNumber, p2SkinNumber);
    prefs::Set(prefs::kChosenStadiumNumber, StadiumNumber);
    prefs::Set(prefs::kChosenGrassNumber, CurrentGrass);
}

const std::vector<std::string>& MenuManager::TableOf(int league) const {
    // Static because a reference to it is returned. A league outside 0..5 gets this empty table,
    // for which StepIndex answers 0 and ShowFlag changes nothing.
    static const std::vector<std::string> none;
    switch (league) {
    case 0:
        return worldTeams;
    case 1:
        return laLigaTeams;
    case 2:
        return PremierLeagueTeams;
    case 3:
        return bundesLigaP1Teams;
    case 4:
        return serieALeague;
    case 5:
        return Ligue1;
    default:
        return none;
    }
}

std::string MenuManager::ShownName(const std::string& picture, int league) {
    return TeamDisplayName(picture, league);
}

// Replaces one side's league emblem: hides the scene's placeholder, removes the copy made by the
// previous call, then creates the new one. A negative league only removes.
void MenuManager::PlaceEmblem(Ref<GameObject>& copy, int placeholder, int league, GameObject* position,
                              GameObject* panel) {
    if (placeholder >= 0 && static_cast<std::size_t>(placeholder) < playersLeagues.size())
        if (GameObject* p = playersLeagues[static_cast<std::size_t>(placeholder)].Get())
            if (p->activeSelf()) p->SetActive(false);
    if (copy) {
        gameObject().scene().Destroy(*copy);
        eng::Log(" destroy");
    }
    // Cleared before the early returns below, so the reference does not outlive the emblem just
    // destroyed.
    copy.Reset();
    if (league < 0 || static_cast<std::size_t>(league) >= availableLeagues.size() || !position) return;
    const eng::Prefab& emblem = availableLeagues[static_cast<std::size_t>(league)];
    if (!emblem) return;
    GameObject& o = gameObject().scene().Instantiate(emblem, position->transform().position(),
                                                     position->transform().rotation(),
                                                     panel ? &panel->transform() : nullptr);
    // An interface emblem takes the placeholder's place on the screen.
    auto* from = position->GetComponent<eng::RectTransform>();
    if (auto* to = o.GetComponent<eng::RectTransform>(); from && to) {
        // The anchored position is relative to anchors and pivot, so these are copied along with
        // it. The position alone could land somewhere else on the screen.
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
        to->sizeDelta = from->sizeDelta;
    }
    // Remembered so that the next change can destroy it; otherwise emblems would pile up on the
    // panel.
    copy.Reset(&o);
}

// The league change runs as a chain: the stepped index raises that league's flag,
// changeLeagueFlagsP1 turns the flag into the browsed table, and changeFlagP1 then shows a team
// from it. The order matters, because each step reads what the one before it left.
void MenuManager::changeLeagueP1(const std::string& btnDirection) {
    const bool step = btnDirection == "right" || btnDirection == "left";
    P1CurrentLeague = StepIndex(P1CurrentLeague, static_cast<int>(availableLeagues.size()), btnDirection);
    // A direction other than "left" or "right" passes -1, which takes the emblem away without
    // putting up another.
    PlaceEmblem(m_emblemP1, 0, step ? P1CurrentLeague : -1, UILeaguePositionP1.Get(), LeaguePanel.Get());
    eng::Log(" changeLeagueP1==> |P1CurrentLeague|" + std::to_string(P1CurrentLeague));
    chooseLeagueP1(P1CurrentLeague);
    changeLeagueFlagsP1();
    // Brings the team index into the new table and moves it one back: 64 in a table of 20 is
    // clamped to 19 and ends at 18. The same call stores the team and restarts the strength bars.
    changeFlagP1("left");
}

void MenuManager::changeLeagueP2(const std::string& btnDirection) {
    const bool step = btnDirection == "right" || btnDirection == "left";
    P2CurrentLeague = StepIndex(P2CurrentLeague, static_cast<int>(availableLeagues.size()), btnDirection);
    PlaceEmblem(m_emblemP2, 1, step ? P2CurrentLeague : -1, UILeaguePositionP2.Get(), OpponentLeaguePanel());
    chooseLeagueP2(P2CurrentLeague);
    changeLeagueFlagsP2();
    changeFlagP2("left");
}

namespace {

// Raises league n's flag of one side; false for a number outside 0..5.
bool Raise(int n, bool& world, bool& liga, bool& premier, bool& bundes, bool& serieA, bool& ligue1) {
    if (n < 0 || n > 5) return false;
    // World is cleared first in case it is still set from before; for n = 0 it is raised again
    // just below. The other flags are left alone here and are cleared by Switch.
    world = false;
    bool* flags[6] = {&world, &liga, &premier, &bundes, &serieA, &ligue1};
    *flags[n] = true;
    return true;
}

// The table switch: the flags in the order la Liga, Premier League, Bundesliga, world teams,
// Serie A, Ligue 1; each set flag makes its league browsed and is cleared.
void Switch(int& browsed, bool& world, bool& liga, bool& premier, bool& bundes, bool& serieA, bool& ligue1) {
    // The order decides when several flags are set, since the last one wins: with liga and serieA
    // both raised, browsed ends at 4. With none raised it keeps its value.
    const std::pair<bool*, int> order[6] = {{&liga, 1},  {&premier, 2}, {&bundes, 3},
                                            {&world, 0}, {&serieA, 4},  {&ligue1, 5}};
    for (auto& [flag, league] : order)
        if (*flag) {
            browsed = league;
            *flag = false;
        }
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

} // namespace

void MenuManager::chooseLeagueP1(int ChosenLeague) {
    if (!Raise(ChosenLeague, worldCupP1, laLigaP1, PremierLeagueP1, bundesLigaP1, serieAP1, Ligue1P1)) return;
    eng::Log(std::string(TrueFalse(worldCupP1)) + " chooseLeagueP1==> |ChosenLeague|" +
             std::to_string(ChosenLeague));
}

void MenuManager::chooseLeagueP2(int ChosenLeague) {
    if (!Raise(ChosenLeague, worldCupP2, laLigaP2, PremierLeagueP2, bundesLigaP2, serieAP2, Ligue1P2)) return;
    eng::Log(std::string(TrueFalse(worldCupP2)) + " chooseLeagueP2==> |ChosenLeague|" +
             std::to_string(ChosenLeague));
}

void MenuManager::changeLeagueFlagsP1() {
    Switch(chosenLeagueCategoryP1, worldCupP1, laLigaP1, PremierLeagueP1, bundesLigaP1, serieAP1, Ligue1P1);
}

void MenuManager::changeLeagueFlagsP2() {
    Switch(chosenLeagueCategoryP2, worldCupP2, laLigaP2, PremierLeagueP2, bundesLigaP2, serieAP2, Ligue1P2);
}

void MenuManager::ShowFlag(const Ref<eng::Image>& img, const Ref<eng::Text>& name, int league, int flag) {
    const auto& table = TableOf(league);
    // A flag outside the table leaves the picture and the name as they were.
    if (flag < 0 || static_cast<std::size_t>(flag) >= table.size()) return;
    const std::string& picture = table[static_cast<std::size_t>(flag)];
    // The sprite is set by picture name, so the picture is prepared before the image refers to it.
    EnsureTeamPicture(picture);
    if (img) img->sprite = picture;
    if (name) name->text = ShownName(picture, league);
}

void MenuManager::changeFlagP1(const std::string& btnDirection) {
    // Before the first league choice there is no table, so one is chosen here. That call comes
    // back into this method once with the table set and takes its own step left: in a table of 80
    // teams, "right" from 64 first goes to 63, then returns to 64 below.
    if (chosenLeagueCategoryP1 == kNoTable) changeLeagueP1("left");
    // Looked up only after the league call above, which may have changed the browsed league.
    const auto& table = TableOf(chosenLeagueCategoryP1);
    P1CurrentFlag = StepIndex(P1CurrentFlag, static_cast<int>(table.size()), btnDirection);
    // Runs after the step because it stores P1CurrentFlag; called earlier, it would save the
    // previous team.
    mainOperations(1);
    ShowFlag(p1FlagImg, p1FlagNameTxt, chosenLeagueCategoryP1, P1CurrentFlag);
}

void MenuManager::changeFlagP2(const std::string& btnDirection) {
    if (chosenLeagueCategoryP2 == kNoTable) changeLeagueP2("left");
    const auto& table = TableOf(chosenLeagueCategoryP2);
    P2CurrentFlag = StepIndex(P2CurrentFlag, static_cast<int>(table.size()), btnDirection);
    mainOperations(2);
    ShowFlag(p2FlagImg, p2FlagNameTxt, chosenLeagueCategoryP2, P2CurrentFlag);
}

void MenuManager::mainOperations(int playerNum) {
    // Each side's bars show its own team's fixed ratings.
    const bool first = playerNum == 1;
    const int league = first ? chosenLeagueCategoryP1 : chosenLeagueCategoryP2;
    const int flag = first ? P1CurrentFlag : P2CurrentFlag;
    const auto& table = TableOf(league);
    const TeamRating rating = flag >= 0 && static_cast<std::size_t>(flag) < table.size()
                                  ? TeamRatings(table[static_cast<std::size_t>(flag)], league)
                                  : TeamRating{50.f, 50.f, 50.f};
    if (first) {
        ATTACKERS = rating.attack;
        Midfielders = rating.midfield;
        DEFFENCERS = rating.defence;
    } else if (playerNum == 2) {
        P2ATTACKERS = rating.attack;
        P2Midfielders = rating.midfield;
        P2DEFFENCERS = rating.defence;
    }
    // The bars show the ratings at once and exactly (a bar filling by tens from empty showed up to
    // nine points more than the team has, and moved on every visit).
    if (playerNum == 1) {
        increaseSlidersP1();
        prefs::Set(prefs::kPlayerFlag, P1CurrentFlag);
        prefs::Set(prefs::kPlayerLeague, P1CurrentLeague);
        if (!IsEUFA) {
            prefs::Set(prefs::kMenuPlayerFlag, P1CurrentFlag);
            prefs::Set(prefs::kMenuPlayerLeague, P1CurrentLeague);
        }
    } else if (playerNum == 2) {
        increaseSlidersP2();
        prefs::Set(prefs::kOpponentFlag, P2CurrentFlag);
        prefs::Set(prefs::kOpponentLeague, P2CurrentLeague);
        prefs::Set(prefs::kMenuOpponentFlag, P2CurrentFlag);
        prefs::Set(prefs::kMenuOpponentLeague, P2CurrentLeague);
    }
}

namespace {

void Show(eng::Slider* bar, float rating) {
    if (bar) bar->SetValue(rating);
}

} // namespace

void MenuManager::increaseSlidersP1() {
    if (IsEUFA) {
        Show(p1ATTACKERSSliderEUFA.Get(), ATTACKERS);
        Show(p1MidfieldersSliderEUFA.Get(), Midfielders);
        Show(p1DEFFENCERSSliderEUFA.Get(), DEFFENCERS);
    } else {
        Show(p1ATTACKERSSlider.Get(), ATTACKERS);
        Show(p1MidfieldersSlider.Get(), Midfielders);
        Show(p1DEFFENCERSSlider.Get(), DEFFENCERS);
    }
}

void MenuManager::increaseSlidersP2() {
    Show(p2ATTACKERSSlider.Get(), P2ATTACKERS);
    Show(p2MidfieldersSlider.Get(), P2Midfielders);
    Show(p2DEFFENCERSSlider.Get(), P2DEFFENCERS);
}

} // namespace soccer_frontend
