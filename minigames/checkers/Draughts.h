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

// The computer's choice: negamax with alpha-beta pruning, material and advancement weighed at
// the leaves (a leaf is evaluated as it stands: its moves are not generated just to see whether
// it is lost; a side without a move is found lost one ply earlier, where its moves are made).
struct SearchResult {
    Move move;
    int score = 0;
    std::uint64_t nodes = 0;
    int depth = 0; // the deepest search that finished
};
// To a fixed depth in plies. Deterministic: ties go to the first move generated.
SearchResult BestMove(const Board& board, int depth);

// Iterative deepening: depth 1, 2, ... up to `maxDepth`, each search starting with the previous
// one's best move, until the node budget or the time budget runs out (the unfinished depth is
// dropped). The node budget keeps a game the same for the same seed on any machine; the time
// budget is the cap for a slow one. `noise` (score points, from `seed`) is added to each root
// move's score, so weaker settings and different seeds pick differently among close moves.
struct SearchLimits {
    int maxDepth = 8;
    std::uint64_t nodeBudget = 0; // 0: none
    double timeBudgetMs = 0.0;    // 0: none
    int noise = 0;
    std::uint32_t seed = 0;
};
SearchResult Search(const Board& board, const SearchLimits& limits);
int Evaluate(const Board& board, Side forSide);

} // namespace minigames::checkers
