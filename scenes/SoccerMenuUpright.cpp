// The soccer menu held upright: the screens take a 400 x 770 reference (a 540 px wide phone
// shows them 1.35 times larger than built), the main screen shows one column at a time under
// three tabs (soccer_frontend::MenuPages), the "<" and ">" buttons grow to a thumb's size and the
// rows that would meet move apart; the tournament's team choice is one column already.
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "kits/UprightLayout.h"
#include "scenes/SoccerMenuScene.h"
#include "scenes/WidgetBuild.h"
#include "soccer_frontend/MenuPages.h"

namespace scenes {
namespace {

using eng::Vector2;
using Place = kits::UprightLayout::Place;

constexpr Vector2 kTop{0.5f, 1.f}, kMid{0.5f, 0.5f};
constexpr Vector2 kArrow{66.f, 66.f}; // 89 px at 540 wide

} // namespace

void AddSoccerMenuUprightLayout(eng::Scene& scene) {
    eng::GameObject* canvasObject = scene.Find("SoccerMenuCanvas");
    eng::GameObject* main = scene.Find("MainScreen");
    if (!canvasObject || !main) return;
    auto& layout = canvasObject->Add<kits::UprightLayout>();
    layout.uprightReference = kSoccerMenuUprightReference;
    layout.canvases.emplace_back(canvasObject->GetComponent<eng::Canvas>());

    auto rectOf = [&](const std::string& name) -> eng::RectTransform* {
        eng::GameObject* o = scene.FindIncludingInactive(name);
        return o ? o->GetComponent<eng::RectTransform>() : nullptr;
    };
    auto move = [&](const std::string& name, const Place& place) {
        if (auto* r = rectOf(name)) layout.Add(*r, place);
    };
    // Keeps the widget's anchor, pivot and x; a new height (y) and, where given, size.
    auto down = [&](const std::string& name, float y, Vector2 size = {0.f, 0.f}) {
        auto* r = rectOf(name);
        if (!r) return;
        layout.Add(*r,
                   {r->anchorMin, {r->anchoredPosition.x, y}, size.x > 0.f ? size : r->sizeDelta, r->pivot});
    };
    auto arrows = [&](const std::string& name, float y) {
        for (const char* side : {"Left", "Right"})
            down(name + side, y, kArrow);
    };

    // The screens fill the upright reference; the title beside Back.
    for (const char* screen : {"MainScreen", "EUFAScreens", "EUFA1stScreen", "EUFA2ndScreen"})
        move(screen, {kMid, {0.f, 0.f}, kSoccerMenuUprightReference, kMid});
    for (const char* title : {"Title", "EUFATitle"})
        move(title, {kTop, {50.f, -38.f}, {290.f, 50.f}, kMid, 30});
    for (const char* back : {"BackButton", "EUFABackButton"})
        move(back, {{0.f, 1.f}, {50.f, -38.f}, {84.f, 66.f}, kMid});

    // The main screen's columns, one at a time under the tabs.
    for (const char* column : {"p1Column", "MiddleColumn", "p2Column"})
        move(column, {kTop, {0.f, -80.f}, {400.f, 720.f}, kTop});
    for (const std::string p : {"p1", "p2"}) {
        arrows(p + "League", -140.f);
        arrows(p + "Flag", -210.f);
        arrows(p + "Plan", -420.f);
        arrows(p + "Outfit", -490.f);
        move(p + "OutfitLabel", {kTop, {-50.f, -490.f}, {80.f, 24.f}, kMid});
    }
    for (const char* swatch : {"playerTeamSwatch", "playerOpponentSwatch"})
        move(swatch, {kTop, {40.f, -490.f}, {80.f, 36.f}, kMid});
    arrows("Stadium", -150.f);
    arrows("Grass", -260.f);
    down("TimeLabel", -318.f);
    arrows("Time", -365.f);
    arrows("Strength", -440.f);
    down("StrengthTxt", -440.f);
    down("PlayButton", -515.f, {300.f, 66.f});
    down("TrainingButton", -592.f, {150.f, 66.f});
    down("EUFAButton", -592.f, {170.f, 66.f});
    down("MiddlePanel", -70.f, {390.f, 570.f});

    // The tournament's team choice.
    arrows("EUFALeague", -140.f);
    arrows("EUFAFlag", -210.f);
    arrows("EUFAPlan", -420.f);
    arrows("EUFAOutfit", -490.f);
    down("playerTeamEUFASwatch", -490.f);
    down("StartEufaTournamentButton", -580.f, {360.f, 66.f});
    // The chart: the group (its flags, the table, the results) over the two knock-out phases side
    // by side, and the buttons at the foot.
    const Vector2 kTopPivot{0.5f, 1.f};
    move("GroupPanel", {kTop, {0.f, -80.f}, {390.f, 250.f}, kTopPivot});
    move("GroupLabel", {kTop, {0.f, -100.f}, {260.f, 30.f}, kMid});
    move("p1FlagImg_AGroup", {kTop, {-150.f, -148.f}, {72.f, 48.f}, kMid});
    for (int i = 0; i < 3; ++i) {
        const float x = -50.f + 100.f * static_cast<float>(i);
        move("GroupOpponent" + std::to_string(i), {kTop, {x, -148.f}, {72.f, 48.f}, kMid});
        move("GroupOpponentName" + std::to_string(i), {kTop, {x, -196.f}, {96.f, 44.f}, kMid, 18});
    }
    move("EUFATableTxt", {kTop, {0.f, -272.f}, {370.f, 110.f}, kMid, 18});
    move("EUFAResultsTxt", {kTop, {0.f, -392.f}, {380.f, 110.f}, kMid, 18});
    auto child = [&](const std::string& parent, const char* name, const Place& place) {
        eng::GameObject* p = scene.FindIncludingInactive(parent);
        eng::Transform* t = p ? p->transform().Find(name) : nullptr;
        if (auto* r = t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr) layout.Add(*r, place);
    };
    for (int k = 0; k < 2; ++k) {
        const std::string phase = k == 0 ? "EUFAPhase1" : "EUFAPhase2";
        const float x = k == 0 ? -100.f : 100.f;
        move(phase + "Panel", {kTop, {x, -455.f}, {190.f, 210.f}, kTopPivot});
        move(phase + "Label", {kTop, {x, -472.f}, {180.f, 28.f}, kMid, 18});
        for (const char* box : {"Result", "Cover"})
            move(phase + box, {kTop, {x, -490.f}, {180.f, 170.f}, kTopPivot});
        child(phase + "Result", "Text", {kTop, {0.f, -22.f}, {170.f, 30.f}, kMid, 20});
        child(phase + "Result", (phase + "Flag").c_str(), {kTop, {0.f, -62.f}, {72.f, 48.f}, kMid});
        child(phase + "Cover", "Text", {kTop, {0.f, -85.f}, {170.f, 30.f}, kMid, 22});
    }
    child("EUFAPhase2Result", "ChampionText", {kTop, {0.f, -105.f}, {170.f, 24.f}, kMid, 18});
    child("EUFAPhase2Result", "p1FlagImgPre_Result3", {kTop, {0.f, -143.f}, {72.f, 48.f}, kMid});
    move("StartEUFAMatchButton", {kTop, {-60.f, -705.f}, {250.f, 66.f}, kMid});
    move("RestartEUFAButton", {kTop, {130.f, -705.f}, {120.f, 66.f}, kMid});

    move("RestartQuestion", {kMid, {0.f, 0.f}, {390.f, 300.f}, kMid});
    move("RestartQuestionText", {kTop, {0.f, -75.f}, {360.f, 110.f}, kMid});
    move("RestartYesButton", {kTop, {-95.f, -225.f}, {180.f, 66.f}, kMid});
    move("RestartNoButton", {kTop, {95.f, -225.f}, {180.f, 66.f}, kMid});
}

} // namespace scenes
