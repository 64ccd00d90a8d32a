// "UnblockMe": the sliding-block puzzle behind its free-play spot. A 6x6 tray in the middle of
// the screen with the exit on the right of the red block's row; level, moves and par beside it.
#include "engine_interface/core/Engine.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"
#include "minigames/unblockme/UnblockMeAutoplayer.h"
#include "minigames/unblockme/UnblockMeBoard.h"

namespace minigames::unblockme {

using namespace eng;
using namespace minigames;

void BuildUnblockMe(Scene& scene) {
    MiniGame& game = BuildFrame(
        scene, {.mode = "UnblockMe", .goal = "Slide the blocks and free the red one", .uprightWidth = 560.f});
    GameObject& canvas = GameCanvas(scene);
    const float cell = 80.f, side = cell * unblockme::kSize;

    GameObject& frame = canvas.Child("TrayFrame");
    widgets::Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -20.f}, {side + 24.f, side + 24.f});
    frame.Add<Image>().color = Color(0.35f, 0.22f, 0.12f, 1.f);
    frame.GetComponent<Image>()->raycastTarget = false;
    // The exit: a gap in the frame at the red block's row.
    widgets::Block(frame, "Exit",
                   {side + 18.f, 12.f + (unblockme::kSize - unblockme::kExitRow - 0.5f) * cell},
                   {14.f, cell - 6.f}, Color(0.95f, 0.85f, 0.3f, 1.f));

    GameObject& tray = canvas.Child("Tray");
    auto& trayRect = widgets::Place(tray, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -20.f}, {side, side});
    auto& trayImage = tray.Add<Image>();
    trayImage.color = Color(0.16f, 0.11f, 0.07f, 1.f);
    trayImage.raycastTarget = false;
    for (int r = 0; r < unblockme::kSize; ++r)
        for (int c = 0; c < unblockme::kSize; ++c)
            widgets::Block(tray, "Cell", {(c + 0.5f) * cell, (r + 0.5f) * cell}, {cell - 4.f, cell - 4.f},
                           Color(0.22f, 0.15f, 0.09f, 1.f));

    auto& board = scene.Spawn("UnblockMeBoard").Add<unblockme::UnblockMeBoard>();
    board.game = &game;
    board.tray = &trayRect;
    for (int i = 0; i < 16; ++i) {
        Image& piece =
            widgets::Block(tray, "Piece" + std::to_string(i), {0.f, 0.f}, {cell, cell}, Color::White());
        board.pieces.emplace_back(piece.GetComponent<RectTransform>());
        board.pieceImages.emplace_back(&piece);
    }
    const Vector2 left{0.f, 0.5f};
    board.levelText = &widgets::Label(canvas, "LevelText", "", left, left, {60.f, 60.f}, {300.f, 40.f}, 30,
                                      Color::White(), TextAnchor::MiddleLeft);
    board.movesText = &widgets::Label(canvas, "MovesText", "", left, left, {60.f, 10.f}, {300.f, 40.f}, 26,
                                      Color(0.8f, 0.85f, 0.95f, 1.f), TextAnchor::MiddleLeft);
    // Undo and the level choice, under the texts.
    board.undoButton = &widgets::MakeButton(canvas, "UndoButton", "Undo", left, left, {60.f, -50.f},
                                            {140.f, 50.f}, widgets::kButtonDim);
    board.prevLevelButton = &widgets::MakeButton(canvas, "PrevLevelButton", "<", left, left, {60.f, -115.f},
                                                 {65.f, 50.f}, widgets::kButtonDim);
    board.nextLevelButton = &widgets::MakeButton(canvas, "NextLevelButton", ">", left, left, {135.f, -115.f},
                                                 {65.f, 50.f}, widgets::kButtonDim);
    // Upright: under the tray.
    game.PlaceUpright(*board.undoButton->GetComponent<RectTransform>(), {0.5f, 0.f}, {0.f, 110.f});
    game.PlaceUpright(*board.prevLevelButton->GetComponent<RectTransform>(), {0.5f, 0.f}, {-200.f, 110.f});
    game.PlaceUpright(*board.nextLevelButton->GetComponent<RectTransform>(), {0.5f, 0.f}, {200.f, 110.f});
    game.PlaceUpright(*board.levelText->GetComponent<RectTransform>(), {0.5f, 0.f}, {-110.f, 170.f},
                      {240.f, 40.f});
    game.PlaceUpright(*board.movesText->GetComponent<RectTransform>(), {0.5f, 0.f}, {150.f, 170.f},
                      {240.f, 40.f});

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<unblockme::UnblockMeAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::unblockme
