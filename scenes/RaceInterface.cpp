// The interface of "Race": speed digits and gear, the rpm needle and bar, the nitrous bar, lap
// times, the rewind button, on-screen pedals and the steering stick.
#include "driving/RaceHud.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "kits/Joystick.h"
#include "scenes/PortraitLayout.h"
#include "scenes/RacePause.h"
#include "scenes/RaceScene.h"
#include "scenes/WidgetBuild.h"

namespace scenes::race {

using namespace eng;
using widgets::Place;

namespace {

PointerEvents& Pedal(GameObject& canvas, const std::string& name, const std::string& label, Vector2 pos,
                     Color color) {
    GameObject& o = canvas.Child(name);
    Place(o, {1.f, 0.f}, {0.5f, 0.5f}, pos, {120.f, 150.f});
    o.Add<Image>().color = color;
    auto& pe = o.Add<PointerEvents>();
    widgets::PlainText(o, name + "Text", label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 40.f}, 24,
                       Color::White(), TextAnchor::MiddleCenter);
    return pe;
}

} // namespace

void BuildInterface(Scene& s, RaceLayout& layout) {
    GameObject& canvas = s.Spawn("RaceCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>().sortingOrder = 1;
    auto* cc = layout.player.car;

    // Speed: three digits and the gear, bottom centre.
    GameObject& speedo = canvas.Child("Speedo");
    Place(speedo, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 20.f}, {260.f, 110.f});
    speedo.Add<Image>().color = Color(0.f, 0.f, 0.f, 0.45f);
    const char* names[] = {"Digit0", "Digit1", "Digit2", "Gear"};
    for (int i = 0; i < 4; ++i) {
        GameObject& d = speedo.Child(names[i]);
        Place(d, {0.f, 0.5f}, {0.f, 0.5f}, {14.f + 46.f * i + (i == 3 ? 40.f : 0.f), 8.f}, {44.f, 70.f});
        auto& t = d.Add<Text>();
        t.fontSize = i == 3 ? 44 : 56;
        t.color = i == 3 ? Color(1.f, 0.8f, 0.1f) : Color::White();
        t.raycastTarget = false;
    }
    widgets::PlainText(speedo, "Unit", "MPH", {0.f, 0.f}, {0.f, 0.f}, {60.f, 2.f}, {80.f, 22.f}, 16,
                       Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter);
    speedo.Add<driving::speedoMeter>().cc = Ref<driving::carController>(cc);

    // Rpm: a bar and a needle above the digits.
    auto& rpm = widgets::PlainImage(canvas, "RpmBar", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 136.f}, {260.f, 14.f},
                                    Color(1.f, 0.35f, 0.1f, 0.9f));
    rpm.filled = true;
    GameObject& needle = canvas.Child("RpmNeedle");
    Place(needle, {0.5f, 0.f}, {0.5f, 0.f}, {-150.f, 60.f}, {6.f, 60.f});
    needle.Add<Image>().color = Color(1.f, 0.2f, 0.1f);
    auto& tacho = needle.Add<driving::tachometer>();
    tacho.cc = Ref<driving::carController>(cc);
    tacho.maxInput = 7000.f;
    tacho.multiplier = 60.f;
    tacho.rotationSpeed = 6.f;
    tacho.correction = -45.f;

    // Nitrous bar.
    widgets::PlainText(canvas, "NitroLabel", "NITRO (Shift)", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 174.f},
                       {260.f, 20.f}, 16, Color(0.6f, 0.9f, 1.f), TextAnchor::MiddleCenter);
    auto& nitro = widgets::PlainImage(canvas, "NitrousBar", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 156.f},
                                      {260.f, 12.f}, Color(0.2f, 0.7f, 1.f, 0.95f));
    nitro.filled = true;
    nitro.gameObject().Add<driving::NitrousBarScript>().car = Ref<driving::carController>(cc);

    // Lap times, top left.
    auto& lap = widgets::PlainText(canvas, "LapText", "", {0.f, 1.f}, {0.f, 1.f}, {16.f, -12.f},
                                   {560.f, 34.f}, 26, Color::White(), TextAnchor::UpperLeft);
    widgets::PlainText(canvas, "Help",
                       "Steer A/D or stick   Gas W   Brake S   Handbrake Space   Nitro Shift   Reset R   "
                       "Rewind T   Pause Esc",
                       {0.f, 1.f}, {0.f, 1.f}, {16.f, -48.f}, {900.f, 22.f}, 15, Color(1.f, 1.f, 1.f, 0.7f),
                       TextAnchor::UpperLeft);
    auto& hud = canvas.Add<driving::RaceHud>();
    hud.stats = Ref<driving::RaceStats>(layout.stats);
    hud.car = Ref<driving::carController>(cc);
    hud.lapText = Ref<Text>(&lap);
    hud.rpmBar = Ref<Image>(&rpm);

    // Rewind button, top right.
    GameObject& rw = canvas.Child("RewindBtn");
    Place(rw, {1.f, 1.f}, {1.f, 1.f}, {-16.f, -16.f}, {150.f, 56.f});
    rw.Add<Image>().color = Color(0.3f, 0.2f, 0.6f, 0.85f);
    Ref<driving::TimeController> rewind(layout.rewind);
    rw.Add<Button>().AddListener([rewind] {
        if (rewind) rewind->ShiftTime();
    });
    widgets::PlainText(rw, "RewindText", "REWIND", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 56.f}, 24,
                       Color::White(), TextAnchor::MiddleCenter);

    // Touch: pedals bottom right, the stick bottom left (steering only).
    auto& pedals = canvas.Add<driving::TouchPedals>();
    pedals.gas =
        Ref<PointerEvents>(&Pedal(canvas, "GasPedal", "GAS", {-90.f, 110.f}, Color(0.15f, 0.6f, 0.2f, 0.8f)));
    pedals.brake = Ref<PointerEvents>(
        &Pedal(canvas, "BrakePedal", "BRAKE", {-230.f, 110.f}, Color(0.75f, 0.15f, 0.1f, 0.8f)));
    auto& stick = s.Spawn("Joystick").Add<kits::Joystick>();
    stick.verticalAxis = "StickVertical"; // the pedals own "Vertical"

    // Upright phone: the dashboard goes under the lap line, the pedals stack on the right.
    auto& portrait = canvas.Add<PortraitLayout>();
    portrait.stick = Ref<kits::Joystick>(&stick);
    auto rect = [&](const char* name) -> RectTransform& {
        return *s.Find(name)->GetComponent<RectTransform>();
    };
    portrait.Add(rect("Speedo"), {0.5f, 1.f}, {0.f, -300.f});
    portrait.Add(rect("RpmBar"), {0.5f, 1.f}, {0.f, -184.f});
    portrait.Add(rect("NitrousBar"), {0.5f, 1.f}, {0.f, -164.f});
    portrait.Add(rect("NitroLabel"), {0.5f, 1.f}, {0.f, -146.f});
    portrait.Add(rect("RpmNeedle"), {0.5f, 1.f}, {-150.f, -250.f});
    portrait.Add(rect("GasPedal"), {1.f, 0.f}, {-66.f, 100.f});
    portrait.Add(rect("BrakePedal"), {1.f, 0.f}, {-66.f, 270.f});
    portrait.Add(rect("RewindBtn"), {1.f, 1.f}, {-16.f, -84.f});

    // II, left of the rewind button.
    BuildRacePause(s, canvas, "Race", {-180.f, -16.f});
    portrait.Add(rect("PauseButton"), {1.f, 1.f}, {-180.f, -84.f});
}

} // namespace scenes::race
