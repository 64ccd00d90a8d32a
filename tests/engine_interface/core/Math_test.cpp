// Conventions of the math helpers that game code relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Math.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Transform.h"
#include "tests/support/SceneFixture.h"

using namespace eng;

// Pins the conventions of the math, random and transform helpers with small cases whose results
// can be worked out by hand. ExpectVec compares vectors one component at a time within a
// tolerance, so a failure names the axis that is off. Rotations are mostly checked by turning a
// known direction and looking at where it ends up. The transform test carries one parent and child
// through a chain of changes, so its steps depend on their order.
static void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerOrderIsZThenXThenY) {
    // Yaw 90 turns forward to right; pitch 90 turns forward to down.
    ExpectVec(Euler(0, 90, 0) * vec::forward, vec::right);
    ExpectVec(Euler(90, 0, 0) * vec::forward, vec::down);
    // Z is applied first, then X, then Y.
    Quaternion q = Euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first, so this reads Z, then X, then Y.
    Quaternion manual = AngleAxis(40, vec::up) * AngleAxis(30, vec::right) * AngleAxis(50, vec::forward);
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1.f, 1e-6f);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 10}, {80, 190, 350}, {0, 0, 0}};
    for (auto e : cases) {
        Vector3 back = EulerAngles(Euler(e));
        Quaternion a = Euler(e), b = Euler(back);
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the angles.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
}

TEST(Math, LookAndFromToRotations) {
    ExpectVec(LookRotation({1, 0, 1}) * vec::forward, Normalized({1, 0, 1}));
    ExpectVec(LookRotation({0, 0, 1}) * vec::up, vec::up);
    ExpectVec(LookRotation({0, 1, 0}) * vec::forward, vec::up); // parallel to up still works
    ExpectVec(FromToRotation(vec::forward, vec::right) * vec::forward, vec::right);
    // Opposite directions have a zero cross product and so no unique turning axis; the function
    // still has to pick one.
    ExpectVec(FromToRotation(vec::forward, vec::back) * vec::forward, vec::back);
}

TEST(Math, AnglesAndScalars) {
    EXPECT_NEAR(Angle(vec::forward, vec::right), 90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle(vec::forward, vec::right, vec::up), 90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle(vec::forward, vec::left, vec::up), -90.f, 1e-4f);
    // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(MoveTowards(0.f, 10.f, 3.f), 3.f);
    // The step is cut at the target: 9 + 3 would be 12, but the result is 10.
    EXPECT_FLOAT_EQ(MoveTowards(9.f, 10.f, 3.f), 10.f);
    // The difference takes the short way through 0, giving 20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(SmoothStep(0.f, 10.f, 0.5f), 5.f);
    // The fraction is clamped to 1; unclamped, it would give 20.
    EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.f, x = 0.f;
    for (int i = 0; i < 600; ++i) {
        // v carries the speed from one call to the next and must be kept by the caller. The limit
        // of 1e9 is too high to matter, and 600 calls cover 10 seconds.
        x = SmoothDamp(x, 10.f, v, 0.3f, 1e9f, 1.f / 60.f);
        EXPECT_LE(x, 10.f);
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);
    Vector3 vv(0.f), p(0.f);
    for (int i = 0; i < 600; ++i)
        p = SmoothDamp(p, Vector3(3, 0, 4), vv, 0.2f, 1e9f, 1.f / 60.f);
    ExpectVec(p, {3, 0, 4}, 1e-3f);
}

TEST(Random, RangesFollowTheEngineRules) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        int r = Random::Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3); // the maximum is excluded
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        sawMin |= r == 0;
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range returns its minimum, although the maximum is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(99);
    auto a = Random::NextU32();
    Random::InitState(99);
    EXPECT_EQ(Random::NextU32(), a);
}

TEST(Transform, HierarchyConversionsBothWays) {
    testing_support::SceneFixture f;
    GameObject& parent = f.scene().Spawn("parent");
    parent.At({10, 0, 0}).Rot({0, 90, 0}).Scale({2, 2, 2});
    GameObject& child = parent.Child("child", {0, 0, 1});
    // Scale, rotation and offset apply in turn: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (12, 0, 0).
    ExpectVec(child.transform().position(), {12, 0, 0});
    ExpectVec(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions ignore the parent's scale of 2, so the result keeps length 1.
    ExpectVec(parent.transform().TransformDirection(vec::forward), vec::right);
    ExpectVec(parent.transform().InverseTransformDirection(vec::right), vec::forward);
    child.transform().SetPosition({10, 5, 0});
    ExpectVec(child.transform().position(), {10, 5, 0});
    // Re-parenting keeps the world pose by default.
    child.transform().SetParent(nullptr);
    ExpectVec(child.transform().position(), {10, 5, 0});
    // The former parent's scale moves into the child, so its size in the world does not change.
    ExpectVec(child.transform().lossyScale(), {2, 2, 2});
    // A transform cannot become its own ancestor's parent.
    child.transform().SetParent(&parent.transform());
    // The call is refused, since it would close a loop in the hierarchy, and the parent stays a
    // root.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    // LookAt and Rotate about own and world axes.
    GameObject& o = f.scene().Spawn("o");
    o.transform().LookAt({0, 0, -5});
    ExpectVec(o.transform().forward(), vec::back);
    o.transform().SetRotation(kIdentity);
    o.transform().Rotate(vec::right, 90.f, Space::World);
    ExpectVec(o.transform().forward(), vec::down);
}
