#pragma once
// Shared pieces of the driving tests: a flat ground and the race car on it.
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/RaceCar.h"
#include "tests/support/SceneFixture.h"

namespace driving_test {

inline void FlatGround(eng::Scene& s, float size = 4000.f) {
    auto& g = s.Spawn("Ground").At({0.f, -0.5f, 0.f}).Scale({size, 1.f, size});
    g.Add<eng::BoxCollider>();
}

// A bot-driven race car on flat ground, heading +z; the test writes its inputs.
struct CarRig {
    testing_support::SceneFixture fx;
    scenes::RaceCarParts car;
    explicit CarRig(eng::Vector3 at = {0.f, 0.2f, 0.f}) {
        fx.Build([&](eng::Scene& s) {
            FlatGround(s);
            car = scenes::BuildRaceCar(s, "Car", at, 0.f, eng::Color::Red(), driving::bot);
        });
    }
    void Inputs(float fwd, float back, float steer) {
        car.input->forward = fwd;
        car.input->backward = back;
        car.input->Horizontal = steer;
    }
};

} // namespace driving_test
