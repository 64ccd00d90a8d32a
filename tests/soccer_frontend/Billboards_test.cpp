// The rotating stadium boards: the start orders of the five patterns, one face per turn however
// long the frame, the cycler's pattern order and label, and advertisements changed at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "soccer_frontend/AnimationCycler.h"
#include "soccer_frontend/RotatingBillboardScript.h"
#include "tests/support/SceneFixture.h"

using soccer_frontend::AnimationCycler;
using soccer_frontend::OperationDirection;
using soccer_frontend::RotatingBillboardScript;
using soccer_frontend::StartGroups;
using testing_support::SceneFixture;
using Groups = std::vector<std::vector<int>>;

// Checks the order table without a scene. Each inner list is one group of parts that start
// together, and the groups start one after another.
TEST(BillboardPatterns, StartOrdersForFiveAndFourParts) {
    struct Case {
        // The cases cover odd and even part counts because the middle differs: with 5 parts part 2
        // is its own partner, giving {2, 2}, while with 4 parts the middle is the pair 2 and 1. An
        // index past the last part is left out, so the last inside-out group for 4 parts holds
        // only 0.
        OperationDirection d;
        int parts;
        Groups expected;
    };
    const Case cases[] = {
        {OperationDirection::AllAtOnce, 4, {{0, 1, 2, 3}}},
        {OperationDirection::LeftToRight, 4, {{0}, {1}, {2}, {3}}},
        {OperationDirection::RightToLeft, 5, {{4}, {3}, {2}, {1}, {0}}},
        // The middle first, then outwards; the last step of the count marks a part again.
        {OperationDirection::InsideOut, 5, {{2, 2}, {3, 1}, {4, 0}}},
        {OperationDirection::InsideOut, 4, {{2, 1}, {3, 0}, {0}}}, // -0.5 truncates to part 0
        {OperationDirection::OutsideIn, 5, {{4, 0}, {3, 1}, {2, 2}}},
        {OperationDirection::OutsideIn, 4, {{3, 0}, {2, 1}, {1, 2}}},
        {static_cast<OperationDirection>(7), 3, {{0, 1, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartGroups(c.d, c.parts), c.expected) << soccer_frontend::Describe(c.d) << " " << c.parts;
    // A value outside the five patterns still gives a usable order, all parts in one group, but it
    // has its own name.
    EXPECT_EQ(soccer_frontend::Describe(static_cast<OperationDirection>(7)), "Unknown");
}

namespace {

// Plain pointers to objects the scene holds, so a Board must not be used after its fixture is
// gone. The cycler and label stay null when MakeBoard is called without a cycler.
struct Board {
    RotatingBillboardScript* script = nullptr;
    AnimationCycler* cycler = nullptr;
    eng::TextMesh* label = nullptr;
    std::vector<eng::GameObject*> parts;
};

Board MakeBoard(SceneFixture& f, int parts, OperationDirection start, bool withCycler = true,
                float startYaw = 0.f) {
    Board b;
    f.Build([&](eng::Scene& scene) {
        auto& o = scene.Spawn("Board");
        b.script = &o.Add<RotatingBillboardScript>();
        b.script->OperationDirection = start;
        for (int i = 0; i < parts; ++i) {
            auto& p = o.Child("Part" + std::to_string(i));
            p.LocalRot({0.f, startYaw, 0.f});
            auto& r = p.Add<eng::MeshRenderer>();
            r.materials.assign(i == 0 ? 2 : 3, eng::Material{}); // part 0 has no third slot
            b.script->AdvertisementParts.emplace_back(p);
            b.parts.push_back(&p);
        }
        if (withCycler) {
            b.label = &o.Child("Label").Add<eng::TextMesh>();
            b.cycler = &o.Add<AnimationCycler>();
            b.cycler->OperationDirectionLabel = b.label;
        }
    });
    return b;
}

// The local angle in degrees, so it is measured relative to the board and not to the world.
float Yaw(eng::GameObject* o) {
    return o->transform().localEulerAngles().y;
}

} // namespace

TEST(RotatingBillboard, StaggeredStartsFollowThePatternInGameTime) {
    SceneFixture f(0.01f);
    Board b = MakeBoard(f, 5, OperationDirection::InsideOut, false);
    // The checks at 5.02 s, 5.15 s and 5.25 s each fall after the start of one more group of {2,
    // 2}, {3, 1}, {4, 0}. Changing the wait or the stagger means moving these times too.
    f.StepSeconds(5.02f); // the wait is over: the middle part turns, the others wait their turn
    EXPECT_TRUE(b.script->turn[2]);
    EXPECT_FALSE(b.script->turn[1] || b.script->turn[3] || b.script->turn[0] || b.script->turn[4]);
    f.StepSeconds(0.13f);
    EXPECT_TRUE(b.script->turn[1] && b.script->turn[3]);
    EXPECT_FALSE(b.script->turn[0] || b.script->turn[4]);
    f.StepSeconds(0.1f);
    EXPECT_TRUE(b.script->turn[0] && b.script->turn[4]);
}

// A part built turned (the stadium turns each prism by -90 to face the pitch) rests on its own
// faces, 120 degrees apart from where it started.
TEST(RotatingBillboard, EachTurnRestsExactlyOnTheNextFaceEvenWithLongFrames) {
    for (const float startYaw : {0.f, -90.f, 45.f}) {
        SCOPED_TRACE(startYaw);
        // 0.7 s frames at 70 degrees per second: 49 degrees a frame, so the third frame overshoots.
        SceneFixture f(0.7f);
        Board b = MakeBoard(f, 3, OperationDirection::AllAtOnce, false, startYaw);
        b.script->WaitBeforeTurnTime = 1.f;
        float expected = startYaw + 120.f;
        for (int turnNo = 1; turnNo <= 4; ++turnNo) {
            while (b.script->turnsCompleted() < turnNo)
                f.Step();
            for (eng::GameObject* p : b.parts) {
                const float off = std::fmod(Yaw(p) - expected + 720.f, 360.f);
                EXPECT_NEAR(std::min(off, 360.f - off), 0.f, 1e-3f) << "turn " << turnNo << " yaw " << Yaw(p);
            }
            for (float t : b.script->turned)
                EXPECT_GT(t, 120.f); // the whole face was turned, once
            expected += 120.f;
        }
    }
}

TEST(RotatingBillboard, CyclerWalksThePatternsInOrderAndNamesThem) {
    SceneFixture f(0.05f);
    Board b = MakeBoard(f, 4, OperationDirection::RightToLeft);
    b.script->WaitBeforeTurnTime = 0.5f;
    // A face of 120 degrees then takes 0.2 s, or four frames of 0.05 s, which keeps the five turns
    // short.
    b.script->Turnspeed = 600.f;
    f.Step();
    EXPECT_EQ(b.label->text, "Right to left");
    // Starting from right to left, five steps visit each pattern once and wrap round to the first.
    const char* names[] = {"Inside out", "Outside in", "All at once", "Left to right", "Right to left"};
    for (int i = 0; i < 5; ++i) {
        while (b.script->turnsCompleted() < i + 1)
            f.Step();
        // The label changes in the frame that completes a turn, so it already names the pattern of
        // the coming turn.
        EXPECT_EQ(b.label->text, names[i]);
    }
}

TEST(RotatingBillboard, AdvertisementsReachEveryPartWithTheSlotAndChangeAtRunTime) {
    SceneFixture f;
    Board b = MakeBoard(f, 3, OperationDirection::AllAtOnce, false);
    b.script->Advertisement1 = "A1";
    b.script->Advertisement2 = "A2";
    b.script->Advertisement3 = "A3";
    f.Step();
    for (eng::GameObject* p : b.parts) {
        auto& m = p->GetComponent<eng::MeshRenderer>()->materials;
        // The first two slots are crossed: material 0 shows Advertisement2 and material 1 shows
        // Advertisement1.
        EXPECT_EQ(m[0].mainTexture, "A2");
        EXPECT_EQ(m[1].mainTexture, "A1");
        if (m.size() > 2) {
            EXPECT_EQ(m[2].mainTexture, "A3");
        }
    }
    b.script->Advertisement1 = "B1";
    b.script->Advertisement3 = ""; // nothing: the old picture stays
    // A single frame is enough for a changed name to reach the materials; no turn has to finish
    // first.
    f.Step();
    for (eng::GameObject* p : b.parts) {
        auto& m = p->GetComponent<eng::MeshRenderer>()->materials;
        EXPECT_EQ(m[1].mainTexture, "B1");
        if (m.size() > 2) {
            EXPECT_EQ(m[2].mainTexture, "A3");
        }
    }
}

TEST(RotatingBillboard, ABoardWithoutPartsStaysIdle) {
    SceneFixture f;
    Board b = MakeBoard(f, 0, OperationDirection::AllAtOnce);
    // Longer than two of the default five-second waits, so a turn counted for an empty board would
    // show up. With no turn completed, the cycler also stays on its starting pattern.
    f.StepSeconds(12.f);
    EXPECT_TRUE(b.script->turned.empty());
    EXPECT_EQ(b.script->turnsCompleted(), 0);
    EXPECT_EQ(b.label->text, "All at once");
}

TEST(RotatingBillboard, TheMatchAndTheTrainingPitchHaveTurningBoardsWithTheHouseAdverts) {
    for (const char* name : {"Match", "Training"}) {
        SceneFixture f;
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow(name));
        const auto boards = f.scene().FindObjectsOfType<RotatingBillboardScript>();
        ASSERT_EQ(boards.size(), 3u) << name;
        f.StepSeconds(8.f); // a five-second wait and a turn of under two seconds
        for (RotatingBillboardScript* b : boards) {
            EXPECT_GE(b->turnsCompleted(), 1) << name << " " << b->gameObject().name;
            ASSERT_FALSE(b->AdvertisementParts.empty());
            auto* r = b->AdvertisementParts[0]->GetComponent<eng::MeshRenderer>();
            // Reads three slots of the first part, so in these scenes that part needs a third
            // material, unlike part 0 in MakeBoard.
            for (int slot = 0; slot < 3; ++slot)
                EXPECT_TRUE(
                    eng::TextureLibrary::Has(r->materials[static_cast<std::size_t>(slot)].mainTexture));
            // Each board must carry a cycler on its own object with the label assigned, as both
            // are dereferenced here.
            EXPECT_NE(b->GetComponent<AnimationCycler>()->OperationDirectionLabel->text, "");
        }
    }
}
