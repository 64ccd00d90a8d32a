// Stacking bricks: a drop keeps the part over the top brick and cuts the overhang on the side it
// hangs over, a near-exact drop keeps the full width, a miss ends the game; in the scene a tap
// drops the sliding brick and the tower's height is the score, stored as the best when the round
// ends; with no input the brick keeps sliding; the autoplayer builds a tower and loses in the
// end, the same way for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "minigames/homelaybricks/BrickTower.h"
#include "minigames/homelaybricks/HomeLayBricksBoard.h"
#include "shell/PrefsKeys.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::homelaybricks;
using minigame_tests::Rig;

TEST(BrickTowerRules, ADropKeepsTheOverlapAndCutsTheOverhang) {
    const float base = (kFieldWidth - kStartWidth) * 0.5f; // 3.5 .. 8.5
    struct Case {
        const char* what;
        float left;
        bool landed, perfect;
        Span kept, cut;
    } cases[] = {
        {"one unit right", base + 1.f, true, false, {base + 1.f, 4.f}, {base + 5.f, 1.f}},
        {"two units left", base - 2.f, true, false, {base, 3.f}, {base - 2.f, 2.f}},
        {"within the tolerance", base + 0.08f, true, true, {base, kStartWidth}, {0.f, 0.f}},
        {"just past it", base + 0.2f, true, false, {base + 0.2f, 4.8f}, {base + 5.f, 0.2f}},
        {"clean off the right", base + kStartWidth + 0.5f, false, false, {0.f, 0.f}, {base + 5.5f, 5.f}},
        {"edge to edge", base - kStartWidth, false, false, {0.f, 0.f}, {base - 5.f, 5.f}},
    };
    for (const Case& c : cases) {
        BrickTower tower;
        DropResult r = tower.Drop(c.left);
        EXPECT_EQ(r.landed, c.landed) << c.what;
        EXPECT_EQ(r.perfect, c.perfect) << c.what;
        EXPECT_NEAR(r.kept.left, c.kept.left, 1e-4f) << c.what;
        EXPECT_NEAR(r.kept.width, c.kept.width, 1e-4f) << c.what;
        EXPECT_NEAR(r.cut.left, c.cut.left, 1e-4f) << c.what;
        EXPECT_NEAR(r.cut.width, c.cut.width, 1e-4f) << c.what;
        EXPECT_EQ(tower.height(), c.landed ? 1 : 0) << c.what;
        EXPECT_EQ(tower.over(), !c.landed) << c.what;
    }
}

TEST(BrickTowerRules, TheTowerNarrowsDropByDropAndNothingLandsAfterAMiss) {
    BrickTower tower;
    tower.Drop(tower.top().left + 1.f);
    tower.Drop(tower.top().left - 1.f);
    EXPECT_EQ(tower.height(), 2);
    EXPECT_NEAR(tower.top().width, kStartWidth - 2.f, 1e-4f);
    EXPECT_GT(tower.SlideSpeed(), BrickTower().SlideSpeed());
    EXPECT_FALSE(tower.Drop(tower.top().right() + 1.f).landed);
    EXPECT_FALSE(tower.Drop(tower.top().left).landed) << "the game is over";
    EXPECT_FALSE(tower.Drop(std::nanf("")).landed);
    EXPECT_EQ(tower.height(), 2);
}

// A run of perfect drops pays from the third on; a cut ends the run.
TEST(BrickTowerRules, ARunOfPerfectDropsPaysABonus) {
    BrickTower t;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(t.Drop(t.top().left).perfect);
    EXPECT_EQ(t.run(), 4);
    EXPECT_EQ(t.bonus(), 2 * BrickTower::kRunBonus);
    EXPECT_EQ(t.points(), 4 + 2 * BrickTower::kRunBonus);
    ASSERT_FALSE(t.Drop(t.top().left + 0.5f).perfect);
    EXPECT_EQ(t.run(), 0);
    ASSERT_TRUE(t.Drop(t.top().left).perfect);
    EXPECT_EQ(t.bonus(), 2 * BrickTower::kRunBonus) << "the run starts again";
}

