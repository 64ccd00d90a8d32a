#include "shell/GameSettings.h"

#include <algorithm>
#include <cstdio>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "kits/TouchControl.h"
#include "kits/TouchKey.h"
#include "shell/PrefsKeys.h"

namespace shell {

namespace {

// A stored setting, or its default when absent or out of range (with one log line).
int Read(const prefs::SettingKey& k) {
    // An absent key is normal before the first save, so it gives the default without a log line.
    if (!prefs::Has(k.key)) return k.key.absent;
    const int v = prefs::Get(k.key);
    if (v >= k.min && v <= k.max) return v;
    eng::Log(std::string("Setting \"") + k.key.name + "\" holds " + std::to_string(v) + ", outside " +
             std::to_string(k.min) + ".." + std::to_string(k.max) + ": using " +
             std::to_string(k.key.absent));
    return k.key.absent;
}

} // namespace

GameSettings GameSettings::Load() {
    GameSettings s;
    s.masterVolume = Read(prefs::kMasterVolume);
    s.musicVolume = Read(prefs::kMusicVolume);
    s.effectsVolume = Read(prefs::kEffectsVolume);
    s.muted = Read(prefs::kMuted) != 0;
    s.fullScreen = Read(prefs::kFullScreen) != 0;
    s.resolutionScaleAuto = Read(prefs::kResolutionScaleAuto) != 0;
    s.frameRateCap = Read(prefs::kFrameRateCap);
    const auto& caps = prefs::kFrameRateCaps;
    if (std::find(caps.begin(), caps.end(), s.frameRateCap) == caps.end()) {
        eng::Log("Setting \"" + std::string(prefs::kFrameRateCap.key.name) + "\" holds " +
                 std::to_string(s.frameRateCap) + ", not an offered cap: using " +
                 std::to_string(prefs::kFrameRateCap.key.absent));
        s.frameRateCap = prefs::kFrameRateCap.key.absent;
    }
    s.touchControlSize = Read(prefs::kTouchControlSize);
    // The window's size is kept only as a pair.
    s.windowWidth = Read(prefs::kWindowWidth);
    s.windowHeight = Read(prefs::kWindowHeight);
    if (s.windowWidth == 0 || s.windowHeight == 0) s.windowWidth = s.windowHeight = 0;
    return s;
}

void GameSettings::Save() const {
    prefs::Set(prefs::kMasterVolume.key, masterVolume);
    prefs::Set(prefs::kMusicVolume.key, musicVolume);
    prefs::Set(prefs::kEffectsVolume.key, effectsVolume);
    prefs::Set(prefs::kMuted.key, muted ? 1 : 0);
    prefs::Set(prefs::kFullScreen.key, fullScreen ? 1 : 0);
    prefs::Set(prefs::kResolutionScaleAuto.key, resolutionScaleAuto ? 1 : 0);
    prefs::Set(prefs::kFrameRateCap.key, frameRateCap);
    prefs::Set(prefs::kTouchControlSize.key, touchControlSize);
    if (windowWidth > 0 && windowHeight > 0) {
        prefs::Set(prefs::kWindowWidth.key, windowWidth);
        prefs::Set(prefs::kWindowHeight.key, windowHeight);
    }
}

std::string GameSettings::ToJson() const {
    // The longest text, with seven 11-character numbers and false twice, is 216 characters, so it
    // fits.
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"master_volume\":%d,\"music_volume\":%d,\"effects_volume\":%d,\"muted\":%s,"
                  "\"full_screen\":%s,\"frame_rate_cap\":%d,\"touch_control_size\":%d,\"window\":[%d,%d]}",
                  masterVolume, musicVolume, effectsVolume, muted ? "true" : "false",
                  fullScreen ? "true" : "false", frameRateCap, touchControlSize, windowWidth, windowHeight);
    return buf;
}

SettingsSystem& SettingsSystem::Install(eng::Engine& engine) {
    // A second call returns the installed system and does not read the store again.
    if (SettingsSystem* s = Of(engine)) return *s;
    auto& s = static_cast<SettingsSystem&>(engine.AddSystem(std::make_unique<SettingsSystem>()));
    // Set before Report, which does nothing without an engine.
    s.engine = &engine;
    s.current = GameSettings::Load();
    s.Report();
    return s;
}

SettingsSystem* SettingsSystem::Of(eng::Engine& engine) {
    return engine.GetSystem<SettingsSystem>();
}

SettingsSystem* SettingsSystem::Current() {
    return eng::Engine::HasCurrent() ? Of(eng::Engine::Current()) : nullptr;
}

void SettingsSystem::Apply() {
    if (!engine) return;
    if (live) {
        auto& audio = engine->GetOrAddSystem<eng::AudioSystem>();
        audio.masterVolume = static_cast<float>(current.masterVolume) / 100.f;
        audio.musicVolume = static_cast<float>(current.musicVolume) / 100.f;
        audio.effectsVolume = static_cast<float>(current.effectsVolume) / 100.f;
        audio.muted = current.muted;
        engine->time().targetFrameRate = current.frameRateCap;
    }
    ApplyTouchSize();
}

void SettingsSystem::Commit() {
    current.Save();
    Report();
}

void SettingsSystem::Report() const {
    if (engine) engine->report()["settings"] = current.ToJson();
}

void SettingsSystem::AfterSceneLoad() {
    ApplyTouchSize(); // the new scene's controls are at their built size
}

// Every on-screen control takes the scale itself (not a change of its size), so applying twice,
// a layout that moves a control and a scene load all leave it at the player's size.
void SettingsSystem::ApplyTouchSize() {
    if (!engine) return;
    const float k = static_cast<float>(std::clamp(current.touchControlSize, prefs::kTouchControlSize.min,
                                                  prefs::kTouchControlSize.max)) /
                    100.f;
    eng::Scene& scene = engine->scene();
    for (kits::Joystick* j : scene.FindObjectsOfType<kits::Joystick>(true))
        j->touchScale = k;
    // A control inside a marked group (a mode's button panel) grows with the group.
    auto marked = [](const eng::GameObject& o) {
        return o.GetComponent<kits::TouchControl>() || o.GetComponent<kits::TouchKey>();
    };
    auto scale = [&](eng::Component* c, float most) {
        auto* rect = c->GetComponent<eng::RectTransform>();
        if (!rect) return;
        bool inGroup = false;
        for (const eng::Transform* p = c->transform().parent(); p && !inGroup; p = p->parent())
            inGroup = marked(p->gameObject());
        rect->controlScale = inGroup ? 1.f : std::min(k, most);
    };
    for (kits::TouchKey* t : scene.FindObjectsOfType<kits::TouchKey>(true))
        if (!t->GetComponent<kits::TouchControl>()) scale(t, k);
    for (kits::TouchControl* t : scene.FindObjectsOfType<kits::TouchControl>(true))
        scale(t, t->maxScale);
}

} // namespace shell
