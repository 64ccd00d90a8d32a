#include "scenes/RacePause.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/WidgetBuild.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace scenes {

using namespace eng;

driving::RacePause& BuildRacePause(Scene& s, GameObject& hud, const std::string& mode, Vector2 buttonPos) {
    const Color button{0.16f, 0.42f, 0.78f, 0.85f};
    // Above the dashboard, the stick and the training panel, under the settings and the card.
    GameObject& canvas = s.Spawn("PauseCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>().sortingOrder = 500;
    auto& pause = canvas.Add<driving::RacePause>();
    Ref<driving::RacePause> pauseRef(pause);
    auto makeButton = [&](GameObject& parent, const char* name, const char* label, Vector2 anchor,
                          Vector2 pivot, Vector2 pos, Vector2 size) -> Button& {
        auto& o = parent.Child(name);
        widgets::Place(o, anchor, pivot, pos, size);
        o.Add<Image>().color = button;
        widgets::PlainText(o, std::string(name) + "Text", label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, size,
                           26, Color::White(), TextAnchor::MiddleCenter);
        return o.Add<Button>();
    };
    makeButton(hud, "PauseButton", "II", {1.f, 1.f}, {1.f, 1.f}, buttonPos, {80.f, 56.f})
        .AddListener([pauseRef] {
            if (pauseRef && !pauseRef->paused()) pauseRef->Pause();
        });

    auto& panel = canvas.Child("PausePanel");
    panel.Add<RectTransform>().Stretch();
    panel.Add<Image>().color = Color(0.02f, 0.04f, 0.08f, 0.72f); // taps on the paused track go nowhere
    widgets::PlainText(panel, "PausedText", "PAUSED", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 170.f}, {500.f, 80.f},
                       60, Color(1.f, 0.82f, 0.25f, 1.f), TextAnchor::MiddleCenter);
    makeButton(panel, "ResumeButton", "Resume", {0.5f, 0.5f}, {0.5f, 0.5f}, {-160.f, 40.f}, {280.f, 64.f})
        .AddListener([pauseRef] {
            if (pauseRef) pauseRef->Resume();
        });
    makeButton(panel, "MenuButton", "Back to menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {160.f, 40.f}, {280.f, 64.f})
        .AddListener([] {
            Time::SetTimeScale(1.f);
            SceneManager::LoadScene("Menu");
        });
    shell::AddSettingsAndHelp(panel, mode, {0.f, -50.f});
    // Start this run over from the grid (or the course's start).
    makeButton(panel, "RestartButton", "Restart", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -140.f}, {280.f, 64.f})
        .AddListener([mode] {
            Time::SetTimeScale(1.f);
            SceneManager::LoadScene(mode);
        });
    panel.SetActive(false);
    pause.panel = Ref<GameObject>(panel);
    if (GameObject* stick = s.Find("Joystick")) pause.stick = Ref<GameObject>(stick);

    // The card shows by itself only to a player at the window.
    const RunSettings& run = Engine::Current().settings();
    for (auto* card : s.FindObjectsOfType<shell::HowToPlayCard>(true))
        if (card->mode == mode) card->showOnFirstStart = !run.autoplay && !run.headless;
    return pause;
}

} // namespace scenes
