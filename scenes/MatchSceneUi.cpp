// The match scene's interface: the score, the mini-map, the pass, shoot and tackle buttons (with
// keys for the desktop) and the joystick.
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "kits/TouchControl.h"
#include "scenes/MatchLooks.h"
#include "scenes/MatchScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/PrefsKeys.h"
#include "soccer/ButtonKeyBinding.h"
#include "soccer/InGameState_Script.h"
#include "soccer/RestartPrompt.h"
#include "soccer/SoccerBallController.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/ReadablePlay.h"

namespace scenes::match {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

namespace {

using widgets::Place;

// The one anchor is passed on twice, so `pos` counts from that point of the parent: inward is
// positive from the left edge (HomeColour, anchor x 0, offset 10) and negative from the right
// (AwayColour, anchor x 1, offset -10).
eng::Image& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                  Color color) {
    return widgets::PlainImage(parent, name, anchor, anchor, pos, size, color);
}

// Text is centred in its box unless the caller changes the returned object, as the help text does.
eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                 Vector2 pos, Vector2 size, int fontSize, Color color = Color::White()) {
    return widgets::PlainText(parent, name, text, anchor, anchor, pos, size, fontSize, color,
                              eng::TextAnchor::MiddleCenter);
}

eng::Button& ActionButton(GameObject& canvas, const std::string& name, const std::string& label, Vector2 pos,
                          Color color, eng::KeyCode key, eng::KeyCode alternate) {
    GameObject& o = canvas.Child(name);
    Place(o, {1.f, 0.f}, {0.5f, 0.5f}, pos, {136.f, 136.f});
    o.Add<eng::Image>().color = color;
    o.Add<kits::TouchControl>();
    auto& button = o.Add<eng::Button>();
    auto& keys = o.Add<soccer::ButtonKeyBinding>();
    keys.key = key;
    keys.alternate = alternate;
    GameObject& text = o.Child(name + "Text");
    text.Add<eng::RectTransform>().Stretch();
    auto& t = text.Add<eng::Text>();
    t.text = label;
    t.fontSize = 26;
    t.raycastTarget = false;
    return button;
}

} // namespace

std::function<void(bool)> StickAwayWhileCovered() {
    return [stick = eng::Ref<kits::Joystick>()](bool covered) mutable {
        if (!stick) stick.Reset(eng::FindObjectOfType<kits::Joystick>());
        if (!stick) return;
        stick->visible = !covered;
        if (stick->enabled() == covered) stick->SetEnabled(!covered);
    };
}

