#include "app/FrontEnd.h"

#include "engine_interface/prefs/PlayerPrefs.h"
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine_interface/core/Log.h"
#include "engine_interface/render/DebugDraw.h"
#include "shell/GameSettings.h"

namespace app {

FrontEnd::~FrontEnd() {
    // Detach writes to the engine, so an engine still attached must be alive here.
    Detach();
    m_audio.Close();
    // GL objects go before their context.
    m_widgets.reset();
    m_imgui.reset();
    m_renderer.reset();
    m_window.Close();
}

bool FrontEnd::Open(const FrontEndConfig& c, std::string& error) {
    if (!m_window.Open(c, error)) return false;
    m_debugDraw = c.debugDraw;
    m_fixedScale = c.resolutionScale;
    m_adaptiveScale = c.adaptiveScale;
    // Scripted offscreen runs and an asked-for size keep the size they were given.
    m_remembersWindow = !c.offscreen && c.width == WindowConfig{}.width && c.height == WindowConfig{}.height;
    m_renderer = std::make_unique<SceneRenderer>();
    std::string glError;
    if (!m_renderer->Init(m_window.es(), glError)) {
        error = "the scene shaders did not build: " + glError;
        return false;
    }
    m_imgui = std::make_unique<ImGuiLayer>();
    if (!m_imgui->Init(m_window.es(), glError)) {
        error = "the interface shaders did not build: " + glError;
        return false;
    }
    m_widgets = std::make_unique<WidgetPainter>(*m_imgui, m_renderer->textures());
    m_input.OpenAccelerometer();
    if (c.audio) m_audio.Open();
    return true;
}

void FrontEnd::Attach(eng::Engine& engine) {
    Detach();
    m_engine = &engine;
    engine.onDraw = [this] { Draw(); };
    // Needs m_engine set, and runs before the size is read below because it can resize the window.
    AdoptSettings();
    engine.onOpenUrl = [](const std::string& url) { return Window::OpenUrl(url); };
    int w, h;
    m_window.DrawableSize(w, h);
    engine.input().SetScreenSize(w, h);
}

void FrontEnd::Detach() {
    if (!m_engine) return;
    m_engine->onDraw = nullptr;
    m_engine->onOpenUrl = nullptr;
    m_engine = nullptr;
    // An empty snapshot stops every voice, so no sound outlasts its engine.
    std::vector<MixVoice> none;
    m_audio.mixer().Submit(none);
}

bool FrontEnd::PumpEvents() {
    if (!m_engine) return false;
    m_frameStart = SDL_GetPerformanceCounter();
    int ww, wh, dw, dh;
    m_window.WindowSize(ww, wh);
    m_window.DrawableSize(dw, dh);
    m_input.SetMetrics(ww, wh, dw, dh);
    m_engine->input().SetScreenSize(dw, dh);
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!m_input.Handle(e, *m_engine)) keepGoing = false;
    m_input.BeforeFrame(*m_engine);
    FollowSettings();
    return keepGoing;
}

void FrontEnd::Draw() {
    if (!m_engine) return;
    int w, h;
    m_window.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    const std::int64_t frame = m_engine->time().frameCount;
    const std::vector<eng::DebugLine>* lines = nullptr;
    if (m_debugDraw)
        if (auto* dd = m_engine->GetSystem<eng::DebugDrawSystem>()) lines = &dd->lines;
    m_renderer->Render(m_engine->scene(), w, h, lines, frame, SceneScale());
    m_imgui->BeginFrame(w, h, m_engine->time().unscaledDeltaTime);
    m_widgets->Paint(m_engine->scene(), w, h, frame);
    // Over every scene, until a save succeeds: the player must not think progress is kept.
    m_widgets->PaintNotice(eng::PlayerPrefs::Store().UnsavedNotice(), w, h);
    m_imgui->EndFrame();
    if (m_captureNext) {
        m_capture = ReadFramebuffer(w, h);
        m_captureNext = false;
    }
    m_window.Swap();
    if (!Adapting()) {
        m_scaler.Reset();
    } else if (m_frameStart) {
        const double work = static_cast<double>(SDL_GetPerformanceCounter() - m_frameStart) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        if (m_scaler.Note(static_cast<float>(work), m_engine->time().targetFrameRate))
            eng::Log("Resolution scale " +
                     std::to_string(static_cast<int>(std::lround(m_scaler.scale() * 100))) + "%");
    }
    SubmitAudio();
}

bool FrontEnd::Adapting() const {
    if (m_fixedScale > 0.f || !m_adaptiveScale || !m_engine) return false;
    // On a renderer that draws with the CPU, stretching the smaller picture over the window costs
    // about as much as drawing the scene at full size (3.5 ms of CPU a frame at 1280x720, one
    // filtered texel per window pixel): a lower scale would cost sharpness and save nothing.
    if (m_window.softwareRenderer()) return false;
    const shell::SettingsSystem* s = shell::SettingsSystem::Of(*m_engine);
    return s && s->current.resolutionScaleAuto;
}

float FrontEnd::SceneScale() const {
    if (m_fixedScale > 0.f) return m_fixedScale;
    return Adapting() ? m_scaler.scale() : 1.f;
}

void FrontEnd::SubmitAudio() {
    if (!m_audio.isOpen()) return;
    auto* audio = m_engine->GetSystem<eng::AudioSystem>();
    if (audio)
        AudioMixer::Collect(*audio, m_engine->time().timeScale, m_voices);
    else
        m_voices.clear();
    // Submit takes its list by value, so m_voices keeps its storage for the next frame.
    m_audio.mixer().Submit(m_voices);
}

} // namespace app
