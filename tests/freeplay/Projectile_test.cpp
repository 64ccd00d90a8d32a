// The flat-world projectile goes on its first contact, and only flat-world bodies count.
#include <gtest/gtest.h>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Physics2D.h"
#include "freeplay/Projectile.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

TEST(Projectile, GoesOnItsFirstFlatWorldContactAndPassesThe3DWorld) {
    SceneFixture f;
    Ref<GameObject> shot;
    f.Build([&](Scene& s) {
        // A 3D floor just below the shot (the flat world never meets it) and a flat floor further down.
        s.Spawn("Floor3D").At({0.f, 3.f, 0.f}).Add<BoxCollider>(Vector3(20.f, 1.f, 20.f));
        s.Spawn("Floor2D").At({0.f, -2.f, 0.f}).Add<BoxCollider2D>(Vector2(20.f, 1.f));
        GameObject& p = s.Spawn("Shot").At({0.f, 5.f, 0.f});
        p.Add<Rigidbody2D>();
        p.Add<CircleCollider2D>(0.2f);
        p.Add<freeplay::Projectile>();
        shot = &p;
    });
    f.StepSeconds(0.8f);
    ASSERT_TRUE(shot);
    EXPECT_LT(shot->transform().position().y, 2.5f); // fell through the 3D floor
    f.StepSeconds(2.f);
    EXPECT_FALSE(shot);
}
