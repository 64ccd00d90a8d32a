// The windowed (and offscreen) run of the game: the engine's frame loop driving frames in a
// window, paced to the target frame rate, until the player or the system asks to quit.
#include <cstdio>

#include <SDL.h>

#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/StopSignals.h"
#include "engine_interface/core/Log.h"

namespace app {

int RunWindowed(const Options& options) {
    InstallStopHandlers();
    FrontEndConfig config;
    config.width = options.width;
    config.height = options.height;
    config.offscreen = options.offscreen;
    config.debugDraw = options.debugDraw;
    config.resolutionScale = options.resolutionScale;
    // Scripted runs give the same picture every time: no scale that follows the clock.
    config.adaptiveScale = !options.offscreen && options.screenshot.empty();
    FrontEnd fe;
    std::string error;
    if (!fe.Open(config, error)) {
        std::fprintf(stderr,
                     "game: cannot open the window: %s\n"
                     "  without a display use --offscreen (with --screenshot) or --headless\n",
                     error.c_str());
        return 1;
    }
    eng::Log("Window open: " + fe.window().description());
    eng::Engine engine;
    if (!PrepareEngine(engine, options, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    fe.Attach(engine);

    // Scripted runs (screenshots, offscreen) step a fixed frame time as fast as they can, so the
    // same command gives the same picture; interactive runs follow the clock.
    const bool fixedStep = options.offscreen || !options.screenshot.empty();
    const float fixedDt = static_cast<float>(options.frameTime);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int status = 0;
    for (;;) {
        if (StopSignal()) engine.Quit();
        if (!fe.PumpEvents()) engine.Quit();
        if (engine.QuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = fixedStep ? fixedDt : static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        const long frame = static_cast<long>(engine.time().frameCount) + 1;
        const bool shoot = !options.screenshot.empty() && options.frames && frame >= *options.frames;
        if (shoot) fe.RequestCapture();
        engine.Frame(dt);
        if (shoot) {
            std::string why;
            if (!SavePng(fe.TakeCapture(), options.screenshot, &why)) {
                std::fprintf(stderr, "game: could not write the screenshot %s: %s\n",
                             Printable(options.screenshot).c_str(), why.c_str());
                status = 1;
            }
            break;
        }
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && engine.time().gameTime >= *options.seconds) break;
        const int target = engine.time().targetFrameRate;
        if (!fixedStep && target > 0) {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            const double wait = 1.0 / target - elapsed;
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    engine.Shutdown();
    fe.Detach();
    return status;
}

} // namespace app
