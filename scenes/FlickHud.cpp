// The flick match's flow object and interface: score strip, clock, turn countdown, pause and end panels.
#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/FlickCardHold.h"
#include "kits/FlickGameController.h"
#include "scenes/FlickScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"

namespace scenes::flick {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

namespace {

const Color kStrip{0.05f, 0.08f, 0.14f, 0.82f};
const Color kButton{0.16f, 0.42f, 0.78f, 1.f};
const Color kAccent{1.f, 0.82f, 0.25f, 1.f};

eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                 Vector2 pos, Vector2 size, int fontSize, Color color = Color::White()) {
    return widgets::PlainText(parent, name, text, anchor, {0.5f, 0.5f}, pos, size, fontSize, color,
                              eng::TextAnchor::MiddleCenter);
}

// The shoot-out's own card: the kick by a pull, the save by a swipe.
const shell::HowToPlayText kPenaltyCard{
    "Penalty-cx",
    "PENALTY SHOOT-OUT",
    "Esc pauses; kicks and saves are by mouse or touch.",
    "YOUR KICK: drag your kicker back from the goal and let go. The computer's kick: GET READY, then "
    "drag your keeper towards the side the ball goes.",
    "YOUR KICK: pull your kicker back with a finger and lift it to shoot at a corner. On the computer's "
    "kick, GET READY counts down: then swipe your keeper towards the ball.",
    "Five kicks each, then sudden death; it ends as soon as one side cannot be caught. Coins for a win."};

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

    // The pause: the one pause panel (resume, restart, settings, how to play, quit) with Escape and
    // the II button; none while the end panel is up.
    eng::Ref<kits::FlickGameController> f(&flow);
    shell::PauseMenuSetup pauseSetup;
    if (penalty) shell::RegisterHowToPlay(kPenaltyCard);
    pauseSetup.mode = penalty ? kPenaltyCard.mode : std::string("Menu-cx");
    pauseSetup.backName = "QuitButton";
    pauseSetup.backLabel = "Quit";
    pauseSetup.extras = {{"RestartButton", "Restart", [f] {
                              if (f) f->Restart();
                          }}};
    shell::PauseMenu& menu = shell::BuildPauseMenu(scene, pauseSetup);
    menu.onBack = [f] {
        if (f) f->Quit();
    };
    shell::AddPauseButton(canvas, menu, {1.f, 1.f}, {-56.f, -50.f}, {76.f, 76.f});
    // The card shows by itself at a player's first match (the match holds while it is read); the
    // autoplayer plays on without it.
    if (auto* card = scene.FindObjectOfType<shell::HowToPlayCard>(true)) card->showOnFirstStart = !Autoplay();
    canvas.Add<::flick::FlickCardHold>().menu.Reset(&menu);

    // The end panel: the result, the coins it earned, the match's figures, a rematch and the way on.
    GameObject& endPanel = widgets::MakePanel(canvas, "WinnerPanel", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f},
                                              Color(0.f, 0.f, 0.f, 0.7f), true);
    Label(endPanel, "FullTimeText", penalty ? "SHOOT-OUT OVER" : "FULL TIME", {0.5f, 0.5f}, {0.f, 170.f},
          {600.f, 50.f}, 40);
    flow.winnerText.Reset(
        &Label(endPanel, "WinnerText", "", {0.5f, 0.5f}, {0.f, 95.f}, {800.f, 70.f}, 54, kAccent));
    flow.endStatsText.Reset(
        &Label(endPanel, "EndStatsText", "", {0.5f, 0.5f}, {0.f, -5.f}, {900.f, 110.f}, 26));
    widgets::ActionButton(endPanel, "RematchButton", "Rematch", {0.5f, 0.5f}, {-170.f, -120.f}, {300.f, 76.f},
                          [f] {
                              if (f) f->Restart();
                          });
    widgets::ActionButton(endPanel, "ContinueButton", "Continue", {0.5f, 0.5f}, {170.f, -120.f},
                          {300.f, 76.f}, [f] {
                              if (f) f->Quit();
                          });
    endPanel.SetActive(false);
    flow.winnerPanel.Reset(&endPanel);
    menu.blockers.emplace_back(&endPanel);
}

} // namespace scenes::flick
