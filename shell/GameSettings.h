#pragma once
// The player's settings, shared by every mode: master, music and effects volume, mute, full
// screen, frame-rate cap and the size of the on-screen controls, plus the window's remembered
// size. They live in the preferences store under the keys of PrefsKeys.h.
//
// SettingsSystem holds the settings in force for the whole run (it survives scene loads). The
// settings screen edits them live (the sound follows at once) and commits them to the store
// when it closes. Only the windowed front end lets them act on sound, frame rate and window
// (`live`); a headless run keeps them as they are and reports them in its summary ("settings").
#include <string>

#include "engine_interface/core/Engine.h"

namespace shell {

struct GameSettings {
    int masterVolume = 80;  // percent, 0..100
    int musicVolume = 70;   // percent, 0..100
    int effectsVolume = 90; // percent, 0..100
    bool muted = false;
    bool fullScreen = false;
    bool resolutionScaleAuto = true; // the 3D scene drawn smaller while frames run late
    int frameRateCap = 60;           // frames per second, one of kFrameRateCaps (0: no cap)
    int touchControlSize = 100;      // percent of the controls' built size, 60..160
    int windowWidth = 0;             // screen pixels of the last windowed run; 0 when none yet
    int windowHeight = 0;

    // From the store. A stored value out of range gives the default, with one log line naming it.
    static GameSettings Load();
    // Into the store (it reaches disk at the end of the frame).
    void Save() const;
    // One JSON object for the headless summary.
    std::string ToJson() const;
    bool operator==(const GameSettings&) const = default;
};

class SettingsSystem : public eng::EngineSystem {
public:
    // Adds the system to `engine` (once) with the settings read from the store, and reports them.
    static SettingsSystem& Install(eng::Engine& engine);
    // The engine's system; null when none was installed.
    static SettingsSystem* Of(eng::Engine& engine);
    static SettingsSystem* Current();

    GameSettings current; // what is in force now
    bool live = false;    // the front end: sound, frame rate and window follow `current`

    // Pushes `current` into the engine: the audio volumes and the frame-rate cap when live, and
    // the size of the scene's on-screen controls.
    void Apply();
    // Writes `current` into the store and the summary.
    void Commit();
    void Report() const;

    void AfterSceneLoad() override; // the new scene's on-screen controls get the player's size

    eng::Engine* engine = nullptr;

private:
    void ApplyTouchSize();
};

} // namespace shell
