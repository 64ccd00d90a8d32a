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
    for (const char* screen : {"MainScreen", "EUFAScreens", "EUFA1stScreen"})
        move(screen, {kMid, {0.f, 0.f}, kSoccerMenuUprightReference, kMid});
    // The chart keeps its wide layout, scaled to the width under the title.
    move("EUFA2ndScreen", {kMid, {0.f, -30.f}, {1280.f, 720.f}, kMid, 0, 400.f / 1160.f});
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
    move("RestartQuestion", {kMid, {0.f, 0.f}, {390.f, 300.f}, kMid});
    move("RestartQuestionText", {kTop, {0.f, -75.f}, {360.f, 110.f}, kMid});
    move("RestartYesButton", {kTop, {-95.f, -225.f}, {180.f, 66.f}, kMid});
    move("RestartNoButton", {kTop, {95.f, -225.f}, {180.f, 66.f}, kMid});
}

} // namespace scenes
