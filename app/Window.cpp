#include "app/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace app {
namespace {

// Leak-checking builds name the system's GL driver in their suppressions, by module. The
// driver is unloaded when its last context goes, which would leave its allocations without a
// module to match; keep it loaded for the life of the process.
void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}

} // namespace

bool Window::Open(const WindowConfig& c, std::string& error) {
    Close();
    KeepGraphicsDriverLoaded();
    // The game handles SIGTERM/SIGINT itself (through the engine's quit path); fingers are
    // fed as touches, so SDL must not turn them into mouse events or the other way round.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (c.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    m_video = true;
    m_es = c.gles;
    SDL_GL_ResetAttributes();
    if (m_es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (c.hidden) flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width,
                                c.height, flags);
    if (!m_window) {
        error = std::string("cannot create the window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string(m_es ? "no OpenGL ES 3.0 context (" : "no OpenGL 3.3 context (") +
                SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    SDL_GL_SetSwapInterval(0); // the loop paces itself to the target frame rate
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_description = std::string(SDL_GetCurrentVideoDriver()) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + renderer;
    m_software = false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        m_software = m_software || renderer.find(name) != std::string::npos;
    return true;
}

void Window::Close() {
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_video = false;
    }
}

void Window::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
}

void Window::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
}

void Window::Swap() {
    if (m_window) SDL_GL_SwapWindow(m_window);
}

bool Window::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace app
