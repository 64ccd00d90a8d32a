// The harbour scene played by its autoplayer, headless on one core: 60 s of game time at 60 frames
// per second, timed on the process's CPU clock (the scene's set-up not included), first as a
// headless run does it, then as a drawn run does it (the wave sheet rebuilt every frame), for the
// share of the frame that only drawing needs. Prints:
// harbour_headless us_per_frame=X drawn_us_per_frame=Y (goal: X at most 40).
#include <cstdio>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"

namespace {

double HarbourFrameUs(bool headless) {
    constexpr long kFrames = 60 * 60;
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    engine.settings().autoplay = true;
    engine.settings().headless = headless;
    scenes::RegisterAll(engine);
    if (!engine.LoadSceneNow("Harbour")) {
        std::fprintf(stderr, "harbour: no scene named Harbour\n");
        return 0.0;
    }
    const double start = bench::CpuSeconds();
    engine.RunFrames(kFrames, 1.f / 60.f);
    const double us = (bench::CpuSeconds() - start) * 1e6 / static_cast<double>(kFrames);
    engine.Shutdown();
    return us;
}

} // namespace

int main() {
    eng::SetLogQuiet(true);
    const double headless = HarbourFrameUs(true);
    const double drawn = HarbourFrameUs(false);
    std::printf("harbour_headless us_per_frame=%.1f drawn_us_per_frame=%.1f\n", headless, drawn);
    return 0;
}
