#pragma once
// The settings screen: master, music and effects volume, mute, full screen, frame-rate cap and
// touch-control size. It opens over whatever is on screen (the hub, a pause panel), edits the
// settings in force at once (the sound follows while a slider moves) and commits them to the
// store when it closes. Built once per scene by BuildSettingsScreen; any button may Open it.
#include <functional>
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace shell {

class SettingsScreen : public eng::Component {
public:
    SettingsScreen() { SetProcessMode(eng::ProcessMode::Always); } // runs over a pause

    eng::Ref<eng::GameObject> panel;                         // the screen itself (inactive while closed)
    eng::Ref<eng::Slider> master, music, effects, touchSize; // 0..100, 0..100, 0..100, 60..160
    eng::Ref<eng::Text> masterValue, musicValue, effectsValue, touchSizeValue;
    eng::Ref<eng::Button> mute, fullScreen, frameRate, resolutionScale;
    std::function<void()> onClose; // called after the screen closed (a pause panel shows again)

    bool isOpen() const { return panel && panel->activeSelf(); }
    void Open();
    void Close(); // commits to the store

    // The button actions, also what tests press.
    void ToggleMute();
    void ToggleFullScreen();
    void NextFrameRateCap();
    void ToggleResolutionScale();

    void Awake() override;  // joins the scene's list of open-able overlays
    void Update() override; // Escape closes the screen

private:
    friend SettingsScreen& BuildSettingsScreen(eng::Scene& scene);
    void Show();            // the controls from the settings in force
    bool m_showing = false; // filling the controls: their change events are not edits
};

// Builds the (closed) settings screen on a canvas of its own, drawn above the scene's others.
SettingsScreen& BuildSettingsScreen(eng::Scene& scene);

} // namespace shell
