// The "PhysicsDemo" scene's summary entries against what the test sees of the bodies itself: the
// finish entry on the frame the car's chassis first reaches the finish volume, and the ball's
// hit on the post on the frame its flight towards the goal turns back, at the speed it had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "scenes/Scenes.h"
#include "tests/support/SceneFixture.h"

using namespace eng;

TEST(PhysicsDemo, TheSummaryAgreesWithTheCarAndTheBall) {
    testing_support::SceneFixture f(1.f / 60.f);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("PhysicsDemo"));
    GameObject* car = Find("Car");
    GameObject* ball = Find("Ball");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(ball, nullptr);
    Rigidbody* ballBody = ball->GetComponent<Rigidbody>();
    ASSERT_NE(ballBody, nullptr);

    // The chassis reaches 2 m ahead of the car's origin; the finish volume starts at z = 47.
    long carArrives = -1, ballTurns = -1;
    float ballSpeedBefore = 0.f, lastSpeed = 0.f;
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        f.Step();
        if (carArrives < 0 && car->transform().position().z + 2.f >= 47.f)
            carArrives = static_cast<long>(f.engine().time().frameCount);
        if (ballTurns < 0 && ballBody->velocity().x > 0.f) { // it flew towards -x, at the post
            ballTurns = static_cast<long>(f.engine().time().frameCount);
            ballSpeedBefore = lastSpeed;
        }
        lastSpeed = Magnitude(ballBody->velocity());
    }
    auto& r = f.engine().report();
    ASSERT_GT(carArrives, 0) << "the car never reached the finish";
    ASSERT_GT(ballTurns, 0) << "the ball never came back off the post";
    EXPECT_EQ(r.at("trigger_entries"), "1"); // it brakes inside and stays
    EXPECT_LE(std::abs(std::stol(r.at("finish_frame")) - carArrives), 1) << "seen at frame " << carArrives;
    EXPECT_EQ(r.at("ball_frame_hits"), "1");
    EXPECT_NEAR(std::stof(r.at("ball_hit_speed")), ballSpeedBefore, 1.f);
    EXPECT_GT(ballSpeedBefore, 20.f);
}
