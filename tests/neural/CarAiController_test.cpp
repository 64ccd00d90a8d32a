// The computer driver's steer, throttle and brake.
#include <gtest/gtest.h>

#include "driving/InputManager.h"
#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/Transform.h"
#include "neural/CarAiController.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using neural::CarAiController;

// The command is limited to -1..1 and its sign picks the pedal. The brake keeps the negative sign,
// so -2 gives throttle 0 and brake -1.
TEST(CarAiController, DriveCommandSplitsIntoThrottleOrBrake) {
    const struct {
        float c, throttle, brake;
    } cases[] = {
        {1.5f, 1.f, 0.f}, {0.4f, 0.4f, 0.f}, {0.f, 0.f, 0.f}, {-0.5f, 0.f, -0.5f}, {-2.f, 0.f, -1.f}};
    for (auto k : cases) {
        // 9 is outside the valid range, so the test fails if either output is left unwritten,
        // including the one that should be 0.
        float t = 9.f, b = 9.f;
        CarAiController::SplitCommand(k.c, t, b);
        EXPECT_FLOAT_EQ(t, k.throttle) << k.c;
        EXPECT_FLOAT_EQ(b, k.brake) << k.c;
    }
}

namespace {
// A car state holder with the driver, a target and a square track of 4 control points.
struct AiRig {
    // The fixture owns the scene; the raw pointers below only refer into it and are valid as long
    // as it lives.
    testing_support::SceneFixture fx;
    CarAiController* ai = nullptr;
    driving::carController* car = nullptr;
    driving::InputManager* input = nullptr;
    GameObject* target = nullptr;
    GameObject* track = nullptr;
    AiRig() {
        fx.Build([&](Scene& s) {
            track = &s.Spawn("Track");
            const Vector3 pts[] = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};
            for (int i = 0; i < 4; ++i) {
                auto& p = track->Child("P" + std::to_string(i), pts[i]);
                // Each point faces the next and the last faces the first, so the directions run
                // round the closed square.
                p.transform().LookAt(pts[(i + 1) % 4]);
            }
            // Ten divisions for each of the 4 control points give the 40 spline points the corner
            // test counts on.
            track->Add<driving::TrackBuilder>().divisions = 10;
            target = &s.Spawn("Target").At({10.f, 0.f, 10.f}); // 45 degrees right
            auto& c = s.Spawn("Car");
            input = &c.Add<driving::InputManager>();
            input->_playerType = driving::bot;
            car = &c.Add<driving::carController>();
            ai = &c.Add<CarAiController>();
            ai->target = Ref<GameObject>(target);
            ai->track = Ref<GameObject>(track);
            // At 0.01 per degree, the 45 degrees to the target become a steer of 0.45.
            ai->steerSensitivity = 0.01f;
        });
    }
};
} // namespace

TEST(CarAiController, SteersAtTheTargetAndTheSignFlipsInReverse) {
    AiRig rig;
    rig.fx.Step(2); // at least one physics step: the driver runs on it
    EXPECT_NEAR(rig.ai->angleToTarget, 45.f, 1e-3f);
    EXPECT_NEAR(rig.ai->steer, 0.45f, 1e-4f); // untrained brain (none here): the target alone
    EXPECT_NEAR(rig.input->Horizontal, 0.45f, 1e-4f);
    rig.car->currSpeed = -5.f;
    rig.fx.Step(2); // at least one physics step: the driver runs on it
    EXPECT_NEAR(rig.ai->steer, -0.45f, 1e-4f);
    // With cnn the steer stays where it was, throttle and brake still follow.
    rig.ai->control = CarAiController::cnn;
    rig.ai->steer = 0.f;
    rig.fx.Step(2); // at least one physics step: the driver runs on it
    EXPECT_EQ(rig.ai->steer, 0.f);
    EXPECT_GT(rig.ai->throttle + -rig.ai->brake, 0.f);
}

TEST(CarAiController, CornerIndexWrapsToTheFirstControlPoint) {
    AiRig rig;
    // The car near spline point 35 of 40: (35 + 30) / 10 + 2 = 8, modulo 4 children = 0.
    rig.fx.scene().Find("Car")->transform().SetPosition(rig.ai->trackBuilder()->newWaypoints()[35]);
    rig.fx.Step(2); // at least one physics step: the driver runs on it
    const Vector3 corner = rig.track->transform().GetChild(0)->position();
    EXPECT_NEAR(rig.ai->distanceToCorner,
                Distance(rig.fx.scene().Find("Car")->transform().position(), corner), 1e-3f);
}

TEST(CarAiController, ATargetOnTheCarBrakesFully) {
    AiRig rig;
    rig.target->transform().SetPosition(vec::zero);
    rig.fx.Step(2); // at least one physics step: the driver runs on it
    EXPECT_EQ(rig.ai->brake, -1.f);
    EXPECT_EQ(rig.ai->throttle, 0.f);
    EXPECT_TRUE(std::isfinite(rig.ai->steer));
}
