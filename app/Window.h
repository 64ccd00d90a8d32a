#pragma once
// The SDL window with its GL context: OpenGL 3.3 core, or OpenGL ES 3.0 (the phone's API),
// on a display or on SDL's offscreen driver (no display needed, for screenshots in CI).
#include <string>

#include <SDL.h>

#include "app/Gl.h"

namespace app {

struct WindowConfig {
    int width = 1280, height = 720; // window units
    bool offscreen = false;
    bool hidden = false;
    bool gles = kBuiltForGles; // an ES context even in the desktop build (tests do this)
    std::string title = "Pocket Arena";
};

class Window {
public:
    Window() = default;
    ~Window() { Close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const WindowConfig& config, std::string& error);
    void Close();
    bool isOpen() const { return m_window != nullptr; }

    SDL_Window* sdl() const { return m_window; }
    void DrawableSize(int& w, int& h) const;
    void WindowSize(int& w, int& h) const;
    void Swap();
    // Opens a link with the desktop's opener; false when it could not.
    static bool OpenUrl(const std::string& url);
    bool es() const { return m_es; }
    const std::string& description() const { return m_description; } // driver, GL version, renderer
    // The GL is drawn by the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
    bool softwareRenderer() const { return m_software; }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_es = false;
    bool m_video = false;
    bool m_software = false;
    std::string m_description;
};

} // namespace app
