// Casts: nearest hit, layer masks, triggers, casts that start inside or overlapping a collider,
// planes and meshes seen from behind, the caster's own body, and the named layers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

// Along the z axis at height 1: a trigger zone (z 4..6), a target sphere (z 9..11), a glass
// box on "Ignore Shot" (z 12.5..13.5), a box on "Ignore Raycast" (z 15.5..16.5) and a far box
// (z 19.5..20.5); a ground box below (top at y = 0).
void Range(Scene& s) {
    auto& g = s.Spawn("Ground").At({0.f, -0.5f, 0.f});
    g.Add<BoxCollider>(Vector3(100.f, 1.f, 100.f));
    s.Spawn("Zone").At({0.f, 1.f, 5.f}).Add<BoxCollider>(Vector3(2.f)).SetIsTrigger(true);
    s.Spawn("Target").At({0.f, 1.f, 10.f}).Add<SphereCollider>(1.f);
    s.Spawn("Glass").At({0.f, 1.f, 13.f}).Layer(Layers::IgnoreShot).Add<BoxCollider>(Vector3(1.f));
    s.Spawn("Hidden").At({0.f, 1.f, 16.f}).Layer(Layers::IgnoreRaycast).Add<BoxCollider>(Vector3(1.f));
    s.Spawn("Far").At({0.f, 1.f, 20.f}).Add<BoxCollider>(Vector3(1.f));
}

const LayerMask kShotMask = ~Layers::GetMask({"Ignore Shot", "Ignore Raycast"});

std::string NameOf(const RaycastHit& h) {
    return h.collider ? h.collider->gameObject().name : "-";
}

} // namespace

TEST(PhysicsQueries, RaycastCases) {
    struct Case {
        const char* what;
        float fromZ;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expect; // "-" for no hit
        float distance;
    };
    const auto Use = QueryTriggerInteraction::UseGlobal;
    const auto Collide = QueryTriggerInteraction::Collide;
    const LayerMask Def = Physics::DefaultRaycastLayers;
    const Case cases[] = {
        {"from outside, triggers ignored by default", -5.f, 100.f, Def, Use, "Target", 14.f},
        {"triggers on request", -5.f, 100.f, Def, Collide, "Zone", 9.f},
        {"too short", -5.f, 10.f, Def, Use, "-", 0.f},
        {"from inside the target", 10.f, 100.f, Def, Use, "Glass", 2.5f},
        {"from inside the zone, triggers on", 5.f, 100.f, Def, Collide, "Target", 4.f},
        {"shot mask skips both ignore layers", 10.f, 100.f, kShotMask, Use, "Far", 9.5f},
        {"default mask skips Ignore Raycast", 14.f, 100.f, Def, Use, "Far", 5.5f},
        {"all layers", 14.f, 100.f, Physics::AllLayers, Use, "Hidden", 1.5f},
        {"nothing on the mask", -5.f, 100.f, Layers::MaskOf(20), Use, "-", 0.f},
    };
    SceneFixture f(0.02f);
    f.Build(Range);
    f.Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool any =
            Physics::Raycast({0.f, 1.f, c.fromZ}, vec::forward * 3.f, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(any ? NameOf(hit) : "-", c.expect);
        if (!any) continue;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_NEAR(hit.point.z, c.fromZ + c.distance, 2e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    Physics::SetQueriesHitTriggers(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, -5.f}, vec::forward, hit));
    EXPECT_EQ(NameOf(hit), "Zone") << "the global switch turns triggers on for UseGlobal";
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, -5.f}, vec::forward, hit, 100.f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit), "Target");
}

