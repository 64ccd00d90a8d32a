// Floating bodies on a rough sea, headless on one core: 100 crates with 8 float points each in a
// walled pool, stepped one physics step per frame (0.02 s) for 3000 steps after 2 s of settling,
// timed on the process's CPU clock. The step covers the floating bodies' work and the physics
// step (the drawn sheet is kept to one cell, since drawing is not part of a step). Then the
// wave-height query alone, 10 million calls at scattered points. Prints:
// water bodies=N float_points=P us_per_step=X height_ns=Y (goal: X at most 600).
#include <cstdio>
#include <ctime>
#include <string>

#include "bench/CpuClock.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/WaveSurface.h"
#include "water/WaterFloat.h"

namespace {

constexpr int kSide = 10; // 10 x 10 crates
constexpr float kSpacing = 3.f;

void BuildPool(eng::Scene& s) {
    using namespace eng;
    auto& surface = s.Spawn("Water").Add<kits::WaveSurface>();
    surface.resolution = 1;
    surface.size = 1.f;
    surface.trains = {{{1.f, 0.25f}, 0.42f, 16.f, 3.2f, 0.f},
                      {{-0.3f, 1.f}, 0.25f, 9.f, 2.5f, 1.f},
                      {{0.8f, -0.6f}, 0.12f, 5.f, 1.9f, 2.f},
                      {{-1.f, -0.2f}, 0.06f, 2.7f, 1.4f, 3.f}};
    const float half = kSide * kSpacing * 0.5f + 1.f;
    for (int i = 0; i < 4; ++i) {
        const bool alongX = i < 2;
        const float sign = i % 2 ? 1.f : -1.f;
        auto& wall =
            s.Spawn("Wall").At(alongX ? Vector3(0.f, 0.f, sign * half) : Vector3(sign * half, 0.f, 0.f));
        wall.Scale(alongX ? Vector3(2.f * half, 4.f, 1.f) : Vector3(1.f, 4.f, 2.f * half));
        wall.Add<BoxCollider>();
    }
    for (int i = 0; i < kSide * kSide; ++i) {
        const float x = (static_cast<float>(i % kSide) - kSide * 0.5f + 0.5f) * kSpacing;
        const float z = (static_cast<float>(i / kSide) - kSide * 0.5f + 0.5f) * kSpacing;
        auto& crate = s.Spawn("Crate").At({x, 0.3f, z}).Rot({0.f, static_cast<float>(i * 37 % 90), 0.f});
        crate.Add<BoxCollider>();
        crate.Add<Rigidbody>(
            RigidbodyDef{.mass = 20.f + static_cast<float>(i % 7) * 10.f, .angularDrag = 2.f});
        auto& f = crate.Add<water::WaterFloat>();
        for (float px : {-0.45f, 0.f, 0.45f})
            for (float pz : {-0.45f, 0.f, 0.45f}) {
                if (px == 0.f && pz == 0.f) continue; // eight round the rim
                f.FloatPoints.emplace_back(crate.Child("Point", {px, -0.1f, pz}));
            }
    }
}

} // namespace

int main() {
    constexpr float kStep = 0.02f;
    constexpr long kSteps = 3000;
    eng::SetLogQuiet(true);
    eng::Random::InitState(1);
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    engine.RegisterScene("WaterBench", BuildPool);
    engine.LoadSceneNow("WaterBench");
    engine.RunFrames(100, kStep);

    const double start = bench::CpuSeconds();
    for (long i = 0; i < kSteps; ++i)
        engine.Frame(kStep);
    const double stepSeconds = bench::CpuSeconds() - start;

    auto* surface = engine.scene().FindObjectOfType<kits::WaveSurface>();
    auto floats = engine.scene().FindObjectsOfType<water::WaterFloat>();
    size_t points = 0;
    for (auto* f : floats)
        points += f->FloatPoints.size();
    constexpr long kQueries = 10'000'000;
    volatile float sink = 0.f;
    const double qStart = bench::CpuSeconds();
    float acc = 0.f;
    for (long i = 0; i < kQueries; ++i) {
        const float x = static_cast<float>(i % 1000) * 0.037f - 18.f;
        const float z = static_cast<float>(i % 773) * 0.049f - 19.f;
        acc += surface->GetHeight({x, 0.f, z});
    }
    sink = acc;
    (void)sink;
    const double qSeconds = bench::CpuSeconds() - qStart;
    engine.Shutdown();

    std::printf("water bodies=%zu float_points=%zu us_per_step=%.1f height_ns=%.1f\n", floats.size(),
                floats.empty() ? size_t{0} : points / floats.size(),
                stepSeconds * 1e6 / static_cast<double>(kSteps),
                qSeconds * 1e9 / static_cast<double>(kQueries));
    return 0;
}
