// Curves sampled like animation curves: exact at keys, Hermite between, held outside.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/animation/AnimationCurve.h"

using eng::AnimationCurve;

TEST(AnimationCurve, KeysAreHitExactlyAndEndsAreHeld) {
    // A gear-ratio table: one key per gear slot, reverse first.
    auto gears = AnimationCurve::Linear({{1, 2.9f}, {-1, -3.2f}, {0, 0.f}, {2, 2.0f}});
    EXPECT_EQ(gears.length(), 4);
    const struct {
        float at, expect;
    } cases[] = {{-1, -3.2f}, {0, 0.f}, {1, 2.9f}, {2, 2.0f}, {-5, -3.2f}, {9, 2.0f}, {0.5f, 1.45f}};
    for (auto c : cases)
        EXPECT_NEAR(gears.Evaluate(c.at), c.expect, 1e-5f) << c.at;
    EXPECT_EQ(gears.Evaluate(std::nanf("")), -3.2f);
    EXPECT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
}

TEST(AnimationCurve, TangentsShapeThePieceBetweenKeys) {
    // Flat tangents: the smooth step 3t^2 - 2t^3 between the two values.
    auto ease = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 10.f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 10.f * (3 * 0.0625f - 2 * 0.015625f), 1e-4f);
    EXPECT_NEAR(ease.Evaluate(1.f), 5.f, 1e-5f);
    // Tangents equal to the chord's slope reproduce a straight line.
    AnimationCurve line({{0.f, 0.f, 5.f, 5.f}, {2.f, 10.f, 5.f, 5.f}});
    for (float t : {0.3f, 1.1f, 1.9f})
        EXPECT_NEAR(line.Evaluate(t), 5.f * t, 1e-4f);
    // A torque curve peaking mid-range stays near its peak around it.
    auto torque = AnimationCurve::Smooth({{0, 300}, {3500, 600}, {7000, 380}});
    EXPECT_GT(torque.Evaluate(3500), torque.Evaluate(2000));
    EXPECT_GT(torque.Evaluate(3500), torque.Evaluate(5500));
}
