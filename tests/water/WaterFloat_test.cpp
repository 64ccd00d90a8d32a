// Floating bodies over a test surface: what one physics step does to a body by where its centre
// lies against the water line (lift, weight, drag, snapping to the line), along which direction
// the water lifts, and when the body turns with the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine_interface/core/Transform.h"
#include "tests/water/WaterRig.h"

using namespace eng;
using namespace water_test;
using testing_support::SceneFixture;

namespace {

constexpr float kStep = 0.02f; // one frame = one physics step
constexpr float kG = 9.81f;

Vector3 SwellNormal() {
    return Normalized(Vector3(-kSwellSlope, 1.f, 0.f));
}

struct StepCase {
    const char* name;
    Surface surface;
    FloatDef body;
    Vector3 acceleration; // expected over the step, m/s^2
    bool inWater;         // expected drag: WaterDrag, else AirDrag
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class OneStep : public testing::TestWithParam<StepCase> {};

TEST_P(OneStep, AcceleratesTheBodyAsTheWaterLineSays) {
    const StepCase& c = GetParam();
    SceneFixture f(kStep);
    water::WaterFloat* floater = nullptr;
    FloatDef def = c.body;
    def.airDrag = 0.f;
    def.waterDrag = 0.f;
    f.Build([&](Scene& s) {
        AddSurface(s, c.surface);
        floater = &AddFloater(s, def);
    });
    f.Step();
    ASSERT_TRUE(floater->Body);
    const Vector3 a = floater->Body->velocity() / kStep;
    EXPECT_NEAR(a.x, c.acceleration.x, 2e-3f);
    EXPECT_NEAR(a.y, c.acceleration.y, 2e-3f);
    EXPECT_NEAR(a.z, c.acceleration.z, 2e-3f);
    EXPECT_FALSE(floater->Body->useGravity()); // the component is the only gravity
}

TEST_P(OneStep, SwitchesBetweenAirAndWaterDrag) {
    const StepCase& c = GetParam();
    SceneFixture f(kStep);
    water::WaterFloat* floater = nullptr;
    FloatDef def = c.body;
    def.airDrag = 0.25f;
    def.waterDrag = 7.f;
    f.Build([&](Scene& s) {
        AddSurface(s, c.surface);
        floater = &AddFloater(s, def);
    });
    f.Step();
    EXPECT_FLOAT_EQ(floater->Body->drag(), c.inWater ? 7.f : 0.25f);
}

const Vector3 kLift = SwellNormal() * kG;

INSTANTIATE_TEST_SUITE_P(
    WaterFloat, OneStep,
    testing::Values(
        // On the line: neither lift nor weight, and the air's drag.
        StepCase{"CentreOnTheLine", Surface::Flat, {.at = {0.f, 0.f, 0.f}}, {0.f, 0.f, 0.f}, false},
        StepCase{"HalfAMetreUnder", Surface::Flat, {.at = {0.f, -0.5f, 0.f}}, {0.f, 0.5f * kG, 0.f}, true},
        // Deeper than a metre: exactly one gravity of lift.
        StepCase{"TwoMetresUnder", Surface::Flat, {.at = {0.f, -2.f, 0.f}}, {0.f, kG, 0.f}, true},
        StepCase{"DeepUnderASwellLiftsAlongItsNormal", Surface::Swell, {.at = {0.f, -3.f, 0.f}}, kLift, true},
        StepCase{"DeepUnderASwellWithoutDirectionLiftsStraightUp",
                 Surface::Swell,
                 {.at = {0.f, -3.f, 0.f}, .affect = false},
                 {0.f, kG, 0.f},
                 true},
        // One or two points fix no plane: the surface counts as level.
        StepCase{"TwoPointsUnderASwellLiftStraightUp",
                 Surface::Swell,
                 {.at = {0.f, -3.f, 0.f}, .points = 2},
                 {0.f, kG, 0.f},
                 true},
        StepCase{"OnePointUnderASwellLiftsStraightUp",
                 Surface::Swell,
                 {.at = {0.f, -3.f, 0.f}, .points = 1},
                 {0.f, kG, 0.f},
                 true},
        // Above the line the weight fades in over the first metre.
        StepCase{
            "AQuarterMetreAbove", Surface::Flat, {.at = {0.f, 0.25f, 0.f}}, {0.f, -0.25f * kG, 0.f}, false},
        StepCase{
            "FarAboveFallsWithFullGravity", Surface::Flat, {.at = {0.f, 6.f, 0.f}}, {0.f, -kG, 0.f}, false},
        // Held on the line: no lift, and the weight at the line is nothing.
        StepCase{"AttachedUnderTheLine",
                 Surface::Flat,
                 {.at = {0.f, -0.7f, 0.f}, .attach = true},
                 {0.f, 0.f, 0.f},
                 true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(WaterFloat, AttachedBodyIsPutOnTheLineAndHeavyAndLightBodiesFloatAlike) {
    SceneFixture f(kStep);
    water::WaterFloat *attached = nullptr, *heavy = nullptr, *light = nullptr;
    f.Build([&](Scene& s) {
        AddSurface(s, Surface::Flat, 1.5f);
        attached = &AddFloater(s, {.at = {0.f, -0.6f, 0.f}, .attach = true});
        heavy = &AddFloater(s, {.at = {10.f, 0.5f, 0.f}, .mass = 400.f});
        light = &AddFloater(s, {.at = {-10.f, 0.5f, 0.f}, .mass = 0.5f});
    });
    f.Step();
    EXPECT_NEAR(attached->Center().y, 1.5f, 1e-4f);
    EXPECT_NEAR(attached->WaterLine, 1.5f, 1e-5f);
    EXPECT_NEAR(heavy->Body->velocity().y, light->Body->velocity().y, 1e-5f);
    EXPECT_GT(heavy->Body->velocity().y, 0.f);
}

TEST(WaterFloat, ABodyDroppedOnTheWaterSettlesOnTheLineAndStaysThere) {
    SceneFixture f(kStep);
    water::WaterFloat* floater = nullptr;
    f.Build([&](Scene& s) {
        AddSurface(s, Surface::Flat, 0.4f);
        floater = &AddFloater(s, {.at = {0.f, 3.f, 0.f}, .airDrag = 1.f, .waterDrag = 10.f});
    });
    f.StepSeconds(20.f);
    EXPECT_NEAR(floater->Center().y, 0.4f, 0.02f);
    EXPECT_LT(Magnitude(floater->Body->velocity()), 0.02f);
    // At rest on calm water it does not jitter: a further second moves it by next to nothing.
    const Vector3 before = floater->transform().position();
    f.StepSeconds(1.f);
    EXPECT_LT(Distance(before, floater->transform().position()), 0.005f);
}

TEST(WaterFloat, TurnsWithTheSurfaceOnlyWhileAPointIsUnderWater) {
    auto tilt = [](float y) {
        SceneFixture f(kStep);
        water::WaterFloat* floater = nullptr;
        f.Build([&](Scene& s) {
            AddSurface(s, Surface::Flat);
            floater = &AddFloater(s, {.at = {0.f, y, 0.f}, .euler = {0.f, 0.f, 20.f}});
        });
        f.Step(5);
        return Angle(floater->transform().up(), vec::up);
    };
    EXPECT_NEAR(tilt(8.f), 20.f, 0.05f); // in the air: it keeps its tilt
    EXPECT_LT(tilt(-0.1f), 15.f);        // wet: it rights itself towards the level water
}

TEST(WaterFloat, WithoutFloatPointsOrWaterTheBodyFallsOnItsOwnGravity) {
    SceneFixture f(kStep);
    water::WaterFloat *noPoints = nullptr, *noWater = nullptr;
    f.Build([&](Scene& s) {
        AddSurface(s, Surface::Flat);
        noPoints = &AddFloater(s, {.at = {0.f, 5.f, 0.f}, .points = 0});
    });
    f.Step();
    EXPECT_TRUE(noPoints->Body->useGravity());
    EXPECT_NEAR(noPoints->Body->velocity().y, -kG * kStep, 1e-3f);

    SceneFixture g(kStep);
    g.Build([&](Scene& s) { noWater = &AddFloater(s, {.at = {0.f, 5.f, 0.f}}); });
    g.Step();
    EXPECT_TRUE(noWater->Body->useGravity());
    EXPECT_TRUE(IsFinite(noWater->transform().position()));
}

} // namespace
