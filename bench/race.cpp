// "Race" with five computer cars that scan and predict every frame, headless, timed on the
// process's CPU clock. Three parts:
//  - training: one brain trained on the shipped file on this thread (wall time, one core);
//  - racing: every car's brain trained, then 3 minutes of game time at 60 frames per second with the
//    scripted driver in the player's car, as the reference on the same track in the same run;
//  - the ratio of the best computer lap to the scripted driver's best lap.
// Prints: race ai_cars=5 frame_us=X ai_best_lap_ratio=R training_s=T
// (goals: X at most 150, R at most 1.15, T at most 10), then the laps and recoveries per car, then
// race_scale cars=20 frame_us=Y for a minute of the same race with twenty computer cars (goal: Y
// within 1000).
#include <chrono>
#include <cstdio>
#include <ctime>

#include "bench/CpuClock.h"
#include "driving/Summary.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/RaceScene.h"

namespace {

double TrainOne() {
    eng::Engine engine;
    neural::NeuralBrain* brain = nullptr;
    engine.RegisterScene("Train", [&](eng::Scene& s) {
        scenes::RaceSettings settings;
        settings.aiCars = 1;
        scenes::race::RaceLayout layout;
        scenes::race::BuildTrack(s, layout);
        scenes::race::BuildPlayer(s, layout, settings);
        scenes::race::BuildAiCars(s, layout, settings);
        brain = layout.ai[0].brain;
        // Started by hand below, not by the scene.
        s.Find("BrainTrainer")->SetActive(false);
    });
    engine.LoadSceneNow("Train");
    brain->Initiallize(0);
    auto t0 = std::chrono::steady_clock::now();
    brain->TrainNetwork({});
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    if (!brain->trained())
        std::fprintf(stderr, "race: the brain did not train on %s\n", brain->readPath.c_str());
    return took.count();
}

// A headless race with `cars` computer cars, every brain trained first: CPU microseconds per frame
// over `frames` frames.
double RaceFrameUs(eng::Engine& engine, int cars, long frames) {
    engine.settings().autoplay = true;
    engine.settings().headless = true;
    scenes::RaceSettings settings;
    settings.autoplay = true;
    settings.aiCars = cars;
    settings.waitForTraining = true;
    engine.RegisterScene("Race", [settings](eng::Scene& s) { scenes::BuildRaceWith(s, settings); });
    engine.LoadSceneNow("Race");
    engine.RunFrames(1, 1.f / 60.f); // the brains train here
    const double t0 = bench::CpuSeconds();
    engine.RunFrames(frames, 1.f / 60.f);
    return (bench::CpuSeconds() - t0) * 1e6 / static_cast<double>(frames);
}

} // namespace

int main() {
    eng::SetLogQuiet(true);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Random::InitState(1);
    const double trainingSeconds = TrainOne();

    eng::Engine engine;
    const double frameUs = RaceFrameUs(engine, 5, 3 * 60 * 60);
    auto& r = driving::FillSummaries(engine.scene());
    const double ai = std::atof(r["ai_best_lap"].c_str());
    const double scripted = std::atof(r["scripted_best_lap"].c_str());
    std::printf("race ai_cars=5 frame_us=%.1f ai_best_lap_ratio=%.3f training_s=%.3f\n", frameUs,
                scripted > 0 ? ai / scripted : 0.0, trainingSeconds);
    std::printf("  ai_best_lap=%s scripted_best_lap=%s ai_laps=%s ai_stuck_recoveries=%s ai_trained=%s\n",
                r["ai_best_lap"].c_str(), r["scripted_best_lap"].c_str(), r["ai_laps"].c_str(),
                r["ai_stuck_recoveries"].c_str(), r["ai_trained"].c_str());
    engine.Shutdown();

    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Random::InitState(1);
    eng::Engine crowd;
    std::printf("race_scale cars=20 frame_us=%.1f\n", RaceFrameUs(crowd, 20, 60 * 60));
    return 0;
}
