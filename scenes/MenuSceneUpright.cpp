// The hub held upright: one column 540 reference pixels wide (a 540 px wide phone shows it one
// to one, a wider one larger), the modes first under the title, the profile below them (the
// achievements open in its place) and the links in one row above the banner. Every button is
// at least 90 reference pixels tall and every text at least 24, so a thumb finds them and an eye
// reads them; the layout fits a 9:16 screen (540 x 1040 reference) with the banner below it.
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "kits/UprightLayout.h"
#include "scenes/MenuScene.h"
#include "scenes/WidgetBuild.h"

namespace scenes {
namespace {

using eng::Vector2;
using Place = kits::UprightLayout::Place;

constexpr Vector2 kTopLeft{0.f, 1.f}, kTopCentre{0.5f, 1.f}, kCentre{0.5f, 0.5f};
constexpr float kColumn = 520.f; // the panels' width, 10 px in from each side

} // namespace

void AddMenuUprightLayout(eng::Scene& scene) {
    eng::GameObject* canvas = scene.Find("MenuCanvas");
    if (!canvas) return;
    auto& layout = canvas->Add<kits::UprightLayout>();
    layout.uprightReference = {540.f, 1040.f};
    for (const char* name : {"MenuCanvas", "CanvasSplash", "QuitCanvas"})
        if (eng::GameObject* o = scene.FindIncludingInactive(name))
            if (auto* c = o->GetComponent<eng::Canvas>()) layout.canvases.emplace_back(c);

    auto move = [&](const std::string& name, const Place& place) {
        eng::GameObject* o = scene.FindIncludingInactive(name);
        if (auto* r = o ? o->GetComponent<eng::RectTransform>() : nullptr) layout.Add(*r, place);
    };
    // A button keeps its label stretched over it; only the label's size changes.
    auto button = [&](const std::string& name, Vector2 anchor, Vector2 centre, Vector2 size, int font = 26) {
        move(name, {anchor, centre, size, kCentre});
        if (eng::GameObject* o = scene.FindIncludingInactive(name + "Text"))
            if (auto* t = o->GetComponent<eng::Text>()) layout.AddFont(*t, font);
    };

    // Title and settings share the top row.
    move("Title", {kTopLeft, {10.f, -10.f}, {340.f, 64.f}, kTopLeft, 44});
    move("Subtitle", {kTopLeft, {10.f, -76.f}, {340.f, 28.f}, kTopLeft, 24});
    button("SettingsButton", {1.f, 1.f}, {-90.f, -52.f}, {160.f, 90.f}, 28);
    move("LinkMessage", {kTopCentre, {0.f, -104.f}, {kColumn, 24.f}, kTopCentre, 24});

    // The modes: two columns of rows 90 tall.
    move("ModesPanel", {kTopCentre, {0.f, -108.f}, {kColumn, 440.f}, kTopCentre});
    move("ModesHeader", {kTopCentre, {0.f, -6.f}, {480.f, 36.f}, kTopCentre});
    if (eng::GameObject* modes = scene.Find("ModesPanel")) {
        int count = 0;
        for (eng::Transform* c : modes->transform().children())
            count += c->gameObject().GetComponent<eng::Button>() ? 1 : 0;
        int i = 0;
        for (eng::Transform* c : modes->transform().children()) {
            if (!c->gameObject().GetComponent<eng::Button>()) continue;
            const eng::ui::GridCell cell = eng::ui::GridCellOf(i++, count, 4, 500.f, 90.f, {10.f, 10.f});
            button(c->gameObject().name, kTopCentre, {cell.pos.x, -48.f + cell.pos.y}, cell.size, 26);
        }
    }

    // The profile (and the achievements over it): name, the three figures, the achievements.
    for (const char* panel : {"ProfilePanel", "AchievementsPanel"})
        move(panel, {kTopCentre, {0.f, -556.f}, {kColumn, 316.f}, kTopCentre});
    move("ProfileHeader", {kTopLeft, {14.f, -8.f}, {160.f, 36.f}, kTopLeft, 28});
    move("UserNameText", {kTopLeft, {180.f, -8.f}, {326.f, 36.f}, kTopLeft});
    move("UserNameLabel", {kTopLeft, {14.f, -50.f}, {70.f, 80.f}, kTopLeft});
    move("UserNameInputField", {kTopLeft, {90.f, -54.f}, {256.f, 72.f}, kTopLeft});
    button("SaveNameButton", kTopLeft, {435.f, -90.f}, {150.f, 90.f}, 28);
    const char* figures[3][2] = {
        {"PointsLabel", "PointsTxt"}, {"WinsLabel", "WinsTxt"}, {"MoneyLabel", "moneyTxt"}};
    for (int k = 0; k < 3; ++k) {
        const float x = 14.f + 172.f * static_cast<float>(k);
        move(figures[k][0], {kTopLeft, {x, -140.f}, {160.f, 30.f}, kTopLeft, 24});
        move(figures[k][1], {kTopLeft, {x, -172.f}, {150.f, 36.f}, kTopLeft});
    }
    button("AchievementsButton", kTopLeft, {260.f, -260.f}, {492.f, 90.f}, 28);
    button("CloseAchievementsButton", kTopLeft, {260.f, -260.f}, {492.f, 90.f}, 28);

    // The links in one row above the banner (64 tall upright).
    const Vector2 bottom{0.5f, 0.f};
    button("RateUsButton", bottom, {-202.f, 115.f}, {115.f, 90.f}, 24);
    button("MoreGamesButton", bottom, {-61.5f, 115.f}, {150.f, 90.f}, 24);
    button("AboutButton", bottom, {79.f, 115.f}, {115.f, 90.f}, 24);
    button("QuitButton", bottom, {202.f, 115.f}, {115.f, 90.f}, 24);

    // The about card and the quit question.
    move("SplashTitle", {kTopCentre, {0.f, -160.f}, {kColumn, 80.f}, kTopCentre, 52});
    move("SplashText", {kTopCentre, {0.f, -270.f}, {kColumn, 200.f}, kTopCentre, 24});
    button("SplashBackButton", bottom, {0.f, 180.f}, {300.f, 90.f}, 28);
    move("QuitCard", {kCentre, {0.f, 0.f}, {kColumn, 260.f}, kCentre});
    button("QuitYesButton", kCentre, {-125.f, -55.f}, {230.f, 90.f}, 28);
    button("QuitNoButton", kCentre, {125.f, -55.f}, {230.f, 90.f}, 28);
}

} // namespace scenes
