// What a camera may see: boxes in and out of its view, moved boxes, and the cameras asked.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace eng;

TEST(Frustum, BoxesInsideOrAcrossTheViewPassAndBoxesBeyondAnyPlaneDoNot) {
    testing_support::SceneFixture fx;
    Camera* cam = nullptr;
    fx.Build([&](Scene& s) {
        // At the origin looking along +z: 60 degrees high, square, from 1 to 100 m.
        cam = &s.Spawn("Main Camera").Tag("MainCamera").Add<Camera>();
        cam->nearClipPlane = 1.f;
        cam->farClipPlane = 100.f;
        cam->rect = {0.f, 0.f, 1.f, 1.f};
    });
    fx.engine().input().SetScreenSize(100, 100);
    const Frustum view = cam->ViewFrustum();
    struct Case {
        const char* what;
        Vector3 center, extents;
        bool seen;
    } cases[] = {
        {"ahead", {0.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, true},
        {"behind", {0.f, 0.f, -10.f}, {1.f, 1.f, 1.f}, false},
        {"round the camera", {0.f, 0.f, 0.f}, {5.f, 5.f, 5.f}, true},
        {"left of the view", {-20.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, false},
        {"over the left edge", {-6.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, true}, // the edge is at x = -5.77
        {"above the view", {0.f, 20.f, 10.f}, {1.f, 1.f, 1.f}, false},
        {"beyond the far plane", {0.f, 0.f, 120.f}, {1.f, 1.f, 1.f}, false},
        {"across the far plane", {0.f, 0.f, 100.5f}, {1.f, 1.f, 1.f}, true},
        {"a ground under the camera", {0.f, -2.f, 0.f}, {500.f, 0.f, 500.f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.MayContain({c.center, c.extents}), c.seen) << c.what;

    // A unit box turned 45 degrees about y and moved 3 m along x: its world box reaches
    // sqrt(2)/2 either side in x and z, 1/2 in y.
    const Matrix4 m =
        glm::translate(Matrix4(1.f), Vector3(3.f, 0.f, 0.f)) * glm::mat4_cast(AngleAxis(45.f, vec::up));
    const Bounds b = TransformBounds({Vector3(0.f), Vector3(0.5f)}, m);
    EXPECT_NEAR(b.center.x, 3.f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 0.7071f, 1e-4f);

    // Any camera: the one there sees ahead; switched off, nothing is seen.
    EXPECT_TRUE(Camera::AnyMaySee({{0.f, 0.f, 10.f}, Vector3(1.f)}));
    EXPECT_FALSE(Camera::AnyMaySee({{0.f, 0.f, -10.f}, Vector3(1.f)}));
    cam->SetEnabled(false);
    EXPECT_FALSE(Camera::AnyMaySee({{0.f, 0.f, 10.f}, Vector3(1.f)}));
}
