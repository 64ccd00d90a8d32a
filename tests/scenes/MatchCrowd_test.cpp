// The match's stands hold a crowd: on every stand, rows of people (a body and a head above it, in
// varied shirt colours) lie on the face towards the pitch, inside that face, and face the pitch.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine_interface/render/Renderer.h"
#include "scenes/MatchScene.h"
#include "scenes/Scenes.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

TEST(MatchCrowd, EveryStandHoldsRowsOfPeopleInVariedShirtsFacingThePitch) {
    SceneFixture f;
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    for (const char* name : {"Stand_East", "Stand_West", "Stand_North", "Stand_South"}) {
        SCOPED_TRACE(name);
        GameObject* stand = f.scene().Find(name);
        ASSERT_NE(stand, nullptr);
        Transform* crowd = stand->transform().Find("Crowd");
        ASSERT_NE(crowd, nullptr);
        const Mesh* mesh = crowd->gameObject().GetComponent<MeshRenderer>()->DrawnMesh();
        ASSERT_NE(mesh, nullptr);
        // Facing the pitch's centre, from the stand's foot.
        const Vector3 toCentre = Vector3(0.f, crowd->position().y, 0.f) - crowd->position();
        EXPECT_GT(Dot(crowd->forward(), Normalized(toCentre)), 0.99f);
        EXPECT_LT(crowd->position().y, stand->transform().position().y); // its rows start at the foot

        // Two shapes a person (body then head, four corners each), all inside the face.
        const auto& v = mesh->vertices();
        const auto& c = mesh->colors();
        ASSERT_EQ(v.size() % 8, 0u);
        EXPECT_GT(v.size() / 8, 2000u);
        const Vector3 extent = stand->transform().Find("Seats")->localScale();
        const float length = std::max(extent.x, extent.z);
        std::set<std::tuple<float, float, float>> shirts;
        for (size_t p = 0; p < v.size(); p += 8) {
            for (size_t k = p; k < p + 8; ++k) {
                EXPECT_LE(std::abs(v[k].x), length / 2.f) << k;
                EXPECT_GE(v[k].y, 0.f);
                EXPECT_LE(v[k].y, extent.y);
            }
            EXPECT_GT(v[p + 4].y, v[p + 2].y - 0.01f); // the head sits on the shoulders
            shirts.insert({c[p].r, c[p].g, c[p].b});
        }
        EXPECT_GE(shirts.size(), 8u);
    }
}

} // namespace