// Rays meet boxes and spheres where they are: a scaled box on a turned body (a car's chassis), a
// box met at a slant, a sphere off its axis. A ray starting inside a box sees past it; one
// starting on its face and heading in meets it at once.
TEST(PhysicsQueries, RaysMeetBoxesAndSpheresWhereTheyAre) {
    SceneFixture f(0.02f);
    f.Build([&](Scene& s) {
        auto& car = s.Spawn("Car").At({0.f, 0.f, 10.f}).Rot({0.f, 90.f, 0.f});
        car.Child("Chassis", {0.f, 0.7f, 0.f}).Scale({1.8f, 0.55f, 4.1f}).Add<BoxCollider>();
        car.Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
        s.Spawn("Block").At({0.f, 1.f, 20.f}).Add<BoxCollider>(Vector3(2.f));
        s.Spawn("Ball").At({0.f, 1.f, 30.f}).Add<SphereCollider>(1.f);
    });
    f.Step(1);
    const Vector3 slant = Normalized(Vector3(-0.2f, 0.f, 0.98f));
    struct Case {
        const char* what;
        Vector3 from, dir;
        const char* expect;
        float distance;
        Vector3 normal;
    } cases[] = {
        {"the turned chassis, 0.9 m deep along z",
         {0.f, 0.7f, 0.f},
         vec::forward,
         "Chassis",
         9.1f,
         -vec::forward},
        {"the block's face at a slant", {1.5f, 1.f, 10.f}, slant, "Block", 9.f / slant.z, -vec::forward},
        {"the ball off its axis",
         {0.5f, 1.f, 22.f},
         vec::forward,
         "Ball",
         8.f - std::sqrt(0.75f),
         Vector3(0.5f, 0.f, -std::sqrt(0.75f))},
        {"from inside the block: the ball behind it",
         {0.f, 1.f, 20.f},
         vec::forward,
         "Ball",
         9.f,
         -vec::forward},
        {"from the block's face, heading in", {0.f, 1.f, 19.f}, vec::forward, "Block", 0.f, -vec::forward},
        {"from inside the ball: nothing beyond", {0.f, 1.f, 30.f}, vec::forward, "-", 0.f, vec::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool any = Physics::Raycast(c.from, c.dir, hit, 100.f);
        EXPECT_EQ(any ? NameOf(hit) : "-", c.expect);
        if (!any) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Distance(hit.point, c.from + c.dir * c.distance), 0.f, 1e-4f);
        EXPECT_NEAR(Distance(hit.normal, c.normal), 0.f, 1e-4f);
    }
}

TEST(PhysicsQueries, SphereCastsSkipWhatTheyStartOverlapping) {
    SceneFixture f(0.02f);
    f.Build(Range);
    f.Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.f, 1.f, -5.f}, 0.5f, vec::forward, hit, 100.f));
    EXPECT_EQ(NameOf(hit), "Target");
    EXPECT_NEAR(hit.distance, 13.5f, 5e-3f);
    EXPECT_NEAR(hit.point.z, 9.f, 5e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-2f);
    // Its centre inside the target: the target is skipped, the glass is next.
    ASSERT_TRUE(Physics::SphereCast({0.f, 1.f, 10.8f}, 0.5f, vec::forward, hit, 100.f));
    EXPECT_EQ(NameOf(hit), "Glass");
    EXPECT_NEAR(hit.distance, 1.2f, 5e-3f);
    // Dipping into the ground at the start: the ground is not reported, whichever way it goes.
    EXPECT_FALSE(Physics::SphereCast({30.f, 0.3f, 0.f}, 0.5f, vec::right, hit, 10.f));
    EXPECT_FALSE(Physics::SphereCast({30.f, 0.3f, 0.f}, 0.5f, vec::down, hit, 10.f));
    // From above, the ground is hit where the sphere first touches it.
    ASSERT_TRUE(Physics::SphereCast({30.f, 3.f, 0.f}, 0.5f, vec::down, hit, 10.f));
    EXPECT_EQ(NameOf(hit), "Ground");
    EXPECT_NEAR(hit.distance, 2.5f, 5e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
}

TEST(PhysicsQueries, PlanesAndMeshesAreHitFromTheFrontOnly) {
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1.f, 0.f, -1.f}, {-1.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {1.f, 0.f, -1.f}};
    quad->indices = {0, 1, 2, 0, 2, 3}; // counter-clockwise from above: facing up
    SceneFixture f(0.02f);
    f.Build([&](Scene& s) {
        s.Spawn("Floor").Add<PlaneCollider>();
        s.Spawn("Quad").At({0.f, 2.f, 0.f}).Add<MeshCollider>(quad);
    });
    f.Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5.f, 4.f, 0.f}, vec::down, hit));
    EXPECT_EQ(NameOf(hit), "Floor");
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({5.f, -4.f, 0.f}, vec::up, hit, 100.f)) << "a plane has no underside";
    ASSERT_TRUE(Physics::Raycast({0.5f, 4.f, 0.2f}, vec::down, hit));
    EXPECT_EQ(NameOf(hit), "Quad");
    EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({0.5f, 1.f, 0.2f}, vec::up, hit, 100.f))
        << "the mesh's back face is not hit";
    EXPECT_FALSE(Physics::SphereCast({5.f, 0.2f, 0.f}, 0.5f, vec::down, hit, 5.f))
        << "overlapping the plane at the start";
    ASSERT_TRUE(Physics::SphereCast({5.f, 2.f, 0.f}, 0.5f, vec::down, hit, 5.f));
    EXPECT_NEAR(hit.distance, 1.5f, 5e-3f);
}

