// The skid mark ring and the wheels' skid detection.
#include <gtest/gtest.h>

#include "driving/SkidMarks.h"
#include "engine_interface/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace driving;

namespace {
struct SkidRig {
    testing_support::SceneFixture fx;
    SkidmarkMesh* marks = nullptr;
    GameObject* camera = nullptr; // above the start of the marks, looking along +z
    SkidRig() {
        fx.Build([&](Scene& s) {
            camera = &s.Spawn("Main Camera").Tag("MainCamera").At({0, 10, -20});
            camera->transform().LookAt({0, 0, 10});
            camera->Add<Camera>();
            marks = &s.Spawn("SkidmarksController").At({3, 0, 3}).Add<SkidmarkMesh>();
        });
        fx.Step();
    }
};
const Vector3 up{0, 1, 0};
} // namespace

TEST(SkidMarks, TheRingOverwritesItsOldestSlotAndTheMeshFollows) {
    SkidRig rig;
    EXPECT_EQ(rig.marks->transform().position(), vec::zero); // world coordinates
    int last = -1;
    // Points 0.5 apart clear the minimum distance, so each call takes a new slot and the ring is
    // filled exactly once.
    for (int i = 0; i < SkidmarkMesh::MAX_MARKS; ++i)
        last = rig.marks->AddSkidMark({0.f, 0.f, 0.5f * i}, up, 1.f, last);
    EXPECT_EQ(last, 2047);
    EXPECT_EQ(rig.marks->markIndex(), 0);
    int wrapped = rig.marks->AddSkidMark({0.f, 0.f, 0.5f * 2048}, up, 1.f, last);
    EXPECT_EQ(wrapped, 0);
    // The link to the previous section survives the wrap: slot 0 points back to slot 2047.
    EXPECT_EQ(rig.marks->skidmarks()[0].LastIndex, 2047);
    rig.fx.Step(); // uploaded after the frame's updates
    ASSERT_NE(rig.marks->mesh(), nullptr);
    // Each slot has four vertices and six triangle indices: 2048 * 4 = 8192 and 2048 * 6 = 12288.
    EXPECT_EQ(rig.marks->mesh()->vertexCount(), 8192);
    EXPECT_EQ(rig.marks->mesh()->GetTriangles().size(), 12288u);
}

TEST(SkidMarks, MarksNoCameraSeesReachTheMeshWhenOneMay) {
    SkidRig rig;
    int last = -1;
    for (int i = 0; i < 8; ++i)
        last = rig.marks->AddSkidMark({0.f, 0.f, 0.5f * i}, up, 1.f, last);
    rig.fx.Step();
    const std::uint64_t shown = rig.marks->mesh()->version();
    // Behind the camera: kept in the ring, the mesh left alone.
    int behind = -1;
    for (int i = 0; i < 8; ++i)
        behind = rig.marks->AddSkidMark({0.f, 0.f, -60.f - 0.5f * i}, up, 1.f, behind);
    rig.fx.Step();
    EXPECT_EQ(rig.marks->mesh()->version(), shown);
    // The camera turns round: the next frame shows them.
    rig.camera->transform().LookAt({0, 0, -60});
    rig.fx.Step();
    EXPECT_NE(rig.marks->mesh()->version(), shown);
    const size_t v = 4 * static_cast<size_t>(behind);
    EXPECT_EQ(rig.marks->mesh()->vertices()[v], rig.marks->vertices()[v]);
}

TEST(SkidMarks, SectionsKeepTheirMinimumDistanceAndTheFirstQuadHasNoLength) {
    SkidRig rig;
    int a = rig.marks->AddSkidMark({0, 0, 0}, up, 1.f, -1);
    EXPECT_EQ(a, 0);
    int b = rig.marks->AddSkidMark({0, 0, 1}, up, 1.f, a);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(rig.marks->AddSkidMark({0, 0, 1.2f}, up, 1.f, b), b); // 0.04 squared: too close
    EXPECT_EQ(rig.marks->AddSkidMark({0, 0, 1.3f}, up, 1.f, b), 2);
    const auto& s = rig.marks->skidmarks();
    EXPECT_NEAR(s[1].Pos.y, 0.02f, 1e-6f);
    // The first quad's start edge lies on the second section's centre line.
    EXPECT_EQ(s[0].Posl, s[1].Posl);
    EXPECT_NEAR(Distance(s[1].Posl, s[1].Posr), 0.35f, 1e-5f);
    EXPECT_EQ(rig.marks->triangles()[6], 4u); // quad of slot 1: (4, 6, 5), (6, 7, 5)
    EXPECT_EQ(rig.marks->triangles()[7], 6u);
    // Index 0 is never tested for distance.
    EXPECT_EQ(rig.marks->AddSkidMark({0, 0, 0.01f}, up, 1.f, 0), 3);
}

TEST(SkidMarks, OpacityBecomesAlpha) {
    const struct {
        float opacity;
        int index;
        int alpha;
    } cases[] = {{0.5f, 0, 127}, {2.f, 0, 255}, {-0.1f, -1, -1}, {0.f, -1, -1}};
    // Alpha is opacity * 255 cut to a whole number: 0.5 gives 127.5 and so 127, while 2 is capped
    // at 255. Zero or less stores nothing and returns -1.
    for (auto k : cases) {
        SkidRig rig;
        int i = rig.marks->AddSkidMark({0, 0, 0}, up, k.opacity, -1);
        EXPECT_EQ(i, k.index) << k.opacity;
        if (i >= 0) {
            EXPECT_EQ(rig.marks->skidmarks()[0].Colour.a, k.alpha);
        }
    }
}

TEST(SkidMarks, SkidThresholds) {
    EXPECT_LT(WheelSkid::Intensity(0.4f, 10.f, 10.f), 0.f);            // sliding too slowly
    EXPECT_NEAR(WheelSkid::Intensity(0.6f, 10.f, 10.f), 0.03f, 1e-6f); // just skidding
    EXPECT_FLOAT_EQ(WheelSkid::Intensity(0.f, 0.f, 1.f), 1.f);         // spin at standstill: 100
    EXPECT_LT(WheelSkid::Intensity(0.f, 12.f, 20.f), 0.f);             // spin fades out past 10 m/s
}
