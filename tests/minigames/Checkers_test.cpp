// Draughts: the move generator matches the known move counts from the opening position; captures
// are compulsory, chains of jumps are one move and must be finished, a man crowned on landing
// stops there, kings move both ways; the computer takes material it can see and answers a lost
// position with no move. In the scene the player moves by tapping a piece and then its target
// square, and the autoplayer and the computer play a game to its end, the same way each time.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/checkers/CheckersBoard.h"
#include "minigames/checkers/Draughts.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::checkers;
using minigame_tests::Rig;

namespace {
// Squares as seen from the board's other side (column 7 is the player's left-hand corner), which
// keeps the hand-made positions on the playing squares.
int Sq(int row, int col) {
    return row * 8 + (7 - col);
}
} // namespace

TEST(DraughtsMoves, TheOpeningPositionHasTheKnownMoveCounts) {
    const std::uint64_t known[] = {1, 7, 49, 302, 1469, 7361, 36768};
    for (int depth = 0; depth < 7; ++depth)
        EXPECT_EQ(Perft(Board::Start(), depth), known[depth]) << "depth " << depth;
}

TEST(DraughtsMoves, CapturesAreCompulsoryAndAChainIsOneMoveThatMustBeFinished) {
    Board b = Board::Clear();
    b.Put(Sq(2, 1), LightMan);
    b.Put(Sq(3, 2), DarkMan);
    b.Put(Sq(5, 4), DarkMan);  // a second jump from (4,3) over (5,4) to (6,5)
    b.Put(Sq(0, 7), LightMan); // could step, but must not while a capture exists
    auto moves = b.LegalMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].from, Sq(2, 1));
    EXPECT_EQ(moves[0].path, (std::vector<int>{Sq(4, 3), Sq(6, 5)}));
    EXPECT_EQ(moves[0].captured, (std::vector<int>{Sq(3, 2), Sq(5, 4)}));
    EXPECT_FALSE(moves[0].crowns);
    b.Play(moves[0]);
    EXPECT_EQ(b.Count(Side::Dark), 0);
    EXPECT_EQ(b.at(Sq(6, 5)), LightMan);
    EXPECT_TRUE(b.LegalMoves().empty()) << "Dark has nothing left to move";
}

TEST(DraughtsMoves, AManCrownedOnLandingStopsAndKingsMoveBothWays) {
    Board b = Board::Clear();
    b.Put(Sq(5, 2), LightMan);
    b.Put(Sq(6, 3), DarkMan);
    b.Put(Sq(6, 5), DarkMan); // a king on (7,4) could jump it next, but the crowning ends the move
    auto moves = b.LegalMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].path, (std::vector<int>{Sq(7, 4)}));
    EXPECT_TRUE(moves[0].crowns);
    b.Play(moves[0]);
    EXPECT_EQ(b.at(Sq(7, 4)), LightKing);

    // Kings of either colour move and capture both ways; men only forward (up for Light, down
    // for Dark). `back` is the row behind the piece for its side.
    struct Side2 {
        Side side;
        Piece man, king, enemy;
        int back;
    } sides[] = {{Side::Light, LightMan, LightKing, DarkMan, -1},
                 {Side::Dark, DarkMan, DarkKing, LightMan, 1}};
    for (const Side2& s : sides) {
        SCOPED_TRACE(s.side == Side::Light ? "light" : "dark");
        const int far = s.side == Side::Light ? 7 : 0; // a far-off enemy piece keeps the game on
        Board k = Board::Clear();
        k.SetToMove(s.side);
        k.Put(Sq(3, 4), s.king);
        k.Put(Sq(far, far == 7 ? 6 : 1), s.enemy);
        EXPECT_EQ(k.LegalMoves().size(), 4u);
        k.Put(Sq(3, 4), s.man);
        EXPECT_EQ(k.LegalMoves().size(), 2u);
        // An enemy man behind, with the square beyond it free: a man does not capture backwards;
        // a king does.
        Board back = Board::Clear();
        back.SetToMove(s.side);
        back.Put(Sq(3, 4), s.man);
        back.Put(Sq(3 + s.back, 5), s.enemy);
        ASSERT_FALSE(back.LegalMoves().empty());
        EXPECT_TRUE(back.LegalMoves()[0].captured.empty());
        back.Put(Sq(3, 4), s.king);
        ASSERT_EQ(back.LegalMoves().size(), 1u);
        EXPECT_EQ(back.LegalMoves()[0].captured, (std::vector<int>{Sq(3 + s.back, 5)}));
        EXPECT_EQ(back.LegalMoves()[0].to(), Sq(3 + 2 * s.back, 6));
    }
    Board man = Board::Clear();
    man.Put(Sq(3, 4), LightMan);
    man.Put(Sq(0, 1), DarkMan);
    man.SetToMove(Side::Dark);
    EXPECT_TRUE(man.LegalMoves().empty()) << "a dark man on the light home row moves no further down";
}

