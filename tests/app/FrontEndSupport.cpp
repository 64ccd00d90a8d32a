/*
 * Drives the front end for tests: opens it on one backend, steps it frame by frame, queues
 * synthetic SDL input and compares captured pixels. Screen points count y upwards, while images
 * and SDL windows count it downwards, so the pixel and event helpers flip it. Pushed events wait
 * in SDL's queue until a later Frame pumps them.
 */
#include <gtest/gtest.h>

#include "tests/app/FrontEndSupport.h"

#include <cstdio>
#include <cstdlib>

namespace app_test {

std::vector<Backend> AllBackends() {
    return {{"offscreen", false}, {"offscreen", true}, {"x11", false}, {"x11", true}};
}

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param.Name();
}

bool OpenFrontEnd(app::FrontEnd& fe, const Backend& b, int width, int height, std::string& why, bool audio) {
    app::FrontEndConfig c;
    c.width = width;
    c.height = height;
    c.offscreen = b.driver == "offscreen";
    c.gles = b.gles;
    c.audio = audio;
    if (!c.offscreen && !std::getenv("DISPLAY")) {
        why = "no display (run under xvfb-run for the X11 backend)";
        return false;
    }
    std::string error;
    if (fe.Open(c, error)) return true;
    if (c.offscreen) {
        // ADD_FAILURE records the failure without leaving the function, so the caller still gets
        // false and `why`.
        ADD_FAILURE() << "the offscreen front end did not open: " << error;
        why = error;
        return false;
    }
    why = "the display could not be opened: " + error;
    return false;
}

void Frame(app::FrontEnd& fe, eng::Engine& engine, int count, float dt) {
    for (int i = 0; i < count; ++i) {
        fe.PumpEvents();
        engine.Frame(dt);
    }
}

app::RgbaImage Capture(app::FrontEnd& fe, eng::Engine& engine) {
    // The request must come before the frame, since that frame's drawing supplies the image.
    fe.RequestCapture();
    Frame(fe, engine);
    return fe.TakeCapture();
}

Rgb PixelAtScreen(const app::RgbaImage& img, float sx, float sy) {
    // In an image 90 high, sy 0 reads row 89 and sy 89 reads row 0; sy 90 would fall outside.
    const std::uint8_t* p = img.At(static_cast<int>(sx), img.height - 1 - static_cast<int>(sy));
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

std::string ToString(Rgb c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d)", c.r, c.g, c.b);
    return buf;
}

double DifferentShare(const app::RgbaImage& a, const app::RgbaImage& b, int tolerance) {
    // Two empty images also count as wholly different, which keeps the division below from being
    // by zero.
    if (a.width != b.width || a.height != b.height || a.empty()) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int d = 0;
        // Alpha is ignored. With tolerance 8, channel differences of 3, 9 and 0 count the pixel
        // once.
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        if (d > tolerance) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size() / 4);
}

namespace {
void WindowPoint(app::FrontEnd& fe, float sx, float sy, int& x, int& y) {
    int ww, wh, dw, dh;
    fe.window().WindowSize(ww, wh);
    fe.window().DrawableSize(dw, dh);
    // Drawable pixels can outnumber window units: with a 320x180 drawable in a 160x90 window,
    // point (100, 60) becomes (50, 60).
    x = static_cast<int>(sx * ww / dw);
    y = static_cast<int>((dh - sy) * wh / dh);
}
} // namespace

void PushMouseButton(app::FrontEnd& fe, float sx, float sy, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.windowID = SDL_GetWindowID(fe.window().sdl());
    WindowPoint(fe, sx, sy, e.button.x, e.button.y);
    SDL_PushEvent(&e);
}

void PushFinger(app::FrontEnd& fe, long long finger, float sx, float sy, int type) {
    int dw, dh;
    fe.window().DrawableSize(dw, dh);
    SDL_Event e{};
    e.type = static_cast<Uint32>(type);
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL finger positions are fractions of the window, so the drawable size is enough: (80, 45)
    // of 320x180 becomes (0.25, 0.75).
    e.tfinger.x = sx / static_cast<float>(dw);
    e.tfinger.y = 1.f - sy / static_cast<float>(dh);
    e.tfinger.pressure = 1.f;
    SDL_PushEvent(&e);
}

} // namespace app_test

// Leak-checking builds: the system's GL driver, X and SDL keep allocations for the process's life.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its unmangled name and reads one pattern per line.
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libSDL2\n"
           "leak:libdbus\nleak:libglapi\nleak:libgallium\nleak:libxcb\n";
}
