#include "scenes/MatchUpright.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "kits/UprightLayout.h"

namespace scenes::match {

namespace {

using eng::Vector2;
using Place = kits::UprightLayout::Place;

constexpr Vector2 kKeep{-1.f, -1.f}; // the pivot as built
constexpr float kOwnScale = 0.f;     // a touch control keeps the scale the touch size gives it
constexpr Vector2 kTop{0.5f, 1.f}, kCentre{0.5f, 0.5f}, kBottomRight{1.f, 0.f}, kTopRight{1.f, 1.f};

} // namespace

float UprightLens::FieldOfView(float wide, float aspect, float minHorizontal, float widest) {
    if (aspect <= 0.f) return wide;
    const float half = std::tan(minHorizontal * 0.5f * eng::kDeg2Rad) / aspect;
    const float vertical = 2.f * std::atan(half) / eng::kDeg2Rad;
    return std::clamp(vertical, wide, std::max(wide, widest));
}

void UprightLens::Start() {
    if (const auto* lens = GetComponent<eng::Camera>()) m_wide = lens->fieldOfView;
}

void UprightLens::LateUpdate() {
    auto* lens = GetComponent<eng::Camera>();
    if (!lens || m_wide <= 0.f) return;
    lens->fieldOfView = FieldOfView(m_wide, lens->aspect(), minHorizontalDegrees, maxDegrees);
}

void AddUprightLayout(eng::Scene& scene) {
    eng::GameObject* canvas = scene.Find("MatchCanvas");
    if (!canvas) return;
    auto& layout = canvas->Add<kits::UprightLayout>();
    for (const char* name : {"MatchCanvas", "PresentationCanvas"})
        if (eng::GameObject* o = scene.FindIncludingInactive(name))
            if (auto* c = o->GetComponent<eng::Canvas>()) layout.canvases.emplace_back(c);
    for (auto* stick : scene.FindObjectsOfType<kits::Joystick>(true))
        layout.sticks.emplace_back(stick);

    auto move = [&](const std::string& name, const Place& place) {
        eng::GameObject* o = scene.FindIncludingInactive(name);
        if (auto* r = o ? o->GetComponent<eng::RectTransform>() : nullptr) layout.Add(*r, place);
    };
    auto button = [&](const std::string& name, Vector2 anchor, Vector2 centre, Vector2 size, int font) {
        move(name, {anchor, centre, size, kCentre, 0, kOwnScale});
        if (eng::GameObject* o = scene.FindIncludingInactive(name + "Text"))
            if (auto* t = o->GetComponent<eng::Text>()) layout.AddFont(*t, font);
    };

    // The top: the score strip (its flags and clock hang on it) a little larger, the pause button
    // in the corner, the key hints, the mini-map and the restart prompt under them.
    move("ScorePanel", {kTop, {0.f, -12.f}, {300.f, 56.f}, kKeep, 0, 1.15f});
    button("PauseButton", kTopRight, {-58.f, -58.f}, {96.f, 96.f}, 36);
    move("Help", {kTop, {0.f, -140.f}, {680.f, 60.f}, {0.5f, 1.f}, 24});
    move("MiniMap", {kTop, {0.f, -206.f}, {400.f, 96.f}, {0.5f, 1.f}});
    move("RestartPrompt", {kTop, {0.f, -312.f}, {700.f, 90.f}, {0.5f, 1.f}, 30});

    // The thumb's buttons, bottom right, clear of the stick's reach at the bottom left.
    move("ShootButton", {kBottomRight, {-100.f, 112.f}, {136.f, 136.f}, kCentre, 0, kOwnScale});
    move("PassButton", {kBottomRight, {-256.f, 92.f}, {136.f, 136.f}, kCentre, 0, kOwnScale});
    move("TackleButton", {kBottomRight, {-100.f, 272.f}, {136.f, 136.f}, kCentre, 0, kOwnScale});

    // MATCH DAY in a column: Back and the title on top, the flags and names, KICK OFF below.
    move("KickOffPanel", {kCentre, {0.f, 10.f}, {700.f, 640.f}});
    button("MatchDayBackButton", kCentre, {-245.f, 255.f}, {170.f, 90.f}, 30);
    move("KickOffTitle", {kCentre, {75.f, 255.f}, {360.f, 70.f}, kKeep, 44});
    move("KICK_OFF_FlagPlyr1", {kCentre, {-170.f, 90.f}, {216.f, 144.f}});
    move("KICK_OFF_FlagPlyr2", {kCentre, {170.f, 90.f}, {216.f, 144.f}});
    move("Versus", {kCentre, {0.f, 90.f}, {100.f, 80.f}});
    move("KICK_OFF_Player1FlagName", {kCentre, {-170.f, -20.f}, {320.f, 44.f}, kKeep, 30});
    move("KICK_OFF_Player2FlagName", {kCentre, {170.f, -20.f}, {320.f, 44.f}, kKeep, 30});
    button("KickOffButton", kCentre, {0.f, -200.f}, {420.f, 110.f}, 44);

    move("GoalReactionPanel", {kCentre, {0.f, 60.f}, {700.f, 150.f}});
    move("GoalText", {kCentre, {0.f, 0.f}, {680.f, 140.f}});

    if (eng::GameObject* camera = scene.FindWithTag("MainCamera"))
        if (camera->GetComponent<eng::Camera>()) camera->Add<UprightLens>();
}

} // namespace scenes::match
