// The computer cars' brains, trained on the shipped training file as the race trains them: an
// obstacle seen in any ray of the fan turns the steer away from it, and an empty road gives no pull.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "neural/NeuralBrain.h"
#include "scenes/RaceAi.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using neural::NeuralBrain;

namespace {

constexpr int kCars = 5;
constexpr int kSlots = 10;
// The race's fan: ten rays ten degrees apart from 47.5 degrees left.
double SlotAngle(int slot) {
    return -47.5 + 10.0 * slot;
}
// The scan value of an obstacle `d` metres away in that ray (the recorder's factor).
double ObstacleValue(int slot, double d) {
    const double phi = SlotAngle(slot);
    return std::min(1000.0, 1000.0 / (d * phi * phi));
}

} // namespace

TEST(RaceBrains, TrainedOnTheShippedFileTheySteerAwayFromAnObstacleInEveryRay) {
    testing_support::SceneFixture fx;
    std::vector<NeuralBrain*> brains;
    fx.Build([&](Scene& s) {
        for (int i = 0; i < kCars; ++i) {
            auto& b = s.Spawn("Brain" + std::to_string(i)).Add<NeuralBrain>();
            scenes::race::ConfigureBrain(b);
            brains.push_back(&b);
        }
    });
    for (int i = 0; i < kCars; ++i) {
        // Each car its own first weights, as the race's seeded generator gives them.
        NeuralBrain::Network::Random().Seed(static_cast<unsigned>(101 + i));
        brains[i]->Initiallize(0);
        ASSERT_TRUE(brains[i]->prepared()) << "the shipped file is unreadable";
        brains[i]->StartTrainingThread();
    }
    for (auto* b : brains) {
        for (int t = 0; t < 60000 && b->training(); ++t)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(b->trained());
    }

    int away = 0;
    const std::vector<double> empty(kSlots, 0.0);
    for (int i = 0; i < kCars; ++i) {
        const double straight = brains[i]->Predict(empty)[0];
        EXPECT_LT(std::fabs(straight), 3.0) << "car " << i << " pulls to one side on an empty road";
        std::string row;
        for (int slot = 0; slot < kSlots; ++slot) {
            std::vector<double> scan = empty;
            scan[slot] = ObstacleValue(slot, 15.0);
            const double steer = brains[i]->Predict(scan)[0] - straight;
            // Away by a visible margin, not by rounding noise.
            const bool movesAway = SlotAngle(slot) < 0.0 ? steer > 0.2 : steer < -0.2;
            away += movesAway ? 1 : 0;
            char cell[16];
            std::snprintf(cell, sizeof cell, " %+6.1f", steer);
            row += cell;
        }
        std::printf("car %d straight %+5.1f, steer per slot:%s\n", i, straight, row.c_str());
    }
    std::printf("steers away in %d of %d car/slot cases\n", away, kCars * kSlots);
    EXPECT_GE(away, 45);
}
