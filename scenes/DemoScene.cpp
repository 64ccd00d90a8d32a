#include <cmath>
#include <string>

#include "engine_interface/Random.h"
#include "engine_interface/Routine.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using namespace eng;

// Wanders about the origin with random turns, so a run shows time, randomness and routines.
class DemoWanderer : public Component {
public:
    float speed = 2.f;       // metres per second
    float turnEvery = 0.5f;  // seconds of game time between random turns

    void Start() override { StartCoroutine(Turns()); }

    void Update() override {
        transform().Translate(vec::forward * speed * Time::deltaTime());
        if (Magnitude(transform().position()) > 10.f) transform().LookAt(vec::zero);
    }

private:
    Routine Turns() {
        for (;;) {
            co_await WaitSeconds{turnEvery};
            transform().Rotate(vec::up, Random::Range(-90.f, 90.f));
            ++turns;
        }
    }

public:
    int turns = 0;
};

// Reports what the demo did in the headless summary.
class DemoReporter : public Component {
public:
    void Start() override { InvokeRepeating(&DemoReporter::Tick, 1.f, 1.f); }
    void LateUpdate() override {
        float sum = 0.f;
        int turns = 0;
        for (DemoWanderer* w : FindObjectsOfType<DemoWanderer>()) {
            Vector3 p = w->transform().position();
            sum += p.x + p.y + p.z;
            turns += w->turns;
        }
        auto& r = Engine::Current().report();
        r["ticks"] = std::to_string(ticks);
        r["turns"] = std::to_string(turns);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", sum);
        r["position_sum"] = buf;
    }
    void Tick() { ++ticks; }
    int ticks = 0;
};

} // namespace

void BuildDemo(Scene& scene) {
    scene.Spawn("Reporter").Add<DemoReporter>();
    for (int i = 0; i < 8; ++i) {
        auto& o = scene.Spawn("Wanderer_" + std::to_string(i)).Tag("Wanderer").At({i * 1.5f - 5.f, 0.f, 0.f});
        o.Add<DemoWanderer>().speed = 1.f + 0.25f * static_cast<float>(i);
    }
}

} // namespace scenes
