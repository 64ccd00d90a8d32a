// Eight race cars (carController on four physics wheels each) driven round the "Race" circuit by
// scripted drivers, headless, timed on the process's CPU clock (set-up not included). Prints:
// driving cars=8 physics_us_per_step=X frame_us=Y single_car_physics_us_per_step=Z
// X: one frame of one physics step (0.02 s), all cars' physics-step hooks and the physics step
// with Bullet included (goal: at most 400). Y: a frame at 60 frames per second (goal: at most 1000).
#include <cstdio>
#include <ctime>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/RaceScene.h"

namespace {

void Field(eng::Scene& s, int cars) {
    scenes::race::RaceLayout layout;
    scenes::race::BuildTrack(s, layout);
    const auto& c = scenes::race::ControlPoints();
    for (int i = 0; i < cars; ++i) {
        // A grid of two columns behind the line.
        eng::Vector3 at =
            c[1] + eng::Vector3(i % 2 ? 3.f : -3.f, 0.3f, 4.f - 8.f * static_cast<float>(i / 2));
        auto car =
            scenes::BuildRaceCar(s, "Car" + std::to_string(i), at, 0.f, eng::Color::Red(), driving::bot);
        auto& driver = s.Spawn("Driver" + std::to_string(i)).Add<driving::RaceAutoplayer>();
        driver.car = eng::Ref<driving::carController>(car.car);
        driver.track = eng::Ref<driving::TrackBuilder>(layout.track);
        driver.useBoost = false;
    }
}

struct Timing {
    double stepUs, frameUs;
};

Timing Run(int cars) {
    eng::Random::InitState(1);
    eng::Engine engine;
    engine.RegisterScene("Field", [cars](eng::Scene& s) { Field(s, cars); });
    engine.LoadSceneNow("Field");
    engine.RunFrames(120, 1.f / 60.f); // rolling
    constexpr int kSteps = 3000;
    double t0 = bench::CpuSeconds();
    engine.RunFrames(kSteps, 0.02f); // one physics step per frame
    double t1 = bench::CpuSeconds();
    constexpr int kFrames = 3600;
    engine.RunFrames(kFrames, 1.f / 60.f);
    double t2 = bench::CpuSeconds();
    return {(t1 - t0) * 1e6 / kSteps, (t2 - t1) * 1e6 / kFrames};
}

} // namespace

int main() {
    eng::SetLogQuiet(true);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    Timing eight = Run(8);
    Timing one = Run(1);
    std::printf("driving cars=8 physics_us_per_step=%.1f frame_us=%.1f single_car_physics_us_per_step=%.1f\n",
                eight.stepUs, eight.frameUs, one.stepUs);
    return 0;
}
