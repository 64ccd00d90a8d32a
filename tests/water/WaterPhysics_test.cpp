// The water-waves kit's helpers and its surface: centroid, fitted surface normal, the push
// towards a velocity, and the wave-height query agreeing with the drawn sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Renderer.h"
#include "kits/WaterPhysics.h"
#include "kits/WaveSurface.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Centroid, IsTheAverageAndZeroForNoPoints) {
    EXPECT_EQ(kits::Centroid({}), Vector3(0.f));
    const std::vector<Vector3> pts{{1.f, 2.f, 3.f}, {3.f, 0.f, -1.f}, {-1.f, 4.f, 4.f}};
    ExpectNear(kits::Centroid(pts), {1.f, 2.f, 2.f});
}

TEST(SurfaceNormal, FitsThePlaneThroughThePoints) {
    struct Case {
        const char* name;
        float a, b; // plane y = a x + b z + 3
    };
    for (const Case& c : {Case{"level", 0.f, 0.f}, Case{"gentle", 0.5f, -0.2f}, Case{"steep", 3.f, 0.4f},
                          Case{"very steep", -8.f, 1.f}}) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> pts;
        for (float x : {-1.f, 0.f, 1.5f})
            for (float z : {-1.f, 0.7f})
                pts.push_back({x, c.a * x + c.b * z + 3.f, z});
        ExpectNear(kits::SurfaceNormal(pts), Normalized(Vector3(-c.a, 1.f, -c.b)));
    }
}

