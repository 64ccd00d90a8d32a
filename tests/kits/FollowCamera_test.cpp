// The chase camera behind a target, with a wall between its place and the target.
#include <gtest/gtest.h>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Physics.h"
#include "kits/FollowCamera.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace eng;

// A target at the origin facing +z, a wall 4 m behind it, the camera easing to 8 m behind.
float CameraZ(bool keepInSight) {
    testing_support::SceneFixture fx;
    kits::FollowCamera* follow = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& target = s.Spawn("Target").At({0.f, 1.f, 0.f});
        target.Add<BoxCollider>(Vector3(2.f, 2.f, 3.f)); // its own body never pulls the camera in
        s.Spawn("Wall").At({0.f, 3.f, -4.f}).Add<BoxCollider>(Vector3(20.f, 10.f, 1.f));
        follow = &s.Spawn("Camera").At({0.f, 4.f, -2.f}).Add<kits::FollowCamera>();
        follow->target = &target;
        follow->keepInSight = keepInSight;
        follow->desiredDistance = 8.f;
    });
    fx.StepSeconds(3.f);
    return follow->transform().position().z;
}

TEST(FollowCamera, KeptInSightItComesInFrontOfAWallInsteadOfBehindIt) {
    EXPECT_GT(CameraZ(true), -3.5f); // on the target's side of the wall
    EXPECT_LT(CameraZ(false), -7.f); // without it, behind the wall where the target is hidden
}

} // namespace
