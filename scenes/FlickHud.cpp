// The flick match's flow object and interface: score strip, clock, turn countdown, pause and end panels.
#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/FlickOverlayKeys.h"
#include "kits/FlickGameController.h"
#include "scenes/FlickScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace scenes::flick {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

namespace {

const Color kStrip{0.05f, 0.08f, 0.14f, 0.82f};
const Color kButton{0.16f, 0.42f, 0.78f, 1.f};
const Color kAccent{1.f, 0.82f, 0.25f, 1.f};

eng::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                        Vector2 pos, Vector2 size, int fontSize = 30) {
    GameObject& o = parent.Child(name);
    widgets::Place(o, anchor, {0.5f, 0.5f}, pos, size);
    o.Add<eng::Image>().color = kButton;
    auto& b = o.Add<eng::Button>();
    GameObject& text = o.Child(name + "Text");
    text.Add<eng::RectTransform>().Stretch();
    auto& t = text.Add<eng::Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.raycastTarget = false;
    return b;
}

eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                 Vector2 pos, Vector2 size, int fontSize, Color color = Color::White()) {
    return widgets::PlainText(parent, name, text, anchor, {0.5f, 0.5f}, pos, size, fontSize, color,
                              eng::TextAnchor::MiddleCenter);
}

} // namespace

void BuildFlowAndHud(eng::Scene& scene, FlickLayout& layout, bool penalty) {
    GameObject& flowObject = scene.Spawn("GameController").Tag(kits::FlickGameController::kTag);
    auto& flow = flowObject.Add<kits::FlickGameController>();
    flow.gameMode = layout.gameMode;
    flow.penaltyMode = penalty;
    flow.quitScene = FlickHome();
    flow.ball.Reset(layout.ball);
    layout.flowObject = &flowObject;
    layout.flow = &flow;

    GameObject& canvas = scene.Spawn("FlickHud");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>().sortingOrder = 10;
    layout.hud = &canvas;
    const Vector2 top{0.5f, 1.f};
    widgets::PlainImage(canvas, "ScoreStrip", top, {0.5f, 1.f}, {0.f, 0.f}, {520.f, 92.f}, kStrip);
    const bool two = flow.gameMode == 1;
    Label(canvas, "FirstSideLabel", two ? "P1" : "YOU", top, {-170.f, -30.f}, {150.f, 40.f}, 26);
    Label(canvas, "OtherSideLabel", two ? "P2" : "CPU", top, {170.f, -30.f}, {150.f, 40.f}, 26);
    flow.scoreText.Reset(&Label(canvas, "ScoreText", "0 - 0", top, {0.f, -30.f}, {200.f, 48.f}, 40, kAccent));
    flow.clockText.Reset(&Label(canvas, "ClockText", "05:00", top, {0.f, -70.f}, {200.f, 30.f}, 24));
    const Vector2 topLeft{0.f, 1.f};
    widgets::PlainImage(canvas, "TurnStrip", topLeft, {0.f, 1.f}, {12.f, -12.f}, {230.f, 92.f}, kStrip);
    flow.turnText.Reset(&Label(canvas, "TurnText", "YOUR TURN", topLeft, {127.f, -38.f}, {220.f, 36.f}, 26));
    flow.countdownText.Reset(
        &Label(canvas, "CountdownText", "15", topLeft, {127.f, -76.f}, {220.f, 32.f}, 28, kAccent));

    auto& pause = MakeButton(canvas, "PauseButton", "II", {1.f, 1.f}, {-56.f, -50.f}, {76.f, 76.f}, 34);
    eng::Ref<kits::FlickGameController> f(&flow);
    pause.AddListener([f] {
        if (f) f->Pause(true);
    });

    GameObject& pausePanel = canvas.Child("PausePanel");
    pausePanel.Add<eng::RectTransform>().Stretch();
    pausePanel.Add<eng::Image>().color = Color(0.f, 0.f, 0.f, 0.6f);
    Label(pausePanel, "PausedText", "PAUSED", {0.5f, 0.5f}, {0.f, 120.f}, {400.f, 60.f}, 48, kAccent);
    MakeButton(pausePanel, "ResumeButton", "RESUME", {0.5f, 0.5f}, {0.f, 20.f}, {300.f, 72.f})
        .AddListener([f] {
            if (f) f->Pause(false);
        });
    MakeButton(pausePanel, "RestartButton", "RESTART", {0.5f, 0.5f}, {0.f, -70.f}, {300.f, 72.f})
        .AddListener([f] {
            if (f) f->Restart();
        });
    MakeButton(pausePanel, "QuitButton", "QUIT", {0.5f, 0.5f}, {0.f, -160.f}, {300.f, 72.f}).AddListener([f] {
        if (f) f->Quit();
    });
    shell::AddSettingsAndHelp(pausePanel, "Menu-cx", {0.f, -250.f});
    // The card shows by itself at a player's first match; the autoplayer plays on without it.
    if (auto* card = scene.FindObjectOfType<shell::HowToPlayCard>(true)) card->showOnFirstStart = !Autoplay();
    canvas.Add<::flick::FlickOverlayKeys>().flow.Reset(&flow);
    pausePanel.SetActive(false);
    flow.pausePanel.Reset(&pausePanel);

    GameObject& endPanel = canvas.Child("WinnerPanel");
    endPanel.Add<eng::RectTransform>().Stretch();
    endPanel.Add<eng::Image>().color = Color(0.f, 0.f, 0.f, 0.65f);
    Label(endPanel, "FullTimeText", penalty ? "SHOOT-OUT OVER" : "FULL TIME", {0.5f, 0.5f}, {0.f, 130.f},
          {600.f, 50.f}, 40);
    flow.winnerText.Reset(
        &Label(endPanel, "WinnerText", "", {0.5f, 0.5f}, {0.f, 50.f}, {800.f, 70.f}, 54, kAccent));
    MakeButton(endPanel, "ContinueButton", "CONTINUE", {0.5f, 0.5f}, {0.f, -60.f}, {320.f, 76.f})
        .AddListener([f] {
            if (f) f->Quit();
        });
    endPanel.SetActive(false);
    flow.winnerPanel.Reset(&endPanel);
}

} // namespace scenes::flick
