#pragma once
// The game in a window: owns the window and GL context, the scene renderer, the interface
// layer, the sound device and the SDL input, and plugs them into one engine. The engine's
// frame loop calls Draw at its drawing step; the caller pumps events before each frame.
//
//   FrontEnd fe; fe.Open(config, error); fe.Attach(engine);
//   while (fe.PumpEvents()) engine.Frame(dt);   // Frame draws through engine.onDraw
#include <memory>
#include <string>
#include <vector>

#include "app/AudioDevice.h"
#include "app/AudioMixer.h"
#include "app/ImGuiLayer.h"
#include "app/ResolutionScaler.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "app/SdlInput.h"
#include "app/WidgetPainter.h"
#include "app/Window.h"
#include "engine_interface/core/Engine.h"

namespace app {

struct FrontEndConfig : WindowConfig {
    bool audio = true;      // open the sound device (none: the game runs silent)
    bool debugDraw = false; // overlay the debug lines
    // The 3D scene's share of the window: 0.5..1 fixed, or 0 for the player's setting (Auto lets
    // the renderer lower it while frames run late, when `adaptiveScale`; scripted runs keep 1).
    float resolutionScale = 0.f;
    bool adaptiveScale = true;
};

class FrontEnd {
public:
    FrontEnd() = default;
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    bool Open(const FrontEndConfig& config, std::string& error);
    void Attach(eng::Engine& engine);
    void Detach();

    // Feeds SDL's events to the engine and updates the screen size; false on a quit request.
    bool PumpEvents();
    // Draws the engine's scene and interface and shows it (the engine's drawing step).
    void Draw();

    // The next drawn frame is kept as an image (before it is shown).
    void RequestCapture() { m_captureNext = true; }
    bool HasCapture() const { return !m_capture.empty(); }
    RgbaImage TakeCapture() { return std::move(m_capture); }

    Window& window() { return m_window; }
    SceneRenderer& renderer() { return *m_renderer; }
    AudioDevice& audio() { return m_audio; }
    bool audioOpen() const { return m_audio.isOpen(); }
    void SetDebugDraw(bool on) { m_debugDraw = on; }
    // 0.5..1 fixes the 3D scene's share of the window; 0 hands it back to the settings.
    void SetResolutionScale(float scale) { m_fixedScale = scale; }
    int focusLosses() const { return m_input.focusLosses(); }

private:
    void SubmitAudio();
    // The player's settings (FrontEndSettings.cpp): sound and frame rate follow them, and a window
    // on a display takes its remembered size and full-screen state and remembers changes to them.
    void AdoptSettings();
    void FollowSettings();

    Window m_window;
    std::unique_ptr<SceneRenderer> m_renderer;
    std::unique_ptr<ImGuiLayer> m_imgui;
    std::unique_ptr<WidgetPainter> m_widgets;
    AudioDevice m_audio;
    SdlInput m_input;
    eng::Engine* m_engine = nullptr;
    std::vector<MixVoice> m_voices;
    bool m_debugDraw = false;
    bool m_remembersWindow = false; // on a display, opened at the default size
    bool m_fullScreen = false;      // what the window was last set to
    bool m_captureNext = false;
    float m_fixedScale = 0.f;
    bool m_adaptiveScale = true;
    ResolutionScaler m_scaler;
    std::uint64_t m_frameStart = 0; // performance counter when the frame's events were read
    bool Adapting() const;          // the scale follows the frames' timing
    float SceneScale() const;
    RgbaImage m_capture;
};

} // namespace app
