// The sliding-block puzzle: every level is solvable and its par is the solver's fewest moves;
// blocks slide only along their line and only through free cells; a level solved by dragging
// scores, stores the best and the next level at once; the back key leaves for the free-play
// world; the autoplayer solves levels by itself, the same way for the same seed.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "minigames/unblockme/SlidingPuzzle.h"
#include "minigames/unblockme/UnblockMeBoard.h"
#include "shell/PrefsKeys.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::unblockme;
using minigame_tests::Rig;

// The same Puzzle object is parsed, solved and then played through, so a failed step ends the test
// at once instead of dereferencing an empty result.
TEST(UnblockMeLevels, EveryLevelIsSolvableInExactlyItsPar) {
    ASSERT_GE(Levels().size(), 20u);
    for (size_t i = 0; i < Levels().size(); ++i) {
        auto puzzle = Puzzle::Parse(Levels()[i].rows);
        ASSERT_TRUE(puzzle) << "level " << i + 1 << " does not parse";
        // A level that opens solved would need no move at all, and the replay below would prove
        // nothing.
        ASSERT_FALSE(puzzle->Solved()) << "level " << i + 1;
        auto solution = Solve(*puzzle);
        ASSERT_TRUE(solution) << "level " << i + 1 << " cannot be solved";
        // The comparison is exact, so a par set one too high fails just as one set too low does.
        EXPECT_EQ(solution->moves, Levels()[i].par) << "level " << i + 1;
        // The path it returns really solves the level.
        for (const Move& m : solution->path)
            ASSERT_TRUE(puzzle->Apply(m));
        // The path is replayed on the very object handed to Solve, so this also needs Solve to
        // leave the starting position as it found it.
        EXPECT_TRUE(puzzle->Solved()) << "level " << i + 1;
    }
}

// Covers both directions of both kinds of block, with delta counted in cells: positive is right or
// down, negative is left or up.
TEST(UnblockMeRules, BlocksSlideOnlyThroughFreeCellsAlongTheirLine) {
    auto p = Puzzle::Parse({"......", "......", "AA.B..", "...B..", "......", "CCC..."});
    ASSERT_TRUE(p);
    // BlockAt takes the row first and then the column. The red block has index 0, so the two
    // asserts below also rule out having picked it up by mistake.
    const int red = 0, upright = p->BlockAt(2, 3), across = p->BlockAt(5, 0);
    ASSERT_GT(upright, 0);
    ASSERT_GT(across, 0);
    // Each limit is tested on both sides. Red covers columns 0 and 1, so 1 takes it to columns 1
    // and 2, while 2 would put it on B in column 3. B covers rows 2 and 3: -2 reaches rows 0 and
    // 1, 2 reaches rows 4 and 5, and 3 leaves the tray. C covers columns 0 to 2, so 3 brings it to
    // the right wall and 4 goes through it.
    struct Case {
        Move move;
        bool possible;
    } cases[] = {
        {{red, 1}, true},      {{red, 2}, false},      {{red, -1}, false}, // blocked by B, the wall
        {{upright, -2}, true}, {{upright, -3}, false}, {{upright, 2}, true}, {{upright, 3}, false},
        {{across, 3}, true},   {{across, 4}, false},   {{across, 0}, false}, // no zero-cell moves
        {{7, 1}, false},       {{-1, 1}, false},                             // no such block
    };
    // CanApply only asks, so every case is judged from the same starting position.
    for (const Case& c : cases)
        EXPECT_EQ(p->CanApply(c.move), c.possible) << "block " << c.move.block << " by " << c.move.delta;

    // With B in rows 0 and 1 the exit row is clear. Red then needs 4 cells to reach columns 4 and
    // 5, which counts as solved. The refused move by 5 in between must change nothing, or the move
    // by 4 would no longer fit.
    ASSERT_TRUE(p->Apply({upright, -2})); // out of the red block's way
    EXPECT_FALSE(p->Apply({red, 5}));     // past the exit
    ASSERT_TRUE(p->Apply({red, 4}));
    EXPECT_TRUE(p->Solved());
}

