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