TEST(DraughtsSearch, TheComputerTakesTheBiggerCaptureAndHasNoMoveInALostPosition) {
    // Dark to move may capture one man or, by the other chain, two.
    Board b = Board::Clear();
    b.SetToMove(Side::Dark);
    b.Put(Sq(5, 0), DarkMan);
    b.Put(Sq(4, 1), LightMan);
    b.Put(Sq(5, 6), DarkMan);
    b.Put(Sq(4, 5), LightMan);
    b.Put(Sq(2, 5), LightMan);
    b.Put(Sq(0, 1), LightMan);
    SearchResult r = BestMove(b, 6);
    EXPECT_EQ(r.move.from, Sq(5, 6));
    EXPECT_EQ(r.move.captured.size(), 2u);
    EXPECT_GT(r.nodes, 0u);

    Board lost = Board::Clear();
    lost.Put(Sq(0, 1), DarkMan);
    lost.SetToMove(Side::Dark);
    EXPECT_EQ(BestMove(lost, 6).move.from, -1);
}

TEST(CheckersScene, TappingAPieceThenItsSquareMovesItAndTheComputerAnswers) {
    Rig rig("MenuCHECKERS");
    auto* board = FindObjectOfType<CheckersBoard>();
    ASSERT_NE(board, nullptr);
    // A back-row man cannot move at the start: tapping it selects nothing.
    rig.Tap(board->SquareCentre(Sq(0, 1)));
    EXPECT_EQ(board->selected(), -1);
    rig.Tap(board->SquareCentre(Sq(2, 1)));
    EXPECT_EQ(board->selected(), Sq(2, 1));
    rig.Tap(board->SquareCentre(Sq(4, 3))); // not a step this man can make
    EXPECT_EQ(board->board().at(Sq(2, 1)), LightMan);
    rig.Tap(board->SquareCentre(Sq(2, 1)));
    rig.Tap(board->SquareCentre(Sq(3, 2)));
    EXPECT_EQ(board->board().at(Sq(3, 2)), LightMan);
    EXPECT_EQ(board->board().toMove(), Side::Dark);
    rig.Step(60);
    EXPECT_EQ(board->board().toMove(), Side::Light) << "the computer has answered";
    EXPECT_EQ(board->plies(), 2);
}

TEST(CheckersScene, WhenACaptureIsForcedOnlyTheCapturingPieceCanBeSelected) {
    Rig rig("MenuCHECKERS");
    auto* board = FindObjectOfType<CheckersBoard>();
    ASSERT_NE(board, nullptr);
    // Light steps to (3,2); the computer may offer a man that must be taken, and whatever it
    // does, a selected piece is one with a legal move.
    rig.Tap(board->SquareCentre(Sq(2, 1)));
    rig.Tap(board->SquareCentre(Sq(3, 2)));
    rig.Step(60);
    auto moves = board->board().LegalMoves();
    ASSERT_FALSE(moves.empty());
    for (int s = 0; s < 64; ++s) {
        if (!Owns(Side::Light, board->board().at(s))) continue;
        rig.Tap(board->SquareCentre(s));
        bool canMove = std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.from == s; });
        EXPECT_EQ(board->selected() == s, canMove) << "square " << s;
    }
}

TEST(CheckersEndToEnd, TheAutoplayerAndTheComputerPlayAGameToItsEndTheSameWayEachTime) {
    auto game = minigame_tests::RunFor("MenuCHECKERS", true, 60 * 300);
    EXPECT_EQ(game["finished"], "true");
    EXPECT_GT(std::stoi(game["plies"]), 10);
    EXPECT_EQ(game["nonfinite_frames"], "0");
    EXPECT_EQ(game, minigame_tests::RunFor("MenuCHECKERS", true, 60 * 300));

    auto idle = minigame_tests::RunFor("MenuCHECKERS", false, 600);
    EXPECT_EQ(idle["finished"], "false");
    EXPECT_EQ(idle.count("plies"), 0u) << "the computer waits for the player's first move";
}

// The deepening search: to a depth it agrees with the fixed-depth search, a node budget stops it
// at the last depth that finished, the same seed gives the same move and its noise lets seeds
// differ.
TEST(DraughtsSearch, DeepeningWithinABudgetAgreesAndIsSeeded) {
    Board b = Board::Start();
    for (int i = 0; i < 6; ++i)
        b.Play(BestMove(b, 3).move);
    const SearchResult fixed = BestMove(b, 6);
    const SearchResult deep = Search(b, {.maxDepth = 6});
    EXPECT_EQ(deep.depth, 6);
    EXPECT_EQ(deep.move, fixed.move);
    EXPECT_EQ(deep.score, fixed.score);

    const SearchResult capped = Search(b, {.maxDepth = 30, .nodeBudget = 5000});
    EXPECT_LT(capped.depth, 30);
    EXPECT_GE(capped.depth, 2);
    EXPECT_LE(capped.nodes, 5000u + 64u) << "it stops once the budget is spent";

    std::vector<Move> picks;
    for (std::uint32_t seed = 0; seed < 12; ++seed) {
        const SearchLimits noisy{.maxDepth = 2, .noise = 150, .seed = seed};
        const Move m = Search(b, noisy).move;
        EXPECT_EQ(Search(b, noisy).move, m) << "the same seed, the same move";
        if (std::find(picks.begin(), picks.end(), m) == picks.end()) picks.push_back(m);
    }
    EXPECT_GT(picks.size(), 1u) << "seeds change the weak computer's play";

    Board lost = Board::Clear();
    lost.Put(Sq(0, 1), DarkMan);
    lost.SetToMove(Side::Dark);
    EXPECT_EQ(Search(lost, {}).move.from, -1);
}

