// "HomeLayBricks": stack sliding bricks as high as possible. A tall field in the middle of the
// screen, the tower growing from its floor and the view climbing with it.
#include "engine_interface/core/Engine.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"
#include "minigames/homelaybricks/HomeLayBricksAutoplayer.h"
#include "minigames/homelaybricks/HomeLayBricksBoard.h"

namespace minigames::homelaybricks {

using namespace eng;
using namespace minigames;
using homelaybricks::HomeLayBricksBoard;

void BuildHomeLayBricks(Scene& scene) {
    MiniGame& game = BuildFrame(scene, {.mode = "HomeLayBricks",
                                        .goal = "Drop each brick onto the tower; the overhang is cut off",
                                        .reportsWon = false,
                                        .uprightWidth = 540.f,
                                        .background = Color(0.42f, 0.62f, 0.82f, 1.f)});
    GameObject& canvas = GameCanvas(scene);
    const float unit = 40.f;
    const Vector2 size{homelaybricks::kFieldWidth * unit, HomeLayBricksBoard::kVisibleRows * unit};

    GameObject& field = canvas.Child("Field");
    auto& fieldRect = widgets::Place(field, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -30.f}, size);
    auto& sky = field.Add<Image>();
    sky.color = Color(0.55f, 0.74f, 0.9f, 1.f);
    sky.raycastTarget = false;
    Image& ground =
        widgets::Block(field, "Ground", {size.x * 0.5f, 6.f}, {size.x, 12.f}, Color(0.3f, 0.5f, 0.22f, 1.f));

    auto& board = scene.Spawn("HomeLayBricksBoard").Add<HomeLayBricksBoard>();
    board.game = &game;
    board.field = &fieldRect;
    board.unitPixels = unit;
    board.ground = &ground.gameObject();
    for (int i = 0; i < HomeLayBricksBoard::kVisibleRows + 1; ++i) {
        float shade = (i % 2) ? 0.08f : 0.f;
        Image& brick = widgets::Block(field, "Brick" + std::to_string(i), {0.f, 0.f}, {unit, unit},
                                      Color(0.72f - shade, 0.3f, 0.2f, 1.f));
        board.rows.emplace_back(brick.GetComponent<RectTransform>());
    }
    board.slider =
        widgets::Block(field, "SlidingBrick", {0.f, 0.f}, {unit, unit}, Color(0.92f, 0.5f, 0.25f, 1.f))
            .GetComponent<RectTransform>();
    board.fallingPiece =
        widgets::Block(field, "CutPiece", {0.f, 0.f}, {unit, unit}, Color(0.6f, 0.3f, 0.2f, 0.8f))
            .GetComponent<RectTransform>();

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<homelaybricks::HomeLayBricksAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::homelaybricks