// Scripted: a tap beside the field drops the brick too; a tap on a button does not.
TEST(HomeLayBricksScene, ATapAnywhereButOnAButtonDrops) {
    Rig rig("HomeLayBricks");
    auto* board = FindObjectOfType<HomeLayBricksBoard>();
    ASSERT_NE(board, nullptr);
    const Rect field = rig.fixture.scene().Find("Field")->GetComponent<RectTransform>()->ScreenRect();
    rig.Tap({field.min.x - 60.f, field.min.y + field.size.y * 0.5f}); // beside the field
    EXPECT_EQ(board->tower().height() + (rig.Field("finished") == "true" ? 1 : 0), 1);
    const int before = board->tower().height();
    rig.Tap(rig.fixture.scene().Find("BackButton")->GetComponent<RectTransform>()->ScreenRect().center());
    EXPECT_EQ(board->tower().height(), before) << "the back button is not a drop";
}

TEST(HomeLayBricksScene, ATapDropsTheSlidingBrickAndAMissEndsTheRoundWithTheBestStored) {
    Rig rig("HomeLayBricks");
    auto* board = FindObjectOfType<HomeLayBricksBoard>();
    ASSERT_NE(board, nullptr);
    Vector2 field = board->FieldToScreen(kFieldWidth * 0.5f, 3.f);
    rig.fixture.WatchUncommittedWrites();
    // Wait until the brick, sliding in from the left, is nearly over the base, then tap.
    for (int i = 0; i < 600 && std::fabs(board->sliderLeft() - board->tower().top().left) > 0.3f; ++i)
        rig.Step();
    rig.Tap(field);
    ASSERT_EQ(board->tower().height(), 1);
    EXPECT_EQ(rig.Field("score"), "1");
    EXPECT_LT(board->tower().top().width, kStartWidth + 1e-4f);

    // Space drops too. Dropped at the edges of the field each time, the bricks narrow until one
    // misses the tower altogether.
    auto atEdge = [&] {
        return board->sliderLeft() <= 0.01f ||
               board->sliderLeft() + board->tower().top().width >= kFieldWidth - 0.01f;
    };
    for (int drop = 0; drop < 10 && rig.Field("finished") != "true"; ++drop) {
        for (int i = 0; i < 600 && !atEdge(); ++i)
            rig.Step();
        rig.PressKey(KeyCode::Space);
    }
    EXPECT_EQ(rig.Field("finished"), "true");
    EXPECT_EQ(rig.Field("won"), "") << "a tower has no win, only a height";
    EXPECT_GE(board->tower().height(), 2);
    EXPECT_EQ(rig.Field("score"), std::to_string(board->tower().points()));
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kHomeLayBricksBest), board->tower().points());
    EXPECT_FALSE(rig.fixture.TakeUncommittedWrites()) << "the best waited for the frame's commit";
}

TEST(HomeLayBricksEndToEnd, WithoutInputTheBrickSlidesOnAndTheAutoplayerBuildsATowerUntilItMisses) {
    Rig idle("HomeLayBricks");
    auto* board = FindObjectOfType<HomeLayBricksBoard>();
    ASSERT_NE(board, nullptr);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        idle.Step();
        lo = std::min(lo, board->sliderLeft());
        hi = std::max(hi, board->sliderLeft());
    }
    EXPECT_LT(lo, 0.5f);
    EXPECT_GT(hi, kFieldWidth - kStartWidth - 0.5f) << "the brick goes back and forth across the field";
    EXPECT_EQ(idle.Field("finished"), "false");

    auto played = minigame_tests::RunFor("HomeLayBricks", true, 60 * 120);
    EXPECT_EQ(played["finished"], "true");
    EXPECT_GE(std::stoi(played["score"]), 5);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    EXPECT_EQ(played, minigame_tests::RunFor("HomeLayBricks", true, 60 * 120));
}
