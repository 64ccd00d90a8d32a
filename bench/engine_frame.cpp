// Cost of one engine frame for a scene of 1,000 objects with three components each, every
// per-frame hook present and empty, one physics step per frame.
// Prints: engine_frame objects=1000 components=3000 us_per_frame=X
#include <chrono>
#include <cstdio>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"

namespace {

class Empty : public eng::Component {
public:
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
};
class EmptyB : public Empty {
public:
    void Update() override {}
};
class EmptyC : public Empty {
public:
    void LateUpdate() override {}
};

} // namespace

int main() {
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::Engine engine;
    engine.RegisterScene("Bench", [](eng::Scene& s) {
        for (int i = 0; i < 1000; ++i) {
            auto& o = s.Spawn("obj");
            o.Add<Empty>();
            o.Add<EmptyB>();
            o.Add<EmptyC>();
        }
    });
    engine.LoadSceneNow("Bench");
    const float dt = engine.time().fixedDeltaTime; // exactly one physics step per frame
    for (int i = 0; i < 200; ++i)
        engine.Frame(dt);

    // Many short runs, keeping the best: robust against other work on the machine.
    const int frames = 500;
    double best = 1e30;
    for (int rep = 0; rep < 60; ++rep) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            engine.Frame(dt);
        auto t1 = std::chrono::steady_clock::now();
        double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
        if (us < best) best = us;
    }
    std::printf("engine_frame objects=1000 components=3000 us_per_frame=%.2f\n", best);
    return 0;
}
