// "pzcman": the maze chase. The maze in the middle of the screen, lives and level on the left.
#include "engine_interface/core/Engine.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"
#include "minigames/pzcman/PzcmanAutoplayer.h"
#include "minigames/pzcman/PzcmanBoard.h"

namespace minigames::pzcman {

using namespace eng;
using namespace minigames;
using namespace minigames::pzcman;

void BuildPzcman(Scene& scene) {
    MiniGame& game = BuildFrame(scene, {.mode = "pzcman",
                                        .goal = "Eat every dot; a big one lets you eat the chasers",
                                        .uprightWidth = 620.f,
                                        .background = Color(0.02f, 0.02f, 0.05f, 1.f)});
    GameObject& canvas = GameCanvas(scene);
    const Maze maze(Maze::Standard());
    const float tile = 30.f;
    const Vector2 size{maze.width() * tile, maze.height() * tile};
    GameObject& mazeObject = canvas.Child("Maze");
    auto& mazeRect = widgets::Place(mazeObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -38.f}, size);

    auto& board = scene.Spawn("PzcmanBoard").Add<PzcmanBoard>();
    board.game = &game;
    board.mazeRect = &mazeRect;
    board.tilePixels = tile;
    board.dots.resize(static_cast<size_t>(maze.width() * maze.height()));
    for (int y = 0; y < maze.height(); ++y)
        for (int x = 0; x < maze.width(); ++x) {
            const char c = maze.at({x, y});
            const Vector2 at{(x + 0.5f) * tile, (maze.height() - y - 0.5f) * tile};
            if (c == '#') {
                widgets::Block(mazeObject, "Wall", at, {tile, tile}, Color(0.12f, 0.2f, 0.75f, 1.f));
            } else if (c == '-') {
                widgets::Block(mazeObject, "Door", at, {tile, 6.f}, Color(1.f, 0.7f, 0.8f, 1.f));
            } else if (c == '.' || c == 'o') {
                float d = c == '.' ? 7.f : 18.f;
                Image& dot = widgets::Block(mazeObject, "Dot", at, {d, d}, Color(1.f, 0.85f, 0.7f, 1.f));
                dot.sprite = "Disc";
                board.dots[static_cast<size_t>(y * maze.width() + x)] = &dot.gameObject();
            }
        }
    Image& runner = widgets::Block(mazeObject, "Runner", {0.f, 0.f}, {tile * 0.9f, tile * 0.9f},
                                   Color(1.f, 0.9f, 0.1f, 1.f));
    runner.sprite = "Disc";
    board.runner = runner.GetComponent<RectTransform>();
    for (int i = 0; i < 4; ++i) {
        Image& c =
            widgets::Block(mazeObject, "Chaser", {0.f, 0.f}, {tile * 0.9f, tile * 0.9f}, Color::White());
        c.sprite = "Disc";
        board.chasers[i] = &c;
    }
    const Vector2 left{0.f, 0.5f};
    board.livesText = &widgets::Label(canvas, "LivesText", "", left, left, {60.f, 60.f}, {260.f, 40.f}, 30,
                                      Color::White(), TextAnchor::MiddleLeft);
    board.levelText = &widgets::Label(canvas, "LevelText", "", left, left, {60.f, 10.f}, {260.f, 40.f}, 26,
                                      Color(0.8f, 0.85f, 0.95f, 1.f), TextAnchor::MiddleLeft);
    Text& hint = widgets::Label(canvas, "Hint", "Swipe or use the arrow keys", left, left, {60.f, -40.f},
                                {300.f, 40.f}, 20, Color(0.6f, 0.65f, 0.75f, 1.f), TextAnchor::MiddleLeft);
    // Upright: under the maze.
    const Vector2 bottom{0.5f, 0.f};
    game.PlaceUpright(*board.livesText->GetComponent<RectTransform>(), bottom, {-140.f, 150.f},
                      {260.f, 40.f});
    game.PlaceUpright(*board.levelText->GetComponent<RectTransform>(), bottom, {170.f, 150.f}, {260.f, 40.f});
    game.PlaceUpright(*hint.GetComponent<RectTransform>(), bottom, {20.f, 100.f}, {300.f, 40.f});

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<PzcmanAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::pzcman
