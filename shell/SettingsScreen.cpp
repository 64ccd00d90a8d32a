#include "shell/SettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "kits/UprightLayout.h"
#include "shell/GameSettings.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsWidgets.h"

namespace shell {

using eng::Vector2;
using namespace widgets;

namespace {

std::string Percent(int v) {
    return std::to_string(v) + "%";
}
// A cap of 0 means no limit and reads "No cap"; 60 reads "60 fps".
std::string CapText(int fps) {
    return fps > 0 ? std::to_string(fps) + " fps" : "No cap";
}

} // namespace

void SettingsScreen::Open() {
    if (!panel) return;
    panel->SetActive(true);
    // The value texts and the setting buttons are built with empty captions, so they need filling
    // on opening; this also picks up settings changed while the panel was hidden.
    Show();
}

void SettingsScreen::Close() {
    // Ignores a close while already hidden, so Commit and onClose run once per opening.
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    if (SettingsSystem* s = SettingsSystem::Current()) s->Commit();
    if (onClose) onClose();
}

void SettingsScreen::Show() {
    SettingsSystem* sys = SettingsSystem::Current();
    if (!sys) return;
    const GameSettings& s = sys->current;
    m_showing = true;
    if (master) master->SetValue(static_cast<float>(s.masterVolume));
    if (music) music->SetValue(static_cast<float>(s.musicVolume));
    if (effects) effects->SetValue(static_cast<float>(s.effectsVolume));
    if (touchSize) touchSize->SetValue(static_cast<float>(s.touchControlSize));
    m_showing = false;
    if (masterValue) masterValue->text = Percent(s.masterVolume);
    if (musicValue) musicValue->text = Percent(s.musicVolume);
    if (effectsValue) effectsValue->text = Percent(s.effectsVolume);
    if (touchSizeValue) touchSizeValue->text = Percent(s.touchControlSize);
    if (mute)
        if (eng::Text* t = ButtonText(*mute)) t->text = s.muted ? "Sound: off" : "Sound: on";
    if (fullScreen)
        if (eng::Text* t = ButtonText(*fullScreen))
            t->text = s.fullScreen ? "Full screen: on" : "Full screen: off";
    if (frameRate)
        if (eng::Text* t = ButtonText(*frameRate)) t->text = "Frame rate: " + CapText(s.frameRateCap);
    if (resolutionScale)
        if (eng::Text* t = ButtonText(*resolutionScale))
            t->text = s.resolutionScaleAuto ? "Resolution scale: Auto" : "Resolution scale: Full";
}

void SettingsScreen::ToggleMute() {
    SettingsSystem* sys = SettingsSystem::Current();
    if (!sys) return;
    sys->current.muted = !sys->current.muted;
    sys->Apply();
    Show();
}

void SettingsScreen::ToggleFullScreen() {
    SettingsSystem* sys = SettingsSystem::Current();
    if (!sys) return;
    sys->current.fullScreen = !sys->current.fullScreen; // the front end follows on its next frame
    Show();
}

void SettingsScreen::ToggleResolutionScale() {
    SettingsSystem* sys = SettingsSystem::Current();
    if (!sys) return;
    sys->current.resolutionScaleAuto = !sys->current.resolutionScaleAuto; // the renderer follows
    Show();
}

// Steps through the offered caps and wraps round: 30, 60, 120, 0 (no cap), then 30 again. A
// current value that is not in the list, such as 75, also goes to 30.
void SettingsScreen::NextFrameRateCap() {
    SettingsSystem* sys = SettingsSystem::Current();
    if (!sys) return;
    const auto& caps = prefs::kFrameRateCaps;
    auto it = std::find(caps.begin(), caps.end(), sys->current.frameRateCap);
    sys->current.frameRateCap = (it == caps.end() || it + 1 == caps.end()) ? caps.front() : *(it + 1);
    sys->Apply();
    Show();
}

// Joins the list that SettingsOrHelpOpen looks through.
void SettingsScreen::Awake() {
    RegisterSettingsScreen(*this);
}

void SettingsScreen::Update() {
    if (isOpen() && eng::Input::GetKeyDown(eng::KeyCode::Escape)) Close();
}

SettingsScreen& BuildSettingsScreen(eng::Scene& scene) {
    eng::GameObject& root = scene.Spawn("SettingsCanvas");
    root.Add<eng::RectTransform>();
    auto& canvas = root.Add<eng::Canvas>();
    canvas.sortingOrder = 600; // above the interface and the banner, below a fade
    // Held upright: one column in a 500-wide reference, each slider under its label.
    auto& upright = root.Add<kits::UprightLayout>();
    upright.uprightReference = {500.f, 1000.f};
    upright.canvases.emplace_back(canvas);
    auto uprightAt = [&](eng::Component& widget, eng::Vector2 pos, eng::Vector2 size) {
        upright.Add(*widget.GetComponent<eng::RectTransform>(), {kCentre, pos, size, kCentre});
    };
    auto& screen = root.Add<SettingsScreen>();
    eng::Ref<SettingsScreen> self(screen);

    eng::GameObject& cover = root.Child("SettingsPanel");
    cover.Add<eng::RectTransform>().Stretch();
    cover.Add<eng::Image>().color = eng::Color(0.f, 0.f, 0.f, 0.55f); // keeps taps off what is behind
    screen.panel = eng::Ref<eng::GameObject>(cover);
    eng::GameObject& card = cover.Child("SettingsCard");
    Place(card, kCentre, {0.f, 0.f}, {760.f, 600.f});
    card.Add<eng::Image>().color = kPanel;
    auto& title = Label(card, "SettingsTitle", "SETTINGS", {0.f, 255.f}, {700.f, 60.f}, 40,
                        eng::TextAnchor::MiddleCenter, kAccent);
    uprightAt(*card.GetComponent<eng::Image>(), {0.f, 0.f}, {490.f, 990.f});
    uprightAt(title, {0.f, 450.f}, {440.f, 60.f});

    // Slider rows: label, slider, value. The settings in force change as the slider moves.
    struct Row {
        const char* name;
        const char* label;
        float min, max;
        int GameSettings::*field;
        eng::Ref<eng::Slider> SettingsScreen::*slider;
        eng::Ref<eng::Text> SettingsScreen::*value;
    };
    const Row rows[] = {
        {"MasterVolume", "Master volume", 0.f, 100.f, &GameSettings::masterVolume, &SettingsScreen::master,
         &SettingsScreen::masterValue},
        {"MusicVolume", "Music", 0.f, 100.f, &GameSettings::musicVolume, &SettingsScreen::music,
         &SettingsScreen::musicValue},
        {"EffectsVolume", "Effects", 0.f, 100.f, &GameSettings::effectsVolume, &SettingsScreen::effects,
         &SettingsScreen::effectsValue},
        {"TouchControlSize", "Touch controls", 60.f, 160.f, &GameSettings::touchControlSize,
         &SettingsScreen::touchSize, &SettingsScreen::touchSizeValue},
    };
    float y = 175.f, uy = 380.f;
    for (const Row& row : rows) {
        uprightAt(Label(card, std::string(row.name) + "Label", row.label, {-230.f, y}, {240.f, 48.f}),
                  {-100.f, uy}, {240.f, 48.f});
        eng::GameObject& s = card.Child(std::string(row.name) + "Slider");
        Place(s, kCentre, {50.f, y}, {300.f, 40.f});
        auto& slider = s.Add<eng::Slider>();
        uprightAt(slider, {0.f, uy - 50.f}, {440.f, 48.f});
        slider.minValue = row.min;
        slider.maxValue = row.max;
        slider.wholeNumbers = true;
        screen.*row.slider = eng::Ref<eng::Slider>(slider);
        auto& value = Label(card, std::string(row.name) + "Value", "", {280.f, y}, {120.f, 48.f}, 26,
                            eng::TextAnchor::MiddleRight);
        screen.*row.value = eng::Ref<eng::Text>(value);
        uprightAt(value, {160.f, uy}, {120.f, 48.f});
        eng::Ref<eng::Text> valueRef(value);
        auto field = row.field;
        slider.onValueChanged.push_back([self, valueRef, field](float v) {
            if (!self || self->m_showing) return;
            SettingsSystem* sys = SettingsSystem::Current();
            if (!sys) return;
            sys->current.*field = static_cast<int>(std::lround(v));
            sys->Apply();
            if (valueRef) valueRef->text = Percent(sys->current.*field);
        });
        y -= 70.f;
        uy -= 110.f;
    }

    screen.mute =
        eng::Ref<eng::Button>(MakeButton(card, "MuteButton", "", kCentre, {-185.f, -115.f}, {330.f, 60.f}));
    screen.mute->AddListener([self] {
        if (self) self->ToggleMute();
    });
    screen.fullScreen = eng::Ref<eng::Button>(
        MakeButton(card, "FullScreenButton", "", kCentre, {185.f, -115.f}, {330.f, 60.f}));
    screen.fullScreen->AddListener([self] {
        if (self) self->ToggleFullScreen();
    });
    screen.frameRate = eng::Ref<eng::Button>(
        MakeButton(card, "FrameRateButton", "", kCentre, {-185.f, -190.f}, {330.f, 60.f}));
    screen.frameRate->AddListener([self] {
        if (self) self->NextFrameRateCap();
    });
    screen.resolutionScale = eng::Ref<eng::Button>(
        MakeButton(card, "ResolutionScaleButton", "", kCentre, {185.f, -190.f}, {330.f, 60.f}));
    screen.resolutionScale->AddListener([self] {
        if (self) self->ToggleResolutionScale();
    });
    auto& done =
        MakeButton(card, "CloseSettingsButton", "Done", kCentre, {0.f, -260.f}, {300.f, 60.f}, kButtonDim);
    done.AddListener([self] {
        if (self) self->Close();
    });
    float by = -82.f;
    for (eng::Button* b : {screen.mute.Get(), screen.fullScreen.Get(), screen.frameRate.Get(),
                           screen.resolutionScale.Get(), &done}) {
        uprightAt(*b, {0.f, by}, {b == &done ? 300.f : 440.f, 84.f});
        by -= 92.f;
    }
    cover.SetActive(false);
    return screen;
}

} // namespace shell
