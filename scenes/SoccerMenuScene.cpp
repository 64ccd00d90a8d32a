// "SoccerMenu": the 11-a-side soccer menu. The main screen has both sides (league emblem, flag,
// name, strength bars, formation, outfit), the stadium, grass and match length, and Play and
// Training; the "EUFA" button opens the tournament's team choice or its chart. Every button calls
// one MenuManager operation; the direction buttons pass "right" and "left". 1280x720 reference
// pixels, anchored so that narrow and tall windows keep every button on screen.
#include <functional>
#include <string>

#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/MatchLooks.h"
#include "scenes/Scenes.h"
#include "scenes/SoccerMenuScene.h"
#include "scenes/WidgetBuild.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/MenuManager.h"
#include "soccer_frontend/MenuPages.h"
#include "soccer_frontend/SoccerMenuAutoplayer.h"
#include "soccer_frontend/SoccerMenuScreens.h"
#include "soccer_frontend/StrengthChoice.h"
#include "soccer_frontend/TeamTables.h"

namespace scenes {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using soccer_frontend::MenuManager;
using widgets::Place;

// Builds the soccer menu's widget tree and wires it to two components on one object. The helpers
// create buttons, labels, bars and swatches; BuildSoccerMenu stores the changing ones in
// MenuManager's fields. Arrow buttons call MenuManager operations directly, while Back, Play,
// Training and the tournament buttons go through SoccerMenuScreens, which also holds the two top
// screens. Team tables, outfits and grass looks are loaded into the manager before the widgets
// that read them are built.
const Color kBackdrop{0.03f, 0.16f, 0.09f, 1.f};
const Color kPanel{1.f, 1.f, 1.f, 0.07f};
const Color kButton{0.16f, 0.42f, 0.78f, 1.f};
const Color kArrow{0.24f, 0.3f, 0.4f, 1.f};
const Color kGo{0.1f, 0.6f, 0.3f, 1.f};
const Color kGold{1.f, 0.82f, 0.25f, 1.f};
// Used as an anchor, this is the middle of the parent's top edge, so y offsets run negative down
// the screen. kMid as the pivot makes a position mean the widget's centre.
const Vector2 kTop{0.5f, 1.f};
const Vector2 kMid{0.5f, 0.5f};

// The menu's buttons: the shared button with its action, labels smaller on the small ones.
eng::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                        Vector2 pos, Vector2 size, Color color, std::function<void()> onClick) {
    return eng::ui::ActionButton(parent, name, label, anchor, pos, size, std::move(onClick), color,
                                 size.y >= 50.f ? 26 : 22);
}

eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 pos,
                 Vector2 size, int fontSize = 22, Color color = Color::White()) {
    // The position counts from the parent's top centre, whatever the parent is. Inside a box 60
    // high, y = -30 is therefore the middle.
    return widgets::PlainText(parent, name, text, kTop, kMid, pos, size, fontSize, color,
                              eng::TextAnchor::MiddleCenter);
}

// A screen: the 1280 x 720 layout box, centred in the window.
GameObject& Screen(GameObject& canvas, const std::string& name) {
    // Widgets inside measure from this box and not from the window's edge. A Screen placed within
    // another covers the same area, so the nested tournament screens use the same coordinates as
    // the main one.
    GameObject& o = canvas.Child(name);
    Place(o, kMid, kMid, {0.f, 0.f}, {1280.f, 720.f});
    return o;
}

// A column of a screen: its widgets are placed from the column's top centre, which sits `x` from
// the screen's top centre (side by side when wide, one page at a time on a phone held upright).
GameObject& Column(GameObject& screen, const std::string& name, float x) {
    GameObject& o = screen.Child(name);
    Place(o, kTop, kTop, {x, 0.f}, {400.f, 720.f});
    return o;
}

// A "<" and a ">" button either side of `x`, `halfGap` apart, calling `op` with the direction.
void Arrows(GameObject& parent, const std::string& name, float x, float y, float halfGap, Ref<MenuManager> m,
            void (MenuManager::*op)(const std::string&)) {
    // The lambda keeps only the pointer to the direction string. That holds after the loop ends
    // because both are string literals, which live as long as the program; a temporary string
    // would not.
    for (const char* dir : {"left", "right"}) {
        // The flag picks the name suffix, the sign and the side: "p1League" yields "p1LeagueLeft"
        // at x - halfGap and "p1LeagueRight" at x + halfGap.
        const bool left = dir[0] == 'l';
        MakeButton(parent, name + (left ? "Left" : "Right"), left ? "<" : ">", kTop,
                   {x + (left ? -halfGap : halfGap), y}, {44.f, 44.f}, kArrow, [m, op, dir] {
                       // The click comes long after this function has returned, so the Ref is
                       // tested at that moment and an empty one makes the click do nothing.
                       if (!m) return;
                       ((*m).*op)(dir);
                   });
    }
}