// Scripted: the piece that must capture is marked, and after the computer's answer its move is.
TEST(CheckersScene, ThePieceThatMustCaptureAndTheComputersLastMoveAreMarked) {
    Rig rig("MenuCHECKERS");
    auto* board = FindObjectOfType<CheckersBoard>();
    ASSERT_NE(board, nullptr);
    Board b = Board::Clear();
    b.Put(Sq(2, 1), LightMan);
    b.Put(Sq(3, 2), DarkMan); // the man on (2,1) must take it
    b.Put(Sq(2, 5), LightMan);
    b.Put(Sq(7, 6), DarkMan);
    board->SetPosition(b);
    rig.Step();
    auto active = [&](const std::vector<Ref<RectTransform>>& marks) {
        std::vector<int> squares;
        for (const auto& m : marks)
            if (m && m->gameObject().activeInHierarchy())
                squares.push_back(static_cast<int>(m->anchoredPosition.y / board->squarePixels) * 8 +
                                  static_cast<int>(m->anchoredPosition.x / board->squarePixels));
        return squares;
    };
    EXPECT_EQ(active(board->mustMarks), std::vector<int>{Sq(2, 1)});
    rig.Tap(board->SquareCentre(Sq(2, 1)));
    rig.Tap(board->SquareCentre(Sq(4, 3)));
    ASSERT_EQ(board->board().at(Sq(4, 3)), LightMan);
    EXPECT_TRUE(active(board->mustMarks).empty());
    rig.Step(60);
    ASSERT_EQ(board->board().toMove(), Side::Light) << "the computer has answered";
    const Move& last = board->lastComputerMove();
    std::vector<int> lit = active(board->lastMarks);
    std::sort(lit.begin(), lit.end());
    std::vector<int> expected{last.from, last.to()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lit, expected);
}

// Two lone kings shuffling: a draw after twenty-five king moves each, said on the status line.
TEST(CheckersScene, KingsShufflingWithoutACaptureDrawAfterTwentyFiveMovesEach) {
    Rig rig("MenuCHECKERS");
    auto* board = FindObjectOfType<CheckersBoard>();
    ASSERT_NE(board, nullptr);
    Board b = Board::Clear();
    b.Put(Sq(0, 1), LightKing);
    b.Put(Sq(7, 6), DarkKing);
    board->SetPosition(b);
    int moves = 0;
    while (rig.Field("finished") != "true" && moves < 40) {
        ASSERT_EQ(board->board().toMove(), Side::Light);
        // Back and forth along the home corner, away from the other king.
        const auto legal = board->board().LegalMoves();
        auto it = std::find_if(legal.begin(), legal.end(), [&](const Move& m) { return m.to() / 8 <= 1; });
        ASSERT_NE(it, legal.end());
        ASSERT_TRUE(board->PlayHuman(*it));
        ++moves;
        rig.Step(60);
    }
    EXPECT_EQ(rig.Field("finished"), "true");
    EXPECT_EQ(rig.Field("won"), "false");
    EXPECT_EQ(moves, 25);
    EXPECT_NE(FindObjectOfType<minigames::MiniGame>()->statusText->text.find("Draw"), std::string::npos);
}

// Scripted: Undo takes back the player's move and the computer's answer.
TEST(CheckersScene, UndoTakesBackTheLastMoveAndTheAnswer) {
    Rig rig("MenuCHECKERS");
    auto* board = FindObjectOfType<CheckersBoard>();
    ASSERT_NE(board, nullptr);
    rig.TapWidget("UndoButton");
    EXPECT_EQ(board->plies(), 0) << "nothing to take back";
    rig.Tap(board->SquareCentre(Sq(2, 1)));
    rig.Tap(board->SquareCentre(Sq(3, 2)));
    rig.Step(60);
    ASSERT_EQ(board->plies(), 2);
    rig.TapWidget("UndoButton");
    EXPECT_EQ(board->plies(), 0);
    EXPECT_EQ(board->board().toMove(), Side::Light);
    const Board start = Board::Start();
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(board->board().at(s), start.at(s)) << "square " << s;
    EXPECT_EQ(rig.Field("plies"), "0");
}
