// The engine layer's drawing data, headless: mesh winding and normals (what the drawing culls
// by), dynamic meshes, particle simulation in game time, debug line lifetimes, painted textures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/render/DebugDraw.h"
#include "engine_interface/render/Mesh.h"
#include "engine_interface/render/ParticleSystem.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/TexturePainter.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace eng;

// Reads engine data back on the CPU, with no window opened. The primitive and texture tests call
// factories directly, while the dynamic mesh, particle and debug line tests build a scene in a
// fixture. The particle and debug line tests also step the engine, because what they check changes
// with game time. Each row of this table feeds one run of the parameterised mesh test, and its
// name serves in both the test's name and its failure texts.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 extents;
};

class Primitives : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, FrontFacesWindTowardsTheirNormalsAndFitTheDocumentedSize) {
    auto mesh = Mesh::Primitive(GetParam().type);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& tris = mesh->GetTriangles(0);
    ASSERT_EQ(n.size(), v.size());
    ASSERT_FALSE(tris.empty());
    // Three consecutive indices make one triangle, so a remainder here would let the loop below
    // read past the end through i + 1 and i + 2.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (const auto& nn : n)
        ASSERT_NEAR(glm::length(nn), 1.f, 1e-4f);
    for (size_t i = 0; i < tris.size(); i += 3) {
        // Checked before the indices are used, because the reads of v and n below are unchecked.
        ASSERT_LT(std::max({tris[i], tris[i + 1], tris[i + 2]}), v.size());
        // The cross product of the two edges leaving the first corner gives the side the index
        // order faces; swapping two indices would turn it round.
        Vector3 face = glm::cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        // The sum needs no normalising, since only the sign of the dot product counts. A triangle
        // without area has a zero cross product and fails too.
        Vector3 avg = n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]];
        ASSERT_GT(glm::dot(face, avg), 0.f) << GetParam().name << " triangle " << i / 3;
        // Closed shapes: outward normals point away from the centre.
        if (GetParam().type != PrimitiveType::Plane && GetParam().type != PrimitiveType::Quad) {
            // The sum of the corners is three times the triangle's middle point, so it points
            // outward from the origin. A flat shape lying through the origin would give 0 here,
            // which fails the check.
            ASSERT_GT(glm::dot(avg, v[tris[i]] + v[tris[i + 1]] + v[tris[i + 2]]), 0.f) << GetParam().name;
        }
    }
    // Extents are half sizes: the capsule's (0.5, 1, 0.5) means 1 wide and 2 tall.
    const Vector3 e = mesh->bounds().extents;
    EXPECT_NEAR(e.x, GetParam().extents.x, 1e-4f);
    EXPECT_NEAR(e.y, GetParam().extents.y, 1e-4f);
    EXPECT_NEAR(e.z, GetParam().extents.z, 1e-4f);
}

