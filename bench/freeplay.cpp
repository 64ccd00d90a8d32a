// The free-play world's cost. Headless: the tour autoplayer runs, wanted at two stars from the
// start (and never arrested nor out of sight here), until three police cars chase the character, then 900
// frames at 60 fps are timed in CPU time of this thread. Drawn: the same tour at 1280x720 on SDL's offscreen
// driver (Mesa's software renderer on a machine without a GPU), 300 frames after a warm-up, each drawn and
// shown, on two cores (the first two this process may use, as `taskset -c` would: the renderer's threads
// inherit it). Prints one line:
//   freeplay frame_us=X render_fps=Y render_cores=C
#include <sched.h>
#include <time.h>

#include <chrono>
#include <cstdio>

#include "app/FrontEnd.h"
#include "app/Gl.h"
#include "app/SynthClips.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/TexturePainter.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/WantedLevel.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTimedFrames = 900, kWarmup = 60, kDrawnFrames = 300, kMostTourFrames = 60 * 240;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

int LivePolice() {
    auto* m = eng::FindObjectOfType<freeplay::FreePlayManager>();
    if (!m) return 0;
    int n = 0;
    for (auto& p : m->police)
        if (p) ++n;
    return n;
}

void Prepare(eng::Engine& engine) {
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    engine.settings().autoplay = true;
    engine.settings().headless = true;
    engine.time().targetFrameRate = 60;
    scenes::RegisterAll(engine);
    engine.LoadSceneNow("FreePlay");
    // The chase is what is timed: the police hold on without arresting (which would send them home).
    // Wanted from the start, so the first check sends three cars.
    if (auto* wanted = eng::FindObjectOfType<freeplay::WantedLevel>()) {
        wanted->arrestSeconds = 1e9f;
        wanted->officerDamagePerSecond = 0.f;
        wanted->hideSeconds = 1e9f;
    }
    if (auto* m = eng::FindObjectOfType<freeplay::FreePlayManager>()) m->starsActivated = 2;
}

// -1 when the police never came.
double HeadlessFrameMicroseconds() {
    eng::Engine engine;
    Prepare(engine);
    int frames = 0;
    while (LivePolice() < 3 && frames < kMostTourFrames) {
        engine.Frame(kFrame);
        ++frames;
    }
    if (LivePolice() < 3) return -1.0;
    const double start = ThreadSeconds();
    for (int i = 0; i < kTimedFrames; ++i)
        engine.Frame(kFrame);
    const double seconds = ThreadSeconds() - start;
    std::fprintf(stderr, "freeplay: police came after %.1f s; %d still chasing after the timed frames\n",
                 frames * kFrame, LivePolice());
    engine.Shutdown();
    return seconds / kTimedFrames * 1e6;
}

// Keeps this process, and every thread it starts from now on, to at most `n` of its cores; the count.
int KeepToCores(int n) {
    cpu_set_t allowed, kept;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    CPU_ZERO(&kept);
    for (int c = 0, k = 0; c < CPU_SETSIZE && k < n; ++c)
        if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &kept);
            ++k;
        }
    if (sched_setaffinity(0, sizeof kept, &kept) != 0) return CPU_COUNT(&allowed);
    return CPU_COUNT(&kept);
}

double RenderFps() {
    app::FrontEndConfig config;
    config.width = 1280;
    config.height = 720;
    config.offscreen = true;
    config.audio = false;
    app::FrontEnd fe;
    std::string error;
    if (!fe.Open(config, error)) {
        std::fprintf(stderr, "freeplay: %s\n", error.c_str());
        return -1.0;
    }
    eng::Engine engine;
    Prepare(engine);
    engine.input().SetScreenSize(config.width, config.height);
    fe.Attach(engine);
    auto frame = [&] {
        fe.PumpEvents();
        engine.Frame(kFrame);
    };
    for (int i = 0; i < kWarmup; ++i)
        frame();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDrawnFrames; ++i)
        frame();
    glFinish(); // the software renderer may still be drawing the last frames
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "freeplay: %s; %d draw calls per frame\n", fe.window().description().c_str(),
                 fe.renderer().stats().drawCalls);
    engine.Shutdown();
    fe.Detach();
    return kDrawnFrames / seconds;
}

} // namespace

int main() {
    eng::SetLogQuiet(true);
    app::RegisterSynthesisedClips();
    eng::TexturePainter::RegisterStandardTextures();
    const double us = HeadlessFrameMicroseconds();
    const int cores = KeepToCores(2);
    const double fps = RenderFps();
    std::printf("freeplay frame_us=%.1f render_fps=%.1f render_cores=%d\n", us, fps, cores);
    return us < 0.0 || fps < 0.0 ? 1 : 0;
}