// Parse answers a bad picture with an empty result. Whether a well-formed picture can be solved is
// a separate question that only Solve answers.
TEST(UnblockMeRules, MalformedPicturesAreRefused) {
    // Each picture breaks a single rule, so a failure points to the check that is missing.
    const std::array<const char*, kSize> bad[] = {
        {"......", "......", "..BB..", "......", "......", "......"}, // no red block
        {"......", "AA....", "......", "......", "......", "......"}, // red block off the exit row
        {"......", "......", "AA....", "..B...", "...B..", "......"}, // a bent block
        {"......", "......", "AA....", "BBBB..", "......", "......"}, // four cells long
        {"......", "......", "AA...", "......", "......", "......"},  // a short row
        {"......", "......", "AA..#.", "......", "......", "......"}, // a stray character
    };
    for (const auto& rows : bad)
        EXPECT_FALSE(Puzzle::Parse(rows)) << rows[2];
    // Two moves solve this one: B drops 3 cells from rows 0-2 to rows 3-5, then red slides 4 cells
    // to the exit.
    auto unsolvable = Puzzle::Parse({"...B..", "...B..", "AA.B..", "......", "......", "......"});
    ASSERT_TRUE(unsolvable);
    EXPECT_TRUE(Solve(*unsolvable)) << "B can drop out of the way";
    // B and C are three cells long each and fill all six cells of column 3, so neither can ever
    // move and row 2 stays shut. Solve has to run out of positions and come back empty instead of
    // searching forever.
    auto walled = Puzzle::Parse({"...B..", "...B..", "AA.B..", "...C..", "...C..", "...C.."});
    ASSERT_TRUE(walled);
    EXPECT_FALSE(Solve(*walled));
}

namespace {
// Plays the solver's solution by dragging each block as a finger would.
void SolveByDragging(Rig& rig, const UnblockMeBoard& board) {
    auto solution = Solve(board.puzzle());
    ASSERT_TRUE(solution);
    for (const Move& m : solution->path) {
        const Block& b = board.puzzle().blocks()[m.block];
        Vector2 from = board.CellCentre(static_cast<float>(b.row), static_cast<float>(b.col));
        float cell = board.CellPixels();
        rig.Drag(from, from + (b.horizontal ? Vector2(m.delta * cell, 0.f) : Vector2(0.f, -m.delta * cell)));
    }
}
} // namespace

TEST(UnblockMeScene, SolvingTheFirstLevelByDraggingScoresAndStoresProgressAtOnce) {
    Rig rig("UnblockMe");
    auto* board = FindObjectOfType<UnblockMeBoard>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->level(), 0);
    rig.fixture.WatchUncommittedWrites();
    SolveByDragging(rig, *board);
    EXPECT_EQ(board->moves(), Levels()[0].par);
    EXPECT_EQ(rig.Field("finished"), "true");
    EXPECT_EQ(rig.Field("won"), "true");
    EXPECT_EQ(rig.Field("score"), "100");
    EXPECT_FALSE(rig.fixture.TakeUncommittedWrites()) << "the best score waited for the frame's commit";
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kUnblockMeBest), 100);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kUnblockMeLevel), 1);

    rig.TapWidget("AgainButton"); // "Next level"
    EXPECT_EQ(board->level(), 1);
    EXPECT_EQ(board->moves(), 0);
    EXPECT_EQ(rig.Field("finished"), "false");
}

TEST(UnblockMeScene, TheLastButOneLevelLeadsToTheLastAndTheLastBackToTheFirst) {
    Rig rig("UnblockMe");
    const int last = static_cast<int>(Levels().size()) - 1;
    shell::prefs::Set(shell::prefs::kUnblockMeLevel, last - 1);
    ASSERT_TRUE(rig.fixture.engine().LoadSceneNow("UnblockMe"));
    rig.Step();
    auto* board = FindObjectOfType<UnblockMeBoard>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->level(), last - 1);
    struct Case {
        int solving, stored;
        const char* again;
    } cases[] = {{last - 1, last, "Next level"}, {last, 0, "From level 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solving + 1);
        ASSERT_EQ(board->level(), c.solving);
        SolveByDragging(rig, *board);
        EXPECT_EQ(rig.Field("finished"), "true");
        EXPECT_EQ(shell::prefs::Get(shell::prefs::kUnblockMeLevel), c.stored);
        auto* again = rig.fixture.scene().Find("AgainButton");
        ASSERT_NE(again, nullptr);
        auto* label = again->GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.again);
        rig.TapWidget("AgainButton");
        EXPECT_EQ(board->level(), c.stored);
    }
}

TEST(UnblockMeScene, ADragThatStopsAgainstABlockMovesOnlyAsFarAsTheWayIsFreeAndCountsOnce) {
    Rig rig("UnblockMe");
    auto* board = FindObjectOfType<UnblockMeBoard>();
    ASSERT_NE(board, nullptr);
    // A copy, since the drag changes the block and the old column is needed for the comparison.
    const Block before = board->puzzle().blocks()[0];
    int back, forward;
    // Reach fills in how many cells the block can go each way. Taking the expectation from it
    // keeps the test valid if the first level's layout changes.
    board->puzzle().Reach(0, back, forward);
    Vector2 from = board->CellCentre(static_cast<float>(before.row), static_cast<float>(before.col));
    // Six cells is more than any block can travel in the tray, so the drag always overshoots and
    // has to be cut short.
    rig.Drag(from, from + Vector2(board->CellPixels() * 6.f, 0.f));
    EXPECT_EQ(board->puzzle().blocks()[0].col, before.col + forward);
    // A drag that is blocked from the start must not cost a move.
    EXPECT_EQ(board->moves(), forward > 0 ? 1 : 0);
    // A press on an empty cell or outside the tray moves nothing.
    rig.Drag({5.f, 5.f}, {400.f, 5.f});
    EXPECT_EQ(board->moves(), forward > 0 ? 1 : 0);
}