// League emblems: a coloured badge with the league's short name.
eng::Prefab Emblem(int league) {
    // Both tables are static because the prefab's lambda reads them when it is instantiated, after
    // this function has returned; only the index is captured. The index is not checked and must be
    // 0 to 5.
    static const char* names[6] = {"WORLD", "LIGA", "PREMIER", "BUNDES", "SERIE A", "LIGUE 1"};
    static const Color colors[6] = {{0.1f, 0.35f, 0.7f},  {0.8f, 0.2f, 0.1f},  {0.35f, 0.1f, 0.45f},
                                    {0.75f, 0.05f, 0.1f}, {0.05f, 0.3f, 0.6f}, {0.1f, 0.15f, 0.3f}};
    return eng::Prefab{std::string("Emblem_") + names[league], [league](GameObject& root) {
                           // Placed at the very top of its parent with no offset, so whoever
                           // instantiates an emblem has to move it, as the placeholders below do
                           // with Pos.
                           Place(root, kTop, kMid, {0.f, 0.f}, {150.f, 40.f});
                           auto& img = root.Add<eng::Image>();
                           img.color = colors[league];
                           img.raycastTarget = false;
                           GameObject& t = root.Child("Name");
                           t.Add<eng::RectTransform>().Stretch();
                           auto& text = t.Add<eng::Text>();
                           text.text = names[league];
                           text.fontSize = 20;
                           text.color = kGold;
                           text.raycastTarget = false;
                       }};
}

eng::Slider& Bar(GameObject& parent, const std::string& name, const std::string& label, float x, float y) {
    Label(parent, name + "Label", label, {x - 95.f, y}, {60.f, 24.f}, 18);
    GameObject& o = parent.Child(name);
    Place(o, kTop, kMid, {x + 25.f, y}, {160.f, 18.f});
    auto& s = o.Add<eng::Slider>();
    s.maxValue = 100.f;
    s.interactable = false; // a team's rating, shown, not chosen
    return s;
}

// A preview object out of the camera's view carries the look (material slot); the screen shows
// it on a swatch.
GameObject& Preview(eng::Scene& scene, GameObject& parent, const std::string& name, int slot, Vector2 pos,
                    Vector2 size) {
    GameObject& model = scene.Spawn(name).At({0.f, -500.f, 0.f});
    // Two slots are made because the callers write by index: outfits go to materials[1], grass to
    // materials[0]. With fewer slots those writes would run past the end.
    model.Add<eng::MeshRenderer>(eng::PrimitiveType::Box).materials.assign(2, eng::Material{});
    GameObject& sw = parent.Child(name + "Swatch");
    Place(sw, kTop, kMid, pos, size);
    sw.Add<eng::Image>().raycastTarget = false;
    auto& swatch = sw.Add<soccer_frontend::PreviewSwatch>();
    // The swatch is tied to the model's renderer and a slot, and the model is what gets returned.
    // Callers therefore change the look on the model and leave the swatch on the screen alone.
    swatch.source = model.GetComponent<eng::MeshRenderer>();
    swatch.slot = slot;
    return model;
}

// Carries one column's widgets from SideColumn to BuildSoccerMenu, which copies them into the p1
// or p2 fields of the manager. The pointers own nothing; the widgets belong to the scene.
struct Side {
    eng::Slider *att, *mid, *def;
    eng::Image* flag;
    eng::Text *name, *plan;
};

