#include "minigames/Picker.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "kits/CanvasFit.h"
#include "minigames/Catalogue.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"

namespace minigames {

using namespace eng;

namespace {

// Escape goes back to the menu.
class PickerKeys : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape) && !Engine::Current().HasPendingLoad())
            Engine::Current().LoadScene("Menu");
    }
};

} // namespace

void BuildPicker(Scene& scene) {
    scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f}).Add<Camera>().backgroundColor =
        Color(0.06f, 0.08f, 0.14f, 1.f);
    GameObject& canvas = scene.Spawn("PickerCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<eng::Canvas>();
    canvas.Add<kits::CanvasFit>();
    scene.Spawn("PickerKeys").Add<PickerKeys>();

    const Vector2 top{0.5f, 1.f}, centre{0.5f, 0.5f};
    widgets::Label(canvas, "Title", "MINI-GAMES", top, top, {0.f, -20.f}, {800.f, 60.f}, 48,
                   Color(1.f, 0.82f, 0.25f, 1.f));
    widgets::MakeButton(canvas, "BackButton", "Back", {0.f, 1.f}, {0.f, 1.f}, {14.f, -12.f}, {120.f, 48.f},
                        widgets::kButtonDim)
        .AddListener([] {
            if (!Engine::Current().HasPendingLoad()) Engine::Current().LoadScene("Menu");
        });

    const auto games = Catalogue();
    const int count = static_cast<int>(games.size());
    GameObject& grid = canvas.Child("PickerGrid");
    widgets::Place(grid, centre, centre, {0.f, -20.f}, {1160.f, 440.f});
    for (int i = 0; i < count; ++i) {
        const MiniGameEntry& game = games[static_cast<size_t>(i)];
        const ui::GridCell cell = ui::GridCellOf(i, count, 2, 1160.f, 200.f, {24.f, 24.f});
        const std::string scene(game.scene);
        const Color tint(game.glow.r * 0.55f, game.glow.g * 0.55f, game.glow.b * 0.55f, 1.f);
        Button& button = widgets::MakeButton(grid, scene + "PickButton", std::string(game.title), top, top,
                                             {cell.pos.x, cell.pos.y}, cell.size, tint, 30);
        widgets::Label(button.gameObject(), "Best", "Best " + std::to_string(shell::prefs::Get(game.bestKey)),
                       {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 14.f}, {cell.size.x, 30.f}, 22,
                       Color(1.f, 0.95f, 0.8f, 1.f));
        button.AddListener([scene] {
            Engine& engine = Engine::Current();
            if (engine.HasPendingLoad()) return;
            MiniGame::SetReturnScene(kPickerScene);
            engine.LoadScene(scene);
        });
    }
}

} // namespace minigames