// A body's own colliders are never in the way of its sweeps, and a ray from inside a body (a
// car's sensor) does not see that body. Hits on a child collider name the child and the body.
TEST(PhysicsQueries, SweepsAndRaysFromInsideABody) {
    SceneFixture f(0.02f);
    Rigidbody* car = nullptr;
    f.Build([&](Scene& s) {
        Range(s);
        auto& c = s.Spawn("Car").At({0.f, 1.f, -5.f});
        c.Add<BoxCollider>(Vector3(1.f));
        c.Child("Roof", {0.f, 1.f, 0.f}).Add<BoxCollider>(Vector3(1.f, 0.2f, 1.f));
        car = &c.Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
    });
    f.Step(1);
    RaycastHit hit;
    ASSERT_TRUE(car->SweepTest(vec::forward, hit, 100.f));
    EXPECT_EQ(NameOf(hit), "Target");
    EXPECT_NEAR(hit.distance, 13.5f, 5e-3f);
    // Standing on the ground: what the body already touches is not in the way, in any direction.
    car->transform().SetPosition({30.f, 0.5f, 0.f});
    f.Step(1);
    EXPECT_FALSE(car->SweepTest(vec::right, hit, 10.f));
    EXPECT_FALSE(car->SweepTest(vec::down, hit, 1.f));
    car->transform().SetPosition({30.f, 0.7f, 0.f});
    f.Step(1);
    ASSERT_TRUE(car->SweepTest(vec::down, hit, 1.f));
    EXPECT_NEAR(hit.distance, 0.2f, 5e-3f);
    car->transform().SetPosition({0.f, 1.f, -5.f});
    f.Step(1);
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, -5.f}, vec::forward, hit));
    EXPECT_EQ(NameOf(hit), "Target") << "a ray from inside the car does not see the car";
    ASSERT_TRUE(Physics::Raycast({0.f, 5.f, -5.f}, vec::down, hit));
    EXPECT_EQ(NameOf(hit), "Roof");
    EXPECT_EQ(hit.rigidbody(), car);
    EXPECT_EQ(hit.transform(), &car->transform());
    EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);
}

TEST(PhysicsQueries, DisabledAndDestroyedCollidersAreNotHit) {
    SceneFixture f(0.02f);
    f.Build(Range);
    f.Step(1);
    RaycastHit glass, hit;
    f.scene().Find("Target")->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, -5.f}, vec::forward, glass));
    EXPECT_EQ(NameOf(glass), "Glass");
    Destroy(*f.scene().Find("Glass")); // deferred, but already out of casts
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, -5.f}, vec::forward, hit));
    EXPECT_EQ(NameOf(hit), "Far");
    f.Step(1);
    EXPECT_FALSE(glass.collider) << "a kept hit's collider reads empty once it is destroyed";
    EXPECT_TRUE(hit.collider);
    EXPECT_FALSE(Physics::Raycast({0.f, 1.f, -5.f}, Vector3(0.f), hit)) << "no direction, no hit";
}

TEST(PhysicsQueries, NamedLayers) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Ignore Shot"), Layers::IgnoreShot);
    EXPECT_EQ(Layers::NameToLayer("ignore shot"), -1) << "names compare exactly";
    EXPECT_EQ(Layers::LayerToName(Layers::IgnoreShot), "Ignore Shot");
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::GetMask({"Default", "Ignore Shot", "Nope"}), (1u << 0) | (1u << Layers::IgnoreShot));
    EXPECT_EQ(Physics::DefaultRaycastLayers & Layers::MaskOf(Layers::IgnoreRaycast), 0u);
    EXPECT_FALSE(Layers::SetLayerName(Layers::IgnoreShot, "Other")) << "built-in names stay";
    EXPECT_TRUE(Layers::SetLayerName(31, "Sensors"));
    EXPECT_EQ(Layers::NameToLayer("Sensors"), 31);
}