// One side's column: league, team, bars, formation and outfit.
Side SideColumn(GameObject& column, const std::string& p, Ref<MenuManager> m,
                void (MenuManager::*league)(const std::string&),
                void (MenuManager::*team)(const std::string&), void (MenuManager::*plan)(const std::string&),
                void (MenuManager::*outfit)(const std::string&), const std::string& title) {
    Side s{};
    const float x = 0.f;
    GameObject& screen = column;
    widgets::PlainImage(screen, p + "Panel", kTop, {0.5f, 1.f}, {x, -70.f}, {380.f, 520.f}, kPanel);
    Label(screen, p + "Title", title, {x, -92.f}, {300.f, 30.f}, 24, kGold);
    Arrows(screen, p + "League", x, -140.f, 130.f, m, league);
    Arrows(screen, p + "Flag", x, -210.f, 130.f, m, team);
    GameObject& flag = screen.Child(p + "FlagImg");
    Place(flag, kTop, kMid, {x, -210.f}, {108.f, 72.f});
    s.flag = &flag.Add<eng::Image>();
    s.flag->raycastTarget = false;
    s.name = &Label(screen, p + "FlagNameTxt", "", {x, -268.f}, {340.f, 30.f}, 24);
    s.att = &Bar(screen, p + "ATTACKERSSlider", "ATT", x, -310.f);
    s.mid = &Bar(screen, p + "MidfieldersSlider", "MID", x, -340.f);
    s.def = &Bar(screen, p + "DEFFENCERSSlider", "DEF", x, -370.f);
    if (plan) {
        Arrows(screen, p + "Plan", x, -420.f, 130.f, m, plan);
        s.plan = &Label(screen, p + "PlanTxt", "4-2-3-1", {x, -420.f}, {200.f, 30.f}, 24);
    }
    Arrows(screen, p + "Outfit", x, -480.f, 130.f, m, outfit);
    Label(screen, p + "OutfitLabel", "OUTFIT", {x - 60.f, -480.f}, {100.f, 24.f}, 18);
    return s;
}

} // namespace

