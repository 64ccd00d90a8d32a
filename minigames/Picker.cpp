#include "minigames/Picker.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "minigames/Catalogue.h"
#include "minigames/common/MiniGame.h"
#include "minigames/common/Widgets.h"

namespace minigames {

using namespace eng;

namespace {

// Escape goes back to the menu. On an upright screen the buttons stand in two columns sized by
// the short side; on a wide one in four columns across the 1280x720 layout.
class PickerKeys : public Component {
public:
    Ref<eng::Canvas> canvas;
    Ref<RectTransform> grid;
    std::vector<Ref<RectTransform>> buttons;

    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape) && !Engine::Current().HasPendingLoad())
            Engine::Current().LoadScene("Menu");
        Fit();
    }
    void Start() override { Fit(); }

private:
    void Fit() {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        if (w <= 0.f || h <= 0.f || !canvas || !grid) return;
        const bool upright = h > w * 1.05f;
        const float width = upright ? 640.f : 1280.f;
        canvas->referenceResolution = {width, std::max(upright ? 0.f : 720.f, width * h / w)};
        const int count = static_cast<int>(buttons.size());
        const int rows = upright ? (count + 1) / 2 : 2;
        const float gridWidth = width - 120.f, rowHeight = upright ? 150.f : 200.f;
        grid->sizeDelta = {gridWidth, rows * (rowHeight + 24.f)};
        for (int i = 0; i < count; ++i) {
            if (!buttons[static_cast<size_t>(i)]) continue;
            const ui::GridCell cell = ui::GridCellOf(i, count, rows, gridWidth, rowHeight, {24.f, 24.f});
            buttons[static_cast<size_t>(i)]->anchoredPosition = cell.pos;
            buttons[static_cast<size_t>(i)]->sizeDelta = cell.size;
        }
    }
};

} // namespace

void BuildPicker(Scene& scene) {
    scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f}).Add<Camera>().backgroundColor =
        Color(0.06f, 0.08f, 0.14f, 1.f);
    GameObject& canvas = scene.Spawn("PickerCanvas");
    canvas.Add<RectTransform>();
    auto& picker = scene.Spawn("PickerKeys").Add<PickerKeys>();
    picker.canvas = &canvas.Add<eng::Canvas>();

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
    picker.grid = &widgets::Place(grid, centre, centre, {0.f, -20.f}, {1160.f, 440.f});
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
        picker.buttons.emplace_back(button.GetComponent<RectTransform>());
        button.AddListener([scene] {
            Engine& engine = Engine::Current();
            if (engine.HasPendingLoad()) return;
            MiniGame::SetReturnScene(kPickerScene);
            engine.LoadScene(scene);
        });
    }
}

} // namespace minigames