TEST(UnblockMeScene, AStoredLevelOutsideTheTableStartsAtTheFirst) {
    testing_support::SceneFixture f;
    // The level has to be stored before the scene loads. It falls back to index 0, not to the last
    // level.
    shell::prefs::Set(shell::prefs::kUnblockMeLevel, 9999);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("UnblockMe"));
    f.Step();
    auto* board = FindObjectOfType<UnblockMeBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->level(), 0);
}

TEST(UnblockMeScene, TheBackKeyReturnsToTheFreePlayWorldWhenItExistsElseTheMenu) {
    {
        Rig rig("UnblockMe");
        rig.Leave();
        const bool world = rig.fixture.engine().HasScene("FreePlay");
        EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), world ? "FreePlay" : "Menu");
    }
    {
        Rig rig("UnblockMe");
        rig.fixture.engine().RegisterScene("FreePlay", [](Scene& s) { s.Spawn("World"); });
        rig.TapWidget("BackButton"); // a round in play: the pause panel asks first
        EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "UnblockMe");
        rig.TapWidget("LeaveButton");
        rig.Step();
        EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "FreePlay");
    }
}

TEST(UnblockMeEndToEnd, TheAutoplayerSolvesLevelsAndRepeatsItselfWhileNoInputLeavesTheTrayWaiting) {
    auto played = minigame_tests::RunFor("UnblockMe", true, 60 * 60);
    EXPECT_GE(std::stoi(played["levels_solved"]), 3);
    // A level solved in par scores 100, so three of them reach 300.
    EXPECT_GE(std::stoi(played["score"]), 300);
    EXPECT_EQ(played["nonfinite_frames"], "0");
    // The whole report is compared, so any dependence on real time or on unseeded randomness shows
    // up as a difference.
    EXPECT_EQ(played, minigame_tests::RunFor("UnblockMe", true, 60 * 60));

    auto idle = minigame_tests::RunFor("UnblockMe", false, 600);
    EXPECT_EQ(idle["finished"], "false");
    EXPECT_EQ(idle["moves"], "0");
    EXPECT_EQ(idle["nonfinite_frames"], "0");
}

TEST(UnblockMeRules, StarsFollowTheMovesAgainstPar) {
    struct Case {
        int moves, par, stars;
    } cases[] = {{4, 4, 3}, {3, 4, 3}, {5, 4, 2}, {6, 4, 2}, {7, 4, 1}, {30, 4, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelStars(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

// Scripted: a move taken back with Undo no longer counts; a level opens once the one before has
// stars, and its best stars are kept.
TEST(UnblockMeScene, UndoTakesAMoveBackAndLevelsOpenWithTheirStars) {
    Rig rig("UnblockMe");
    auto* board = FindObjectOfType<UnblockMeBoard>();
    ASSERT_NE(board, nullptr);
    const Puzzle start = board->puzzle();
    auto solution = Solve(start);
    ASSERT_TRUE(solution);
    const Move m = solution->path.front();
    const Block& b = start.blocks()[m.block];
    const Vector2 from = board->CellCentre(static_cast<float>(b.row), static_cast<float>(b.col));
    const float cell = board->CellPixels();
    rig.Drag(from, from + (b.horizontal ? Vector2(m.delta * cell, 0.f) : Vector2(0.f, -m.delta * cell)));
    ASSERT_EQ(board->moves(), 1);
    rig.TapWidget("UndoButton");
    EXPECT_EQ(board->moves(), 0);
    for (size_t i = 0; i < start.blocks().size(); ++i) {
        EXPECT_EQ(board->puzzle().blocks()[i].row, start.blocks()[i].row) << "block " << i;
        EXPECT_EQ(board->puzzle().blocks()[i].col, start.blocks()[i].col) << "block " << i;
    }

    rig.TapWidget("NextLevelButton");
    EXPECT_EQ(board->level(), 0) << "level 2 waits for level 1's stars";
    SolveByDragging(rig, *board);
    EXPECT_EQ(UnblockMeBoard::StoredStars(0), 3);
    EXPECT_EQ(rig.Field("stars"), "3");
    rig.TapWidget("AgainButton"); // "Next level"
    ASSERT_EQ(board->level(), 1);
    rig.TapWidget("PrevLevelButton");
    EXPECT_EQ(board->level(), 0) << "a solved level can be played again";
    rig.TapWidget("NextLevelButton");
    EXPECT_EQ(board->level(), 1);
}