void BuildInterface(eng::Scene& scene, MatchLayout& layout) {
    GameObject& canvas = scene.Spawn("MatchCanvas");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>().sortingOrder = 1;
    layout.canvas = &canvas;
    soccer::InGameState_Script& flow = *layout.flow;

    // Score strip, top centre.
    GameObject& strip = canvas.Child("ScorePanel");
    Place(strip, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -12.f}, {300.f, 56.f});
    strip.Add<eng::Image>().color = Color(0.02f, 0.04f, 0.1f, 0.7f);
    strip.GetComponent<eng::Image>()->raycastTarget = false;
    // The sides' colours are their outfits' (as the match dresses them).
    const int outfits = static_cast<int>(presentation::MatchOutfits().size());
    const Color kit[2] = {
        presentation::OutfitColour(
            soccer_frontend::StoredIndex(shell::prefs::kP1chosenSkinNumber, outfits, "outfits")),
        presentation::OutfitColour(soccer_frontend::StoredIndex(
            shell::prefs::kP2chosenSkinNumber, soccer_frontend::kMenuP2Outfit, outfits, "outfits"))};
    Panel(strip, "HomeColour", {0.f, 0.5f}, {10.f, 0.f}, {18.f, 36.f}, kit[0]);
    Panel(strip, "AwayColour", {1.f, 0.5f}, {-10.f, 0.f}, {18.f, 36.f}, kit[1]);
    Label(strip, "HomeName", "YOU", {0.f, 0.5f}, {36.f, 0.f}, {70.f, 40.f}, 22);
    Label(strip, "AwayName", "CPU", {1.f, 0.5f}, {-36.f, 0.f}, {70.f, 40.f}, 22);
    flow.score_eq1_t = &Label(strip, "score_eq1_t", "0", {0.5f, 0.5f}, {-30.f, 0.f}, {50.f, 44.f}, 34);
    flow.score_eq2_t = &Label(strip, "score_eq2_t", "0", {0.5f, 0.5f}, {30.f, 0.f}, {50.f, 44.f}, 34);
    Label(strip, "Dash", "-", {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 44.f}, 34);

    // Mini-map, bottom centre: one marker per outfield player and one per keeper (the keepers'
    // markers, last in each list, stay put).
    GameObject& map = canvas.Child("MiniMap");
    Place(map, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 10.f}, {400.f, 96.f});
    auto& mapImage = map.Add<eng::Image>();
    mapImage.color = Color(0.1f, 0.45f, 0.15f, 0.55f);
    mapImage.raycastTarget = false;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 11; ++i) {
            const bool keeperMarker = i == 10;
            auto& dot = Panel(map, (side == 0 ? "MapHome_" : "MapAway_") + std::to_string(i), {0.5f, 0.f},
                              {keeperMarker ? (side == 0 ? -190.f : 190.f) : 0.f, keeperMarker ? 48.f : 0.f},
                              {9.f, 9.f}, kit[side]);
            auto* rect = dot.GetComponent<eng::RectTransform>();
            (side == 0 ? flow.playersMapNode : flow.opponentsMapNode).emplace_back(rect);
        }

    // The three action buttons, bottom right, bound to the ball's click operations.
    const eng::Ref<soccer::SoccerBallController> ball(layout.ball);
    ActionButton(canvas, "ShootButton", "SHOOT", {-110.f, 120.f}, Color(0.85f, 0.2f, 0.15f, 0.85f),
                 eng::KeyCode::K, eng::KeyCode::Space)
        .AddListener([ball] {
            if (ball) ball->ShootButtonClicked();
        });
    ActionButton(canvas, "PassButton", "PASS", {-270.f, 95.f}, Color(0.15f, 0.55f, 0.25f, 0.85f),
                 eng::KeyCode::J, eng::KeyCode::LeftShift)
        .AddListener([ball] {
            if (ball) ball->PassButtonClicked();
        });
    ActionButton(canvas, "TackleButton", "TACKLE", {-120.f, 275.f}, Color(0.2f, 0.35f, 0.8f, 0.85f),
                 eng::KeyCode::L, eng::KeyCode::LeftControl)
        .AddListener([ball] {
            if (ball) ball->TackleButtonClicked();
        });
    // Two short lines, clear of the score strip's flags.
    Label(canvas, "Help", "Move: stick, WASD or arrows\nPass J   Shoot K / Space   Tackle L", {0.f, 1.f},
          {16.f, -12.f}, {380.f, 44.f}, 16, Color(1.f, 1.f, 1.f, 0.75f))
        .alignment = eng::TextAnchor::UpperLeft;

    auto& stick = scene.Spawn("Joystick").Add<kits::Joystick>();
    // Pointers at the screen's edge to the ball and to the controlled player when either is off
    // screen, or above a control that hides it.
    auto& canvasComp = *canvas.GetComponent<eng::Canvas>();
    auto pointerTo = [&](const char* name, const char* label, GameObject* target, Color color) {
        if (!target) return;
        GameObject& holder = canvas.Child(name + std::string("Holder"));
        holder.Add<eng::RectTransform>().Stretch();
        auto& edge = holder.Add<soccer_frontend::EdgePointer>();
        GameObject& tag =
            widgets::PlainImage(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {86.f, 40.f}, color)
                .gameObject();
        widgets::PlainText(tag, std::string(name) + "Text", label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                           {86.f, 40.f}, 22, Color(0.f, 0.f, 0.f, 1.f), eng::TextAnchor::MiddleCenter);
        edge.target = eng::Ref<GameObject>(target);
        edge.pointer = eng::Ref<eng::RectTransform>(*tag.GetComponent<eng::RectTransform>());
        edge.canvas = eng::Ref<eng::Canvas>(canvasComp);
        for (const char* control : {"ShootButton", "PassButton", "TackleButton", "MiniMap", "ScorePanel"})
            if (eng::Transform* c = canvas.transform().Find(control))
                if (auto* rect = c->gameObject().GetComponent<eng::RectTransform>())
                    edge.covers.emplace_back(*rect);
        if (eng::Transform* strip = canvas.transform().Find("ScorePanel")) // the clock under the strip
            if (eng::Transform* c = strip->Find("ClockPanel"))
                if (auto* rect = c->gameObject().GetComponent<eng::RectTransform>())
                    edge.covers.emplace_back(*rect);
        edge.stick = eng::Ref<kits::Joystick>(stick);
        tag.SetActive(false);
    };
    pointerTo("BallPointer", "BALL", layout.ball ? &layout.ball->gameObject() : nullptr,
              Color(1.f, 1.f, 1.f, 0.9f));
    pointerTo("PlayerPointer", "YOU", scene.FindWithTag("PlayerSelected"), Color(1.f, 0.9f, 0.15f, 0.95f));

    // What a restart of the human side waits for, under the score strip.
    auto& prompt = scene.Spawn("RestartPromptHolder").Add<soccer::RestartPrompt>();
    prompt.flow = eng::Ref<soccer::InGameState_Script>(flow);
    eng::Text& promptText = Label(canvas, "RestartPrompt", "", {0.5f, 1.f}, {0.f, -124.f}, {760.f, 48.f}, 30,
                                  Color(1.f, 0.82f, 0.25f, 1.f));
    prompt.label = eng::Ref<eng::Text>(promptText);
    promptText.gameObject().SetActive(false);
}

} // namespace scenes::match
