#pragma once
// Helpers for tests that open the front end: the display backends to run on (SDL's offscreen
// driver always; X11 when a display is there, as under xvfb-run), frame stepping with SDL
// events pumped first, and pixel checks on captured frames.
#include <ostream>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/Screenshot.h"
#include "engine_interface/core/Engine.h"

namespace app_test {

struct Backend {
    std::string driver; // "offscreen" or "x11"
    bool gles = false;
    std::string Name() const { return driver + (gles ? "_gles" : "_gl"); }
};
inline void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.Name();
}
std::vector<Backend> AllBackends();
std::string BackendName(const testing::TestParamInfo<Backend>& info);

// Opens `fe` on the backend. Returns false with `why` when there is no display to open (the
// caller skips); an offscreen failure is a real failure and is reported through gtest.
bool OpenFrontEnd(app::FrontEnd& fe, const Backend& b, int width, int height, std::string& why,
                  bool audio = false);

// One frame: SDL events into the engine, then the engine's frame (which draws).
void Frame(app::FrontEnd& fe, eng::Engine& engine, int count = 1, float dt = 1.f / 60.f);
// Draws one more frame and returns it.
app::RgbaImage Capture(app::FrontEnd& fe, eng::Engine& engine);

// Pixel at a screen point of the engine (pixels, origin bottom-left).
struct Rgb {
    int r, g, b;
};
Rgb PixelAtScreen(const app::RgbaImage& img, float sx, float sy);
bool Near(Rgb a, Rgb b, int tolerance);
std::string ToString(Rgb c);

// Share of pixels whose largest channel difference exceeds `tolerance` (1.0 on a size mismatch).
double DifferentShare(const app::RgbaImage& a, const app::RgbaImage& b, int tolerance);

// Pushes SDL mouse or finger events at a screen point (pixels, origin bottom-left).
void PushMouseButton(app::FrontEnd& fe, float sx, float sy, bool down);
void PushFinger(app::FrontEnd& fe, long long finger, float sx, float sy, int type);

} // namespace app_test
