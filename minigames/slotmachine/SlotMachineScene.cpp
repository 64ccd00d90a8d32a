// "SlotMachine": a three-reel slot machine staking the profile's money. The reels in the middle
// left with the pay line across them, the pay table on the right, Spin, stake and cash-out buttons
// below the reels.
#include <string>
#include <utility>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/WidgetBuild.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"
#include "minigames/slotmachine/SlotMachineAutoplayer.h"
#include "minigames/slotmachine/SlotMachineBoard.h"

namespace minigames::slotmachine {

using namespace eng;
using namespace minigames;
using slotmachine::SlotMachineBoard;

void BuildSlotMachine(Scene& scene) {
    MiniGame& game = BuildFrame(scene, {.mode = "SlotMachine",
                                        .goal = "Line up three alike on the middle line",
                                        .uprightWidth = 600.f,
                                        .background = Color(0.2f, 0.05f, 0.1f, 1.f)});
    GameObject& canvas = GameCanvas(scene);
    auto& board = scene.Spawn("SlotMachineBoard").Add<SlotMachineBoard>();
    board.game = &game;

    const Vector2 centre{0.5f, 0.5f};
    const float tile = 130.f, gap = 14.f;
    GameObject& cabinet = canvas.Child("Cabinet");
    game.PlaceUpright(
        widgets::Place(cabinet, centre, centre, {-200.f, 20.f}, {3 * tile + 4 * gap, 3 * tile + 4 * gap}),
        centre, {0.f, 265.f});
    auto& cabinetImage = cabinet.Add<Image>();
    cabinetImage.color = Color(0.55f, 0.42f, 0.12f, 1.f);
    cabinetImage.raycastTarget = false;
    board.symbolSize = tile;
    board.symbolPitch = tile + gap;
    const float windowHeight = 3 * tile + 2 * gap;
    for (int r = 0; r < slotmachine::kReels; ++r) {
        // One white reel per column; its pictures slide through it, and the rows off the line are shaded.
        Image& reel = widgets::Block(cabinet, "Reel" + std::to_string(r),
                                     {gap + tile * 0.5f + r * (tile + gap), gap + windowHeight * 0.5f},
                                     {tile, windowHeight}, Color(0.98f, 0.96f, 0.9f, 1.f));
        reel.raycastTarget = false;
        for (int k = 0; k < SlotMachineBoard::kSymbolsPerReel; ++k) {
            Image& symbol = ui::PlainImage(reel.gameObject(), "Symbol" + std::to_string(k), centre, centre,
                                           {0.f, 0.f}, {tile, tile}, Color::White());
            symbol.raycastTarget = false;
            board.symbols[r][k] = &symbol;
        }
        for (float y : {tile * 0.5f, windowHeight - tile * 0.5f}) {
            Image& shade = widgets::Block(reel.gameObject(), "Shade", {tile * 0.5f, y}, {tile, tile},
                                          Color(0.f, 0.f, 0.f, 0.16f));
            shade.raycastTarget = false;
            board.offLineShades.push_back(&shade);
        }
    }
    // The pay line's marks on both sides of the middle row.
    const float lineY = gap + tile * 1.5f + gap, cabinetWidth = 3 * tile + 4 * gap;
    for (float x : {-10.f, cabinetWidth + 10.f})
        widgets::Block(cabinet, "PayLineMark", {x, lineY}, {34.f, 10.f}, Color(1.f, 0.2f, 0.2f, 1.f));
    // A gold frame around the three pictures of a paying line.
    Image& band = widgets::Block(cabinet, "WinLine", {cabinetWidth * 0.5f, lineY},
                                 {cabinetWidth - gap, tile + gap}, Color::Clear());
    band.raycastTarget = false;
    const float bandWidth = cabinetWidth - gap, bandHeight = tile + gap, rim = 7.f;
    for (auto [at, size] :
         {std::pair{Vector2{bandWidth * 0.5f, rim * 0.5f}, Vector2{bandWidth, rim}},
          std::pair{Vector2{bandWidth * 0.5f, bandHeight - rim * 0.5f}, Vector2{bandWidth, rim}},
          std::pair{Vector2{rim * 0.5f, bandHeight * 0.5f}, Vector2{rim, bandHeight}},
          std::pair{Vector2{bandWidth - rim * 0.5f, bandHeight * 0.5f}, Vector2{rim, bandHeight}}}) {
        Image& bar = widgets::Block(band.gameObject(), "WinLineRim", at, size, Color(1.f, 0.8f, 0.1f, 1.f));
        bar.raycastTarget = false;
        board.rimOfWinLine.push_back(&bar);
    }
    board.winLine = &band;
    band.gameObject().SetActive(false);

    const Vector2 below{-200.f, -250.f};
    board.spinButton = &widgets::MakeButton(canvas, "SpinButton", "SPIN", centre, centre, below,
                                            {200.f, 70.f}, Color(0.8f, 0.2f, 0.15f, 1.f));
    board.stakeButton = &widgets::MakeButton(canvas, "StakeButton", "", centre, centre,
                                             below + Vector2(-230.f, 0.f), {200.f, 60.f});
    board.stakeLabel = board.stakeButton->gameObject().GetComponentInChildren<Text>();
    board.cashOutButton =
        &widgets::MakeButton(canvas, "CashOutButton", "Cash out", centre, centre, below + Vector2(230.f, 0.f),
                             {200.f, 60.f}, widgets::kButtonDim);
    board.moneyText = &widgets::Label(canvas, "MoneyText", "", centre, centre, {330.f, -250.f}, {400.f, 40.f},
                                      30, Color(1.f, 0.82f, 0.25f, 1.f));

    // The pay table, as the rules pay.
    GameObject& table = canvas.Child("PayTable");
    const auto& lines = slotmachine::PayTable();
    const float lineHeight = 40.f, width = 380.f;
    const float height = lineHeight * (lines.size() + 1) + 20.f;
    // Upright: the reels at the top, the buttons and the money under them, the pay table below.
    game.PlaceUpright(widgets::Place(table, centre, centre, {330.f, 20.f}, {width, height}), centre,
                      {0.f, -110.f - height * 0.5f});
    game.PlaceUpright(*board.spinButton->GetComponent<RectTransform>(), centre, {0.f, -60.f});
    game.PlaceUpright(*board.stakeButton->GetComponent<RectTransform>(), centre, {-200.f, -60.f},
                      {180.f, 60.f});
    game.PlaceUpright(*board.cashOutButton->GetComponent<RectTransform>(), centre, {200.f, -60.f},
                      {180.f, 60.f});
    game.PlaceUpright(*board.moneyText->GetComponent<RectTransform>(), centre, {0.f, 5.f});
    auto& tableImage = table.Add<Image>();
    tableImage.color = Color(0.f, 0.f, 0.f, 0.35f);
    tableImage.raycastTarget = false;
    const Vector2 topLeft{0.f, 1.f}, topRight{1.f, 1.f};
    widgets::Label(table, "PayTableTitle", "Pays (times the stake)", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -10.f},
                   {width, lineHeight}, 24, Color(1.f, 0.82f, 0.25f, 1.f));
    for (size_t i = 0; i < lines.size(); ++i) {
        float y = -10.f - lineHeight * (i + 1);
        widgets::Label(table, "PayLine" + std::to_string(i), lines[i].what, topLeft, topLeft, {16.f, y},
                       {280.f, lineHeight}, 22, Color::White(), TextAnchor::MiddleLeft);
        widgets::Label(table, "Pays" + std::to_string(i), "x" + std::to_string(lines[i].multiplier), topRight,
                       topRight, {-16.f, y}, {90.f, lineHeight}, 22, Color::White(), TextAnchor::MiddleRight);
    }

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<slotmachine::SlotMachineAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::slotmachine
