#pragma once
// Draughts on the 8x8 board, free of any scene: men move one square diagonally forward, kings one
// square in any diagonal direction; a capture jumps an adjacent enemy piece onto the empty square
// beyond it. Capturing is compulsory: when any capture exists only captures are legal, and a
// capturing piece must go on jumping while it can (the whole chain is one move). A man reaching
// the far row is crowned, and that ends the move. A side with no legal move has lost.
//
// Squares are 0..63, row * 8 + column, row 0 at the bottom (the human side's home row); only
// squares with (row + column) even are played, so each side has a playing square in its left-hand
// corner. The bottom side ("Light") moves first, upwards.
#include <array>
#include <cstdint>
#include <vector>

namespace minigames::checkers {

enum Piece : std::int8_t { Empty = 0, LightMan = 1, LightKing = 2, DarkMan = -1, DarkKing = -2 };
enum class Side : std::int8_t { Light = 1, Dark = -1 };

inline Side Opponent(Side s) {
    return s == Side::Light ? Side::Dark : Side::Light;
}
inline bool Owns(Side s, Piece p) {
    return s == Side::Light ? p > 0 : p < 0;
}
inline bool IsKing(Piece p) {
    return p == LightKing || p == DarkKing;
}
inline bool Playable(int square) {
    return square >= 0 && square < 64 && ((square / 8 + square % 8) % 2) == 0;
}

struct Move {
    int from = -1;
    std::vector<int> path;     // squares landed on, in order (one for a step)
    std::vector<int> captured; // squares of the pieces jumped, in order
    bool crowns = false;
    int to() const { return path.empty() ? from : path.back(); }
    bool operator==(const Move&) const = default;
};

class Board {
public:
    // The opening position: twelve men each on the three rows nearest their side.
    static Board Start();
    // An empty board with Light to move, for setting up positions.
    static Board Clear();

    Piece at(int square) const { return m_squares[square]; }
    void Put(int square, Piece p) { m_squares[square] = p; }
    Side toMove() const { return m_toMove; }
    void SetToMove(Side s) { m_toMove = s; }

    // Every legal move of the side to move (only captures when a capture exists).
    std::vector<Move> LegalMoves() const;
    // Plays a move (assumed legal) and passes the turn.
    void Play(const Move& m);
    int Count(Side s) const;

private:
    void Steps(int square, std::vector<Move>& out) const;
    void Jumps(int square, Piece piece, Move& chain, std::vector<Move>& out) const;

    std::array<Piece, 64> m_squares{};
    Side m_toMove = Side::Light;
};

// Leaf positions at a depth (the usual count to check a move generator against).
std::uint64_t Perft(const Board& board, int depth);

// The computer's choice: negamax with alpha-beta pruning to a fixed depth in plies, material
// and advancement weighed at the leaves. Deterministic: ties go to
// the first move generated.
struct SearchResult {
    Move move;
    int score = 0;
    std::uint64_t nodes = 0;
};
SearchResult BestMove(const Board& board, int depth);
int Evaluate(const Board& board, Side forSide);

} // namespace minigames::checkers
