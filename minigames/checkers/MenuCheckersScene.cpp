// "MenuCHECKERS": draughts against the computer. The board in the middle, light men at the
// bottom for the player; taken pieces and the turn are told in the status line.
#include "engine_interface/core/Engine.h"
#include "minigames/checkers/CheckersAutoplayer.h"
#include "minigames/checkers/CheckersBoard.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"

namespace minigames::checkers {

using namespace eng;
using namespace minigames;
using checkers::CheckersBoard;

void BuildMenuCheckers(Scene& scene) {
    MiniGame& game = BuildFrame(scene, {.mode = "MenuCHECKERS",
                                        .goal = "Take or block every dark piece",
                                        .withStrength = true,
                                        .uprightWidth = 640.f,
                                        .background = Color(0.1f, 0.14f, 0.1f, 1.f)});
    GameObject& canvas = GameCanvas(scene);
    const float cell = 70.f, side = cell * 8.f;
    GameObject& frame = canvas.Child("BoardFrame");
    widgets::Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -20.f}, {side + 20.f, side + 20.f});
    auto& frameImage = frame.Add<Image>();
    frameImage.color = Color(0.3f, 0.18f, 0.08f, 1.f);
    frameImage.raycastTarget = false;

    GameObject& squares = canvas.Child("Board");
    auto& boardRect = widgets::Place(squares, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -20.f}, {side, side});
    auto& boardImage = squares.Add<Image>();
    boardImage.color = Color(0.93f, 0.84f, 0.66f, 1.f);
    boardImage.raycastTarget = false;
    for (int s = 0; s < 64; ++s)
        if (checkers::Playable(s))
            widgets::Block(squares, "Square", {(s % 8 + 0.5f) * cell, (s / 8 + 0.5f) * cell}, {cell, cell},
                           Color(0.36f, 0.52f, 0.3f, 1.f));

    if (game.strengthButton)
        game.PlaceUpright(*game.strengthButton->GetComponent<RectTransform>(), {0.5f, 1.f}, {0.f, -175.f});
    auto& board = scene.Spawn("CheckersBoard").Add<CheckersBoard>();
    board.game = &game;
    board.boardRect = &boardRect;
    board.squarePixels = cell;
    for (int i = 0; i < 12; ++i) {
        Image& mark = widgets::Block(squares, "Mark", {0.f, 0.f}, {cell - 6.f, cell - 6.f},
                                     Color(1.f, 0.9f, 0.2f, 0.45f));
        board.marks.emplace_back(mark.GetComponent<RectTransform>());
    }
    // The pieces that must capture (an orange ring) and the computer's last move (blue).
    for (int i = 0; i < 12; ++i) {
        Image& must = widgets::Block(squares, "MustCapture", {0.f, 0.f}, {cell - 4.f, cell - 4.f},
                                     Color(1.f, 0.45f, 0.05f, 0.6f));
        board.mustMarks.emplace_back(must.GetComponent<RectTransform>());
    }
    for (int i = 0; i < 2; ++i) {
        Image& last = widgets::Block(squares, "LastMove", {0.f, 0.f}, {cell - 4.f, cell - 4.f},
                                     Color(0.2f, 0.55f, 1.f, 0.5f));
        board.lastMarks.emplace_back(last.GetComponent<RectTransform>());
    }
    for (int i = 0; i < 24; ++i) {
        Image& man =
            widgets::Block(squares, "Piece", {0.f, 0.f}, {cell * 0.78f, cell * 0.78f}, Color::White());
        man.sprite = "Disc";
        board.men.emplace_back(man.GetComponent<RectTransform>());
        board.menImages.emplace_back(&man);
        board.kingMarks.emplace_back(&widgets::Label(man.gameObject(), "King", "", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     {0.f, 0.f}, {cell, cell}, 30));
    }

    board.undoButton = &widgets::MakeButton(canvas, "UndoButton", "Undo", {0.f, 0.5f}, {0.f, 0.5f},
                                            {60.f, 0.f}, {150.f, 56.f}, widgets::kButtonDim);
    game.PlaceUpright(*board.undoButton->GetComponent<RectTransform>(), {0.5f, 0.f}, {0.f, 120.f});
    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<checkers::CheckersAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::checkers
