// The turning advertisement boards: the start order of each pattern, one face per turn resting
// exactly on the next face, the cycle of patterns with its label, and advertisements that change
// while the board runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_interface/render/Renderer.h"
#include "soccer_frontend/RotatingBillboardScript.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using soccer_frontend::AnimationCycler;
using soccer_frontend::OperationDirection;
using soccer_frontend::RotatingBillboardScript;
using soccer_frontend::StartSteps;

TEST(BillboardPatterns, StartOrderOfEachPattern) {
    using Steps = std::vector<std::vector<int>>;
    struct Case {
        OperationDirection d;
        int parts;
        Steps steps;
    } cases[] = {
        {OperationDirection::AllAtOnce, 3, {{0, 1, 2}}},
        {OperationDirection::LeftToRight, 3, {{0}, {1}, {2}}},
        {OperationDirection::RightToLeft, 3, {{2}, {1}, {0}}},
        {OperationDirection::InsideOut, 5, {{2, 2}, {3, 1}, {4, 0}}},
        {OperationDirection::InsideOut, 4, {{2, 1}, {3, 0}, {0}}}, // the last step names part 0 again
        {OperationDirection::OutsideIn, 5, {{4, 0}, {3, 1}, {2, 2}}},
        {OperationDirection::OutsideIn, 4, {{3, 0}, {2, 1}, {1, 2}}},
        {OperationDirection::LeftToRight, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(soccer_frontend::OperationDirectionDescription(c.d)) + " x" +
                     std::to_string(c.parts));
        EXPECT_EQ(StartSteps(c.d, c.parts), c.steps);
    }
    EXPECT_STREQ(soccer_frontend::OperationDirectionDescription(static_cast<OperationDirection>(7)),
                 "Unknown");
}

namespace {

struct Board {
    RotatingBillboardScript* board = nullptr;
    AnimationCycler* cycler = nullptr;
    TextMesh* label = nullptr;
    std::vector<GameObject*> parts;
};

Board BuildBoard(testing_support::SceneFixture& f, int parts, OperationDirection start) {
    Board b;
    f.Build([&](Scene& s) {
        GameObject& root = s.Spawn("Board");
        b.board = &root.Add<RotatingBillboardScript>();
        b.board->OperationDirection = start;
        b.board->Advertisement1 = "AdOne";
        b.board->Advertisement2 = "AdTwo";
        b.board->Advertisement3 = "AdThree";
        for (int i = 0; i < parts; ++i) {
            GameObject& p = root.Child("Part" + std::to_string(i));
            auto& r = p.Add<MeshRenderer>(PrimitiveType::Box);
            r.materials.resize(3);
            b.board->AdvertisementParts.emplace_back(&p);
            b.parts.push_back(&p);
        }
        b.label = &root.Child("Label").Add<TextMesh>();
        b.cycler = &root.Add<AnimationCycler>();
        b.cycler->OperationDirectionLabel = b.label;
    });
    return b;
}

float RestAngle(GameObject* part) {
    float y = std::fmod(part->transform().localEulerAngles().y, 360.f);
    return y < 0.f ? y + 360.f : y;
}

} // namespace

TEST(Billboards, EachTurnIsOneFaceAndThePatternsCycleWithTheirNames) {
    // Coarse frames so that the last step of a turn overshoots 120 degrees.
    testing_support::SceneFixture f(0.07f);
    Board b = BuildBoard(f, 5, OperationDirection::OutsideIn);
    f.Step();
    EXPECT_EQ(b.label->text, "Outside in");
    f.StepSeconds(4.9f);
    for (GameObject* p : b.parts)
        EXPECT_NEAR(RestAngle(p), 0.f, 1e-3f) << "turned before its wait";
    f.StepSeconds(0.2f + 0.3f + 120.f / 70.f + 0.3f); // the wait, the stagger, one face
    for (GameObject* p : b.parts)
        EXPECT_NEAR(RestAngle(p), 120.f, 1e-3f) << p->name;
    EXPECT_EQ(b.label->text, "All at once"); // past the last pattern: the first again
    f.StepSeconds(5.f + 120.f / 70.f + 0.2f);
    for (GameObject* p : b.parts)
        EXPECT_NEAR(RestAngle(p), 240.f, 1e-3f) << p->name;
    EXPECT_EQ(b.label->text, "Left to right");
}

TEST(Billboards, AdvertisementsFollowTheirSlotsAndChangesShowNextFrame) {
    testing_support::SceneFixture f;
    Board b = BuildBoard(f, 2, OperationDirection::AllAtOnce);
    f.Step();
    for (GameObject* p : b.parts) {
        const auto& m = p->GetComponent<MeshRenderer>()->materials;
        EXPECT_EQ(m[0].mainTexture, "AdTwo");
        EXPECT_EQ(m[1].mainTexture, "AdOne");
        EXPECT_EQ(m[2].mainTexture, "AdThree");
    }
    b.board->Advertisement1 = "AdNew";
    b.board->Advertisement3.clear(); // nothing: the old picture stays
    f.Step();
    for (GameObject* p : b.parts) {
        const auto& m = p->GetComponent<MeshRenderer>()->materials;
        EXPECT_EQ(m[1].mainTexture, "AdNew");
        EXPECT_EQ(m[2].mainTexture, "AdThree");
    }
}