TEST(SurfaceNormal, IsStraightUpWhenThePointsFixNoPlane) {
    const std::vector<Vector3> two{{0.f, 0.f, 0.f}, {1.f, 5.f, 0.f}};
    const std::vector<Vector3> line{{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {2.f, 2.f, 2.f}, {3.f, 3.f, 3.f}};
    const std::vector<Vector3> spot(4, Vector3(2.f, 1.f, 0.f));
    EXPECT_EQ(kits::SurfaceNormal({}), vec::up);
    EXPECT_EQ(kits::SurfaceNormal(two), vec::up);
    EXPECT_EQ(kits::SurfaceNormal(line), vec::up);
    EXPECT_EQ(kits::SurfaceNormal(spot), vec::up);
}

// A body of 2 kg with drag 0.5 (the target grows by 0.1 m/s), no gravity, one step of 0.02 s.
struct PushCase {
    const char* name;
    Vector3 start;  // the body's velocity before
    Vector3 target; // velocity pushed towards
    float strength;
    Vector3 change; // the push's change of velocity over the step
};

TEST(PushToVelocity, ForceFollowsTargetStrengthAndCurrentVelocity) {
    const float dragFactor = 1.f / (1.f + 0.5f * 0.02f); // the body's own drag on the velocity it had
    const PushCase cases[] = {
        {"from rest", {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, 3.f, {4.1f * 3.f / 2.f * 0.02f, 0.f, 0.f}},
        // Mass / step = 100: a strength beyond it reaches the target in one step, no further.
        {"clamped", {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, 1000.f, {4.1f, 0.f, 0.f}},
        {"clamped negative", {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, -1000.f, {-4.1f, 0.f, 0.f}},
        // Only the velocity along the target counts against it; the sideways part stays.
        {"moving", {1.f, 2.f, 0.f}, {4.f, 0.f, 0.f}, 100.f, {3.1f, 0.f, 0.f}},
        {"zero strength", {1.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, 0.f, {0.f, 0.f, 0.f}},
        {"zero target", {1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 50.f, {0.f, 0.f, 0.f}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f(0.02f);
        Rigidbody* body = nullptr;
        f.Build([&](Scene& s) {
            auto& o = s.Spawn("Body");
            o.Add<SphereCollider>(0.5f);
            body = &o.Add<Rigidbody>(RigidbodyDef{.mass = 2.f, .drag = 0.5f, .useGravity = false});
        });
        f.Step();
        body->SetVelocity(c.start);
        kits::PushToVelocity(*body, c.target, c.strength);
        f.Step();
        ExpectNear(body->velocity(), c.start * dragFactor + c.change, 2e-4f);
    }
}

TEST(WaveSurface, TheDrawnSheetIsTheSurfaceTheQueryAnswersWhileACameraSeesIt) {
    SceneFixture f(1.f / 60.f);
    kits::WaveSurface* w = nullptr;
    GameObject* cam = nullptr;
    f.Build([&](Scene& s) {
        cam = &s.Spawn("Main Camera").Tag("MainCamera").At({2.f, 10.f, -30.f});
        cam->transform().LookAt({2.f, 0.5f, -1.f});
        cam->Add<Camera>();
        w = &s.Spawn("Water").At({2.f, 0.5f, -1.f}).Add<kits::WaveSurface>();
        w->size = 20.f;
        w->resolution = 10;
        w->trains = {{{1.f, 0.2f}, 0.4f, 7.f, 2.f, 0.3f}, {{-0.3f, 1.f}, 0.2f, 4.f, 1.f, 0.f}};
    });
    f.StepSeconds(3.f);
    const Mesh* mesh = w->GetComponent<MeshRenderer>()->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 11 * 11);
    auto expectOnSurface = [&] {
        float spread = 0.f;
        for (const Vector3& v : mesh->vertices()) {
            const Vector3 world = v + Vector3(2.f, 0.5f, -1.f);
            EXPECT_NEAR(world.y, w->GetHeight(world), 1e-4f);
            spread = std::max(spread, std::abs(v.y));
        }
        EXPECT_GT(spread, 0.2f); // and it is not flat
        EXPECT_LE(spread, w->MaxAmplitude() + 1e-4f);
    };
    expectOnSurface();
    // It moves: a moment later the same spot stands at another height.
    const float now = w->GetHeight({1.f, 0.f, 1.f});
    f.StepSeconds(0.5f);
    EXPECT_NE(now, w->GetHeight({1.f, 0.f, 1.f}));

    // Looking away (or with the game paused) the sheet is left as it was; in view again it
    // follows the surface from the first frame.
    const std::uint64_t version = mesh->version();
    cam->transform().LookAt({2.f, 10.f, -60.f});
    f.StepSeconds(0.5f);
    EXPECT_EQ(mesh->version(), version);
    cam->transform().LookAt({2.f, 0.5f, -1.f});
    f.Step();
    EXPECT_NE(mesh->version(), version);
    expectOnSurface();
    const std::uint64_t shown = mesh->version();
    Time::SetPaused(true);
    f.Step(3);
    Time::SetPaused(false);
    EXPECT_EQ(mesh->version(), shown);
}

// The many-point query is the one-point query: on a calm and a rough sea, during a fade, near
// and far from the origin, for counts that fill its vectors and counts that do not.
TEST(WaveSurface, HeightsOfManyPointsAreTheHeightsOfEach) {
    SceneFixture f(0.02f);
    kits::WaveSurface* w = nullptr;
    f.Build([&](Scene& s) {
        w = &s.Spawn("Water").At({0.f, 0.7f, 0.f}).Add<kits::WaveSurface>();
        w->trains = {{{1.f, 0.25f}, 0.42f, 16.f, 3.2f, 0.f},
                     {{-0.3f, 1.f}, 0.25f, 9.f, 2.5f, 1.f},
                     {{0.8f, -0.6f}, 0.12f, 5.f, 1.9f, 2.f},
                     {{-1.f, -0.2f}, 0.06f, 2.7f, 1.4f, 3.f}};
        w->blendSeconds = 2.f;
    });
    std::vector<Vector3> points;
    for (int i = 0; i < 37; ++i) {
        const float r = i < 20 ? 0.3f * static_cast<float>(i) : 60.f * static_cast<float>(i);
        points.push_back(
            {r * std::cos(static_cast<float>(i)), 5.f, -r * std::sin(1.7f * static_cast<float>(i))});
    }
    auto expectEach = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{8}, size_t{13}, points.size()}) {
            std::vector<float> heights(count + 1, -99.f); // one more than asked: left alone
            w->GetHeights(std::span(points).first(count), std::span(heights).first(count));
            for (size_t i = 0; i < count; ++i)
                EXPECT_NEAR(heights[i], w->GetHeight(points[i]), 2e-6f) << count << " points, #" << i;
            EXPECT_EQ(heights[count], -99.f);
        }
    };
    f.StepSeconds(61.f); // well into the phases
    expectEach("rough");
    w->SetTrains({{{0.f, 1.f}, 0.05f, 12.f, 3.f, 1.f}});
    f.StepSeconds(1.f);
    expectEach("fading to calm");
    f.StepSeconds(2.f);
    expectEach("calm");
}

TEST(WaveSurface, ANewSeaFadesInWithoutAJump) {
    SceneFixture f(0.02f);
    kits::WaveSurface* w = nullptr;
    f.Build([&](Scene& s) {
        w = &s.Spawn("Water").Add<kits::WaveSurface>();
        w->trains = {{{1.f, 0.f}, 0.05f, 8.f, 1.f, 0.f}};
        w->blendSeconds = 2.f;
    });
    f.Step(10);
    w->SetTrains({{{0.f, 1.f}, 1.f, 12.f, 3.f, 1.f}});
    float last = w->GetHeight({3.f, 0.f, 2.f});
    float biggestChange = 0.f;
    for (int i = 0; i < 200; ++i) {
        f.Step();
        const float h = w->GetHeight({3.f, 0.f, 2.f});
        biggestChange = std::max(biggestChange, std::abs(h - last));
        last = h;
    }
    // A metre-high sea moving at 3 m/s changes by well under 0.1 m per step when it fades in.
    EXPECT_LT(biggestChange, 0.1f);
    EXPECT_NEAR(w->MaxAmplitude(), 1.f, 1e-6f);
}

} // namespace