// The lambda takes the test names from the rows; GoogleTest needs them to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, Primitives,
                         testing::Values(PrimitiveCase{PrimitiveType::Box, "box", {0.5f, 0.5f, 0.5f}},
                                         PrimitiveCase{PrimitiveType::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
                                         PrimitiveCase{PrimitiveType::Capsule, "capsule", {0.5f, 1.f, 0.5f}},
                                         PrimitiveCase{
                                             PrimitiveType::Cylinder, "cylinder", {0.5f, 1.f, 0.5f}},
                                         PrimitiveCase{PrimitiveType::Plane, "plane", {5.f, 0.f, 5.f}},
                                         PrimitiveCase{PrimitiveType::Quad, "quad", {0.5f, 0.5f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, QuadFacesTheCameraLookingForwardAndDynamicMeshesCountTheirChanges) {
    // Seen from -Z (a camera looking along +Z) the quad's corners go clockwise.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals()[0], vec::back);

    testing_support::SceneFixture fx;
    std::shared_ptr<Mesh> m;
    fx.Build([&](Scene& s) { m = s.Spawn("Skid").Add<MeshRenderer>().NewDynamicMesh(); });
    auto* r = fx.scene().Find("Skid")->GetComponent<MeshRenderer>();
    // With no MeshFilter on the object yet, the renderer draws its own dynamic mesh.
    EXPECT_EQ(r->DrawnMesh(), m.get());
    EXPECT_TRUE(m->dynamic());
    // Only growth is checked later, not its amount, so one edit may raise the version by more than
    // one.
    auto v0 = m->version();
    // Origin, forward, right: the edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0),
    // which is the upward normal expected below.
    m->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m->SetTriangles({0, 1, 2, 0}); // the dangling index is dropped
    m->RecalculateNormals();
    EXPECT_GT(m->version(), v0);
    EXPECT_EQ(m->GetTriangles(0).size(), 3u);
    EXPECT_NEAR(m->normals()[0].y, 1.f, 1e-5f); // clockwise seen from above faces up
    // A MeshFilter on the object takes precedence over the renderer's own mesh.
    auto& f = fx.scene().Find("Skid")->Add<MeshFilter>(Mesh::Primitive(PrimitiveType::Box));
    EXPECT_EQ(r->DrawnMesh(), f.mesh.get());
    // Material slots: extra sub-meshes reuse the last slot.
    r->materials = {Material{}, Material{}};
    r->materials[1].color = Color::Red();
    // With two materials, index 5 resolves to index 1, the one just made red.
    EXPECT_EQ(r->MaterialFor(5)->color, Color::Red());
}

TEST(Particles, EmitAtTheirRateInGameTimeAndDieAfterTheirLifetime) {
    testing_support::SceneFixture fx(0.02f);
    ParticleSystem* ps = nullptr;
    fx.Build([&](Scene& s) {
        ps = &s.Spawn("Sparks").Add<ParticleSystem>();
        ps->rateOverTime = 20.f;
        ps->startLifetime = 0.5f;
        ps->duration = 1.f;
        ps->loop = false;
    });
    fx.StepSeconds(0.4f);
    // 20 a second for 0.4 s makes 8, and none has reached its lifetime of 0.5 s. The tolerance of
    // 1 covers a birth that falls on the edge of a step.
    EXPECT_NEAR(ps->particleCount(), 8, 1);
    fx.StepSeconds(0.8f); // past the end of the one cycle: no more births
    EXPECT_FALSE(ps->isEmitting());
    // 1.8 s have passed by now. The last birth came at 1.0 s at the latest, so its particle was
    // gone by about 1.5 s.
    fx.StepSeconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->maxParticles = 5;
    // Emit() works even on a system that has stopped, and maxParticles caps it: 50 asked for, 5
    // alive.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Pause();
    Vector3 before = ps->particles()[0].position;
    fx.Step(5);
    EXPECT_EQ(ps->particles()[0].position, before);
    fx.engine().time().timeScale = 0.f; // and a paused game freezes them too
    // Play() lifts the pause, so from here only the time scale of 0 holds the particles still.
    ps->Play();
    fx.Step(5);
    EXPECT_EQ(ps->particles()[0].position, before);
}

TEST(Particles, SameSeedSameParticles) {
    // Each run has an engine and scene of its own, so the seed is the only input that differs.
    auto run = [](std::uint32_t seed) {
        testing_support::SceneFixture fx;
        ParticleSystem* ps = nullptr;
        fx.Build([&](Scene& s) {
            ps = &s.Spawn("Fx").Add<ParticleSystem>();
            ps->randomSeed = seed;
            ps->gravityModifier = 1.f;
        });
        fx.StepSeconds(0.5f);
        // back() needs a living particle, so the system's default rate and lifetime must leave one
        // after half a second.
        return ps->particles().back().position;
    };
    EXPECT_EQ(run(4), run(4));
    EXPECT_NE(run(4), run(5));
}

TEST(DebugLines, LiveForTheirDurationOrTheirFrame) {
    testing_support::SceneFixture fx(0.1f);
    fx.Step();
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::Red());
    DebugDraw::Ray({0, 0, 0}, {0, 1, 0}, Color::Green(), 1.f);
    // A reference to the live list, so the later checks see lines come and go without fetching it
    // again.
    auto& lines = fx.engine().GetSystem<DebugDrawSystem>()->lines;
    EXPECT_EQ(lines.size(), 2u);
    fx.Step();
    ASSERT_EQ(lines.size(), 1u); // the frame's line went at the end of its frame
    EXPECT_EQ(lines[0].to, Vector3(0, 1, 0));
    // Eleven frames of 0.1 s have now passed since the ray was drawn, 1.1 s against its duration
    // of 1 s.
    fx.Step(10);
    EXPECT_TRUE(lines.empty());
    DebugDraw::WireCube({0, 0, 0}, {1, 1, 1});
    // A cube has 12 edges. The list was empty before, and no frame has run that could remove them.
    EXPECT_EQ(lines.size(), 12u);
}

TEST(PaintedTextures, FlagsBoardsDigitsAndDots) {
    auto flag = TexturePainter::Flag("F", {Color::Red(), Color::White(), Color::Blue()},
                                     StripeDirection::Vertical, 90, 60);
    EXPECT_EQ(flag->GetPixel(5, 30), Color::Red());
    EXPECT_EQ(flag->GetPixel(45, 30), Color::White());
    EXPECT_EQ(flag->GetPixel(85, 30), Color::Blue());
    auto bands =
        TexturePainter::Flag("H", {Color::Red(), Color::Blue()}, StripeDirection::Horizontal, 10, 10);
    EXPECT_EQ(bands->GetPixel(5, 9),
              Color::Red()); // the first colour is at the top (rows count from the bottom)

    auto board = TexturePainter::Board("B", "GOAL", Color::Black(), Color::White(), 128, 32);
    int lit = 0;
    // Each comparison adds 1 or 0, so pixels that are not exactly white do not count as lit.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x)
            lit += board->GetPixel(x, y) == Color::White();
    EXPECT_GT(lit, 100);
    EXPECT_EQ(board->GetPixel(2, 16), Color::Black());

    auto digits = TexturePainter::Digits("D", Color::White(), Color::Clear(), 2);
    // Ten digits, 6 columns each, times the 2 passed above: 120 pixels.
    EXPECT_EQ(digits->width(), 10 * 6 * 2);
    EXPECT_TRUE(digits->HasTransparency());
    auto dot = TexturePainter::SoftDot("P", 32);
    EXPECT_GT(dot->GetPixel(16, 16).a, 0.8f);
    EXPECT_EQ(dot->GetPixel(0, 0).a, 0.f);
    // Out-of-range pixels are ignored, never written past the image.
    dot->SetPixel(-1, 40, Color::Red());
    // Reading outside the image gives the clear colour instead of failing.
    EXPECT_EQ(dot->GetPixel(-1, 40), Color::Clear());
}

} // namespace