void BuildSoccerMenu(eng::Scene& scene) {
    GameObject& camera = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 1.f, -10.f});
    camera.Add<eng::Camera>().backgroundColor = kBackdrop;

    GameObject& canvas = scene.Spawn("SoccerMenuCanvas");
    canvas.Add<eng::RectTransform>();
    auto& canvasComponent = canvas.Add<eng::Canvas>();

    GameObject& root = scene.Spawn("SoccerMenu");
    MenuManager& m = root.Add<MenuManager>();
    auto& screens = root.Add<soccer_frontend::SoccerMenuScreens>();
    screens.menu = &m;
    screens.canvas = canvasComponent;
    Ref<MenuManager> mr(m);
    Ref<soccer_frontend::SoccerMenuScreens> sr(screens);
    m.worldTeams = soccer_frontend::LeagueTeams(0);
    m.laLigaTeams = soccer_frontend::LeagueTeams(1);
    m.PremierLeagueTeams = soccer_frontend::LeagueTeams(2);
    m.bundesLigaP1Teams = soccer_frontend::LeagueTeams(3);
    m.serieALeague = soccer_frontend::LeagueTeams(4);
    m.Ligue1 = soccer_frontend::LeagueTeams(5);
    for (int i = 0; i < 6; ++i)
        m.availableLeagues.push_back(Emblem(i));
    // The stored defaults (teams 64 and 23 of the world teams) are what the screens show first.
    m.P1CurrentFlag = 64;
    m.P2CurrentFlag = 23;
    m.p1Skins = presentation::MatchOutfits();
    m.StadiumGrassSkins = presentation::MatchGrassLooks();

    // ---- main screen ----
    GameObject& main = Screen(canvas, "MainScreen");
    screens.mainScreen = &main;
    Label(main, "Title", "11-A-SIDE MATCH", {0.f, -36.f}, {600.f, 44.f}, 34, kGold);
    MakeButton(main, "BackButton", "Back", {0.f, 1.f}, {80.f, -36.f}, {120.f, 48.f}, kArrow, [sr] {
        if (sr) sr->Back();
    });
    const float left = -420.f, right = 420.f;
    GameObject& p1Column = Column(main, "p1Column", left);
    GameObject& middle = Column(main, "MiddleColumn", 0.f);
    GameObject& p2Column = Column(main, "p2Column", right);
    // Each side's league emblem lives in its column.
    GameObject& leagues = p1Column.Child("LeaguePanel");
    leagues.Add<eng::RectTransform>().Stretch();
    m.LeaguePanel = &leagues;
    GameObject& leaguesP2 = p2Column.Child("LeaguePanelP2");
    leaguesP2.Add<eng::RectTransform>().Stretch();
    m.LeaguePanelP2 = &leaguesP2;
    auto position = [&](GameObject& panel, const std::string& name, float x, float y) {
        GameObject& o = panel.Child(name);
        Place(o, kTop, kMid, {x, y}, {150.f, 40.f});
        return &o;
    };
    m.UILeaguePositionP1 = position(leagues, "UILeaguePositionP1", 0.f, -140.f);
    m.UILeaguePositionP2 = position(leaguesP2, "UILeaguePositionP2", 0.f, -140.f);
    Side p1 = SideColumn(p1Column, "p1", mr, &MenuManager::changeLeagueP1, &MenuManager::changeFlagP1,
                         &MenuManager::changePlanP1, &MenuManager::changeOutfitP1, "YOUR TEAM");
    Side p2 = SideColumn(p2Column, "p2", mr, &MenuManager::changeLeagueP2, &MenuManager::changeFlagP2,
                         &MenuManager::changePlanP2, &MenuManager::changeOutfitP2, "OPPONENT");
    m.p1ATTACKERSSlider = p1.att;
    m.p1MidfieldersSlider = p1.mid;
    m.p1DEFFENCERSSlider = p1.def;
    m.p2ATTACKERSSlider = p2.att;
    m.p2MidfieldersSlider = p2.mid;
    m.p2DEFFENCERSSlider = p2.def;
    m.p1FlagImg = p1.flag;
    m.p2FlagImg = p2.flag;
    m.p1FlagNameTxt = p1.name;
    m.p2FlagNameTxt = p2.name;
    m.p1PlanTxt = p1.plan;
    m.p2PlanTxt = p2.plan;
    // The placeholders show the world teams' emblem until the first league change.
    for (auto [name, panel] :
         {std::pair{"P1LeaguePlaceholder", &leagues}, std::pair{"P2LeaguePlaceholder", &leaguesP2}}) {
        GameObject& ph = scene.Instantiate(Emblem(0));
        ph.name = name;
        ph.Parent(*panel);
        ph.GetComponent<eng::RectTransform>()->Pos({0.f, -140.f});
        m.playersLeagues.emplace_back(ph);
    }
    m.playerTeam =
        &Preview(scene, p1Column, "playerTeam", MenuManager::kSkinSlot, {50.f, -480.f}, {90.f, 36.f});
    m.playerOpponent =
        &Preview(scene, p2Column, "playerOpponent", MenuManager::kSkinSlot, {50.f, -480.f}, {90.f, 36.f});
    m.playerTeam->GetComponent<eng::MeshRenderer>()->materials[1] = m.p1Skins.at(0);
    m.playerOpponent->GetComponent<eng::MeshRenderer>()->materials[1] = m.p1Skins.at(3);

    // The middle column: stadium, grass, length.
    widgets::PlainImage(middle, "MiddlePanel", kTop, {0.5f, 1.f}, {0.f, -70.f}, {400.f, 520.f}, kPanel);
    Label(middle, "StadiumLabel", "STADIUM", {0.f, -100.f}, {300.f, 28.f}, 22, kGold);
    Arrows(middle, "Stadium", 0.f, -150.f, 150.f, mr, &MenuManager::changeStadium);
    const char* stadiums[presentation::kMatchStadiums] = {"CLASSIC GROUND", "ARENA"};
    const Color stadiumColors[presentation::kMatchStadiums] = {{0.55f, 0.1f, 0.1f, 1.f},
                                                               {0.2f, 0.25f, 0.35f, 1.f}};
    for (int i = 0; i < presentation::kMatchStadiums; ++i) {
        eng::Image& court = widgets::PlainImage(middle, "Court" + std::to_string(i), kTop, kMid,
                                                {0.f, -150.f}, {220.f, 60.f}, stadiumColors[i]);
        Label(court.gameObject(), "Name", stadiums[i], {0.f, -30.f}, {220.f, 60.f}, 20);
        court.gameObject().SetActive(i == 0);
        m.Courts.emplace_back(court.gameObject());
    }
    Label(middle, "GrassLabel", "GRASS", {0.f, -215.f}, {300.f, 28.f}, 22, kGold);
    Arrows(middle, "Grass", 0.f, -260.f, 150.f, mr, &MenuManager::changeStadiumGrass);
    m.stadiumGrass =
        &Preview(scene, middle, "stadiumGrass", MenuManager::kGrassSlot, {0.f, -260.f}, {220.f, 60.f});
    m.stadiumGrass->GetComponent<eng::MeshRenderer>()->materials[0] = m.StadiumGrassSkins.at(0);
    Label(middle, "TimeLabel", "MATCH LENGTH", {0.f, -325.f}, {300.f, 28.f}, 22, kGold);
    Arrows(middle, "Time", 0.f, -365.f, 150.f, mr, &MenuManager::changeTime);
    m.TimeTxt = &Label(middle, "TimeTxt", "05 Min", {0.f, -365.f}, {200.f, 30.f}, 26);

    // How strong the computer side plays, stored as it changes.
    auto& strength = middle.Add<soccer_frontend::StrengthChoice>();
    strength.label = &Label(middle, "StrengthTxt", "", {0.f, -412.f}, {220.f, 30.f}, 22);
    const Ref<soccer_frontend::StrengthChoice> choice(strength);
    for (const int dir : {-1, 1})
        MakeButton(middle, dir < 0 ? "StrengthLeft" : "StrengthRight", dir < 0 ? "<" : ">", kTop,
                   {dir * 150.f, -412.f}, {44.f, 40.f}, kArrow, [choice, dir] {
                       if (choice) choice->Step(dir);
                   });

    MakeButton(middle, "PlayButton", "Play", kTop, {0.f, -472.f}, {300.f, 56.f}, kGo, [sr] {
        if (sr) sr->Play();
    });
    MakeButton(middle, "TrainingButton", "Training", kTop, {-80.f, -545.f}, {150.f, 50.f}, kButton, [sr] {
        if (sr) sr->Training();
    });
    MakeButton(middle, "EUFAButton", "EUFA League", kTop, {85.f, -545.f}, {170.f, 50.f}, kButton, [sr] {
        if (sr) sr->OpenTournament();
    });

    // Upright, one column at a time: the tabs (hidden when wide).
    auto& pages = main.Add<soccer_frontend::MenuPages>();
    GameObject& tabs = main.Child("MenuTabs");
    Place(tabs, kTop, kTop, {0.f, -75.f}, {400.f, 66.f});
    const Ref<soccer_frontend::MenuPages> pagesRef(pages);
    const std::pair<const char*, const char*> tabNames[3] = {
        {"YourTeamTab", "YOUR TEAM"}, {"MatchTab", "MATCH"}, {"OpponentTab", "OPPONENT"}};
    for (int i = 0; i < 3; ++i) {
        eng::Button& tab = eng::ui::ActionButton(
            tabs, tabNames[i].first, tabNames[i].second, {0.5f, 0.5f},
            {-133.f + 133.f * static_cast<float>(i), 0.f}, {128.f, 66.f},
            [pagesRef, i] {
                if (pagesRef) pagesRef->Show(i);
            },
            kArrow, 20);
        pages.tabs.emplace_back(tab.GetComponent<eng::Image>());
    }
    pages.tabRow = &tabs;
    pages.columns = {Ref<GameObject>(p1Column), Ref<GameObject>(middle), Ref<GameObject>(p2Column)};
    tabs.SetActive(false);

    // ---- the tournament ----
    GameObject& eufa = Screen(canvas, "EUFAScreens");
    screens.eufaScreens = &eufa;
    widgets::PlainImage(eufa, "EUFABackdrop", {0.5f, 0.5f}, kMid, {0.f, 0.f}, {4000.f, 4000.f},
                        Color(0.02f, 0.05f, 0.14f, 1.f));
    Label(eufa, "EUFATitle", "EUFA LEAGUE", {0.f, -36.f}, {600.f, 44.f}, 34, kGold);
    MakeButton(eufa, "EUFABackButton", "Back", {0.f, 1.f}, {80.f, -36.f}, {120.f, 48.f}, kArrow, [sr] {
        if (sr) sr->CloseTournament();
    });

    // First screen: the tournament team.
    GameObject& first = Screen(eufa, "EUFA1stScreen");
    m.EUFA1stScreen = &first;
    Label(first, "ChooseText", "CHOOSE YOUR CLUB", {0.f, -92.f}, {400.f, 30.f}, 24, kGold);
    GameObject& eufaLeagues = first.Child("LeaguePanelEUFA");
    eufaLeagues.Add<eng::RectTransform>().Stretch();
    m.LeaguePanelEUFA = &eufaLeagues;
    m.UILeaguePositionP1EUFA = position(eufaLeagues, "UILeaguePositionP1EUFA", 0.f, -140.f);
    {
        GameObject& ph = scene.Instantiate(Emblem(1));
        ph.name = "EUFALeaguePlaceholder";
        ph.Parent(eufaLeagues);
        ph.GetComponent<eng::RectTransform>()->Pos({0.f, -140.f});
        m.playersLeagues.emplace_back(ph);
    }
    Arrows(first, "EUFALeague", 0.f, -140.f, 130.f, mr, &MenuManager::changeLeagueP1EUFA);
    Arrows(first, "EUFAFlag", 0.f, -210.f, 130.f, mr, &MenuManager::changeFlagP1EUFA);
    GameObject& eflag = first.Child("p1FlagImgEUFA");
    Place(eflag, kTop, kMid, {0.f, -210.f}, {108.f, 72.f});
    m.p1FlagImgEUFA = &eflag.Add<eng::Image>();
    m.p1FlagNameEUFATxt = &Label(first, "p1FlagNameEUFATxt", "", {0.f, -268.f}, {340.f, 30.f}, 24);
    m.p1ATTACKERSSliderEUFA = &Bar(first, "p1ATTACKERSSliderEUFA", "ATT", 0.f, -310.f);
    m.p1MidfieldersSliderEUFA = &Bar(first, "p1MidfieldersSliderEUFA", "MID", 0.f, -340.f);
    m.p1DEFFENCERSSliderEUFA = &Bar(first, "p1DEFFENCERSSliderEUFA", "DEF", 0.f, -370.f);
    Arrows(first, "EUFAPlan", 0.f, -420.f, 130.f, mr, &MenuManager::changePlanP1);
    m.p1PlanTxtEUFA = &Label(first, "p1PlanTxtEUFA", "4-2-3-1", {0.f, -420.f}, {200.f, 30.f}, 24);
    Arrows(first, "EUFAOutfit", 0.f, -480.f, 130.f, mr, &MenuManager::changeOutfitP1);
    m.playerTeamEUFA =
        &Preview(scene, first, "playerTeamEUFA", MenuManager::kSkinSlot, {0.f, -480.f}, {90.f, 36.f});
    m.playerTeamEUFA->GetComponent<eng::MeshRenderer>()->materials[1] = m.p1Skins.at(0);
    MakeButton(first, "StartEufaTournamentButton", "Start the tournament", kTop, {0.f, -560.f}, {360.f, 60.f},
               kGo, [sr] {
                   if (sr) sr->StartTournament();
               });

    // Second screen: the chart. The group (the player's club and the three group opponents), then
    // the two knock-out phases, each behind a cover until the player's wins open it.
    GameObject& chart = Screen(eufa, "EUFA2ndScreen");
    m.EUFA2ndScreen = &chart;
    chart.SetActive(false);
    auto flagBox = [&](GameObject& parent, const std::string& name, Vector2 pos, const std::string& picture) {
        GameObject& o = parent.Child(name);
        Place(o, kTop, kMid, pos, {72.f, 48.f});
        auto& img = o.Add<eng::Image>();
        img.sprite = picture;
        img.raycastTarget = false;
        if (!picture.empty()) soccer_frontend::EnsureTeamPicture(picture);
        return &img;
    };
    widgets::PlainImage(chart, "GroupPanel", kTop, {0.5f, 1.f}, {-380.f, -80.f}, {300.f, 420.f}, kPanel);
    Label(chart, "GroupLabel", "GROUP A", {-380.f, -105.f}, {260.f, 30.f}, 24, kGold);
    m.p1FlagImg_AGroup = flagBox(chart, "p1FlagImg_AGroup", {-380.f, -170.f}, "");
    // The group's opponents are the first three of the opponent table (by match number).
    const std::pair<int, int> opponents[3] = {{4, 10}, {2, 8}, {3, 1}};
    for (int i = 0; i < 3; ++i) {
        const auto& table = soccer_frontend::LeagueTeams(opponents[i].first);
        const auto idx = static_cast<std::size_t>(opponents[i].second);
        const std::string picture = idx < table.size() ? table[idx] : std::string();
        const float x = -470.f + 90.f * static_cast<float>(i);
        flagBox(chart, "GroupOpponent" + std::to_string(i), {x, -240.f}, picture);
        Label(chart, "GroupOpponentName" + std::to_string(i),
              soccer_frontend::TeamDisplayName(picture, opponents[i].first), {x, -280.f}, {90.f, 24.f}, 13);
    }
    auto phase = [&](const std::string& name, const std::string& title, float x, Ref<eng::Image>& resultFlag,
                     Ref<GameObject>& cover, Ref<GameObject>& result) {
        widgets::PlainImage(chart, name + "Panel", kTop, {0.5f, 1.f}, {x, -80.f}, {300.f, 420.f}, kPanel);
        Label(chart, name + "Label", title, {x, -105.f}, {260.f, 30.f}, 24, kGold);
        eng::Image& res = widgets::PlainImage(chart, name + "Result", kTop, {0.5f, 1.f}, {x, -140.f},
                                              {260.f, 340.f}, Color(0.1f, 0.5f, 0.25f, 0.6f));
        Label(res.gameObject(), "Text", "QUALIFIED", {0.f, -60.f}, {240.f, 30.f}, 24);
        resultFlag = flagBox(res.gameObject(), name + "Flag", {0.f, -130.f}, "");
        res.gameObject().SetActive(false);
        result = &res.gameObject();
        eng::Image& cov = widgets::PlainImage(chart, name + "Cover", kTop, {0.5f, 1.f}, {x, -140.f},
                                              {260.f, 340.f}, Color(0.15f, 0.15f, 0.2f, 1.f));
        Label(cov.gameObject(), "Text", "LOCKED", {0.f, -170.f}, {240.f, 30.f}, 26,
              Color(0.6f, 0.6f, 0.7f, 1.f));
        cover = &cov.gameObject();
    };
    phase("EUFAPhase1", "QUARTER FINAL", 0.f, m.p1FlagImgPre_Result1, m.EUFAPhase1Cover, m.EUFAPhase1Result);
    phase("EUFAPhase2", "FINAL", 380.f, m.p1FlagImgPre_Result2, m.EUFAPhase2Cover, m.EUFAPhase2Result);
    // The final's result box also carries the champion's place.
    if (GameObject* finalResult = m.EUFAPhase2Result.Get()) {
        Label(*finalResult, "ChampionText", "CHAMPION", {0.f, -200.f}, {240.f, 30.f}, 24, kGold);
        m.p1FlagImgPre_Result3 = flagBox(*finalResult, "p1FlagImgPre_Result3", {0.f, -260.f}, "");
    }
    // The results of the club's matches and the group's table from them.
    m.EUFAResultsTxt = &widgets::PlainText(chart, "EUFAResultsTxt", "", kTop, kMid, {-380.f, -570.f},
                                           {420.f, 120.f}, 16, Color::White(), eng::TextAnchor::UpperLeft);
    m.EUFATableTxt = &widgets::PlainText(chart, "EUFATableTxt", "", kTop, kMid, {-380.f, -400.f},
                                         {280.f, 180.f}, 16, Color::White(), eng::TextAnchor::UpperLeft);
    MakeButton(chart, "StartEUFAMatchButton", "Play next match", kTop, {40.f, -580.f}, {300.f, 60.f}, kGo,
               [sr] {
                   if (sr) sr->NextTournamentMatch();
               });
    MakeButton(chart, "RestartEUFAButton", "Restart", kTop, {330.f, -580.f}, {180.f, 50.f}, kArrow, [sr] {
        if (sr) sr->AskRestartTournament();
    });
    GameObject& ask = eng::ui::MakePanel(eufa, "RestartQuestion", kMid, {0.f, 0.f}, {620.f, 260.f},
                                         Color(0.08f, 0.1f, 0.2f, 0.97f));
    Label(ask, "RestartQuestionText", "Restart the tournament? Its results are lost.", {0.f, -60.f},
          {580.f, 60.f}, 26);
    MakeButton(ask, "RestartYesButton", "Restart", kTop, {-130.f, -180.f}, {200.f, 56.f}, kArrow, [sr] {
        if (sr) sr->RestartTournament(true);
    });
    MakeButton(ask, "RestartNoButton", "Keep playing", kTop, {130.f, -180.f}, {220.f, 56.f}, kGo, [sr] {
        if (sr) sr->RestartTournament(false);
    });
    ask.SetActive(false);
    screens.restartQuestion = &ask;
    eufa.SetActive(false);

    AddSoccerMenuUprightLayout(scene);

    if (eng::Engine::Current().settings().autoplay &&
        !scene.Find(soccer_frontend::MatchManager::kMatchPlayedMarker))
        scene.Spawn("Autoplayer").Add<soccer_frontend::SoccerMenuAutoplayer>();
}

} // namespace scenes
