// The 11-a-side match (25 minutes long) played by its autoplayer, headless on one core: 10 minutes of game
// time at 60 frames per second, timed on the process's CPU clock (the scene's set-up not included). Prints:
// match scene=Match frames=N game_s=S cpu_us_per_frame=X realtime_x=Y (goal: X at most 30, that is Y at
// least about 550 times real time).
#include <cstdio>
#include <ctime>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"

int main() {
    constexpr float kFrame = 1.f / 60.f;
    constexpr long kFrames = 10 * 60 * 60;
    eng::SetLogQuiet(true);
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    // The 25-minute match, so the ten timed minutes stay inside the match (goals, restarts, keepers).
    shell::prefs::Set(shell::prefs::kChosenTime, 4);
    engine.settings().autoplay = true;
    engine.settings().headless = true;
    scenes::RegisterAll(engine);
    if (!engine.LoadSceneNow("Match")) {
        std::fprintf(stderr, "match: no scene named Match\n");
        return 1;
    }
    const double start = bench::CpuSeconds();
    for (long i = 0; i < kFrames; ++i)
        engine.Frame(kFrame);
    const double cpu = bench::CpuSeconds() - start;
    const double gameSeconds = engine.time().gameTime;
    engine.Shutdown();
    std::printf("match scene=Match frames=%ld game_s=%.1f cpu_us_per_frame=%.1f realtime_x=%.1f\n", kFrames,
                gameSeconds, cpu * 1e6 / static_cast<double>(kFrames), gameSeconds / cpu);
    return 0;
}
