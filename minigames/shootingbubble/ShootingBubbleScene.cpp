// "ShootingBubble": the bubble shooter. A tall field in the middle, the bubbles hanging from its
// ceiling, the launcher at the bottom with the next bubble beside it.
#include "engine_interface/core/Engine.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"
#include "minigames/shootingbubble/BubbleAutoplayer.h"
#include "minigames/shootingbubble/BubbleBoard.h"

namespace minigames::shootingbubble {

using namespace eng;
using namespace minigames;
using namespace minigames::shootingbubble;

void BuildShootingBubble(Scene& scene) {
    MiniGame& game =
        BuildFrame(scene, {.mode = "ShootingBubble",
                           .goal = "Pop groups of three; clear the field before it reaches the bottom",
                           .uprightWidth = 540.f,
                           .background = Color(0.08f, 0.1f, 0.2f, 1.f)});
    GameObject& canvas = GameCanvas(scene);
    const float unit = 44.f;
    const Vector2 size{kWidth * unit, (kRows * kRowHeight + 2.f) * unit};
    GameObject& fieldObject = canvas.Child("Field");
    auto& fieldRect = widgets::Place(fieldObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -30.f}, size);
    auto& back = fieldObject.Add<Image>();
    back.color = Color(0.13f, 0.16f, 0.3f, 1.f);
    back.raycastTarget = false;
    // The lose line: the last row's top edge.
    widgets::Block(fieldObject, "LoseLine", {size.x * 0.5f, (2.f + kRowHeight) * unit}, {size.x, 3.f},
                   Color(1.f, 0.3f, 0.3f, 0.6f));

    auto& board = scene.Spawn("BubbleBoard").Add<BubbleBoard>();
    board.game = &game;
    board.field = &fieldRect;
    board.unitPixels = unit;
    auto disc = [&](const std::string& name, float diameter) -> Image& {
        Image& i = widgets::Block(fieldObject, name, {0.f, 0.f}, {diameter, diameter}, Color::White());
        i.sprite = "Disc";
        return i;
    };
    for (int i = 0; i < kRows * kCols; ++i)
        board.cells.emplace_back(&disc("Bubble", unit * 0.96f));
    for (int i = 0; i < BubbleBoard::kGuideDots; ++i)
        board.guide.emplace_back(disc("GuideDot", unit * 0.2f).GetComponent<RectTransform>());
    board.loaded = &disc("Loaded", unit * 0.96f);
    board.next = &disc("Next", unit * 0.7f);
    board.flying = &disc("Flying", unit * 0.96f);

    if (AutoplayRequested()) {
        auto& autoplayer = scene.Spawn("Autoplayer").Add<BubbleAutoplayer>();
        autoplayer.board = &board;
        autoplayer.game = &game;
    }
}

} // namespace minigames::shootingbubble
