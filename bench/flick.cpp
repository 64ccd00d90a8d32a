// A flick-soccer match ("Soccer1", 5 minutes) played by the autoplayer against the computer, headless on
// one core at 60 frames per second, timed on the process's CPU clock (the scene's set-up not included).
// The computer decides inside a frame; the slowest frame in which it chose a shot bounds its decision time.
// Prints: flick scene=Soccer1 game_s=S cpu_us_per_frame=X realtime_x=Y ai_decision_ms=Z
// (goals: Y at least 300, Z at most 20).
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/FlickOpponent.h"
#include "scenes/Scenes.h"

int main() {
    constexpr float kFrame = 1.f / 60.f;
    constexpr long kFrames = 320 * 60; // the whole match and its end panel
    eng::SetLogQuiet(true);
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    engine.settings().autoplay = true;
    engine.settings().headless = true;
    scenes::RegisterAll(engine);
    if (!engine.LoadSceneNow("Soccer1")) {
        std::fprintf(stderr, "flick: no scene named Soccer1\n");
        return 1;
    }
    engine.Frame(kFrame); // starts
    double cpu = 0.0, worstDecision = 0.0;
    for (long i = 0; i < kFrames; ++i) {
        auto* cpuSide = eng::FindObjectOfType<kits::FlickOpponent>();
        const int before = cpuSide ? cpuSide->decisions : 0;
        const double start = bench::CpuSeconds();
        engine.Frame(kFrame);
        const double took = bench::CpuSeconds() - start;
        cpu += took;
        if (cpuSide && cpuSide->decisions != before) worstDecision = std::max(worstDecision, took);
    }
    const double gameSeconds = engine.time().gameTime;
    engine.Shutdown();
    std::printf("flick scene=Soccer1 game_s=%.1f cpu_us_per_frame=%.1f realtime_x=%.1f ai_decision_ms=%.3f\n",
                gameSeconds, cpu * 1e6 / static_cast<double>(kFrames), gameSeconds / cpu,
                worstDecision * 1e3);
    return 0;
}
