/*
 * Generates, plays and searches draughts moves on a board that is copied by value. LegalMoves
 * collects capture chains through Jumps and turns to Steps only when there are none. Play applies
 * such a move without checking it and passes the turn. Perft and the search play each move on a
 * copy, so nothing has to be undone. Search scores are seen from the side to move and change sign
 * at every ply.
 */
#include "minigames/checkers/Draughts.h"

#include <algorithm>
#include <limits>

namespace minigames::checkers {

namespace {
constexpr int kDirs[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}}; // row, column: the first two go up

bool OnBoard(int r, int c) {
    return r >= 0 && r < 8 && c >= 0 && c < 8;
}
// Directions a piece may move in: men forward only (up for Light, down for Dark).
int FirstDir(Piece p) {
    // With LastDir this gives the range to scan in kDirs: 0 and 1 for a light man, 2 and 3 for a
    // dark man, all four for a king.
    return (p == DarkMan) ? 2 : 0;
}
int LastDir(Piece p) {
    return (p == LightMan) ? 2 : 4;
}
int FarRow(Piece p) {
    return p > 0 ? 7 : 0;
}
} // namespace

Board Board::Start() {
    Board b;
    for (int s = 0; s < 64; ++s) {
        if (!Playable(s)) continue;
        int row = s / 8;
        if (row <= 2) b.m_squares[s] = LightMan;
        if (row >= 5) b.m_squares[s] = DarkMan;
    }
    return b;
}

Board Board::Clear() {
    return Board{};
}

int Board::Count(Side s) const {
    int n = 0;
    for (Piece p : m_squares)
        n += Owns(s, p) ? 1 : 0;
    return n;
}

void Board::Steps(int square, std::vector<Move>& out) const {
    Piece p = m_squares[square];
    int r = square / 8, c = square % 8;
    for (int d = FirstDir(p); d < LastDir(p); ++d) {
        int nr = r + kDirs[d][0], nc = c + kDirs[d][1];
        if (!OnBoard(nr, nc) || m_squares[nr * 8 + nc] != Empty) continue;
        Move m;
        m.from = square;
        m.path = {nr * 8 + nc};
        // Only men are crowned; a king stepping onto the far row just moves.
        m.crowns = !IsKing(p) && nr == FarRow(p);
        out.push_back(std::move(m));
    }
}

// Extends a capture chain from `square` (where the jumping `piece` stands now). The board is
// left as it was; jumped pieces stay on it until the move is played (they cannot be jumped twice).
void Board::Jumps(int square, Piece piece, Move& chain, std::vector<Move>& out) const {
    int r = square / 8, c = square % 8;
    bool extended = false;
    for (int d = FirstDir(piece); d < LastDir(piece); ++d) {
        int mr = r + kDirs[d][0], mc = c + kDirs[d][1];
        int lr = mr + kDirs[d][0], lc = mc + kDirs[d][1];
        if (!OnBoard(lr, lc)) continue;
        // From square 18 (row 2, column 2) in direction {1, 1}, mid is 3 * 8 + 3 = 27 and land is
        // 4 * 8 + 4 = 36.
        int mid = mr * 8 + mc, land = lr * 8 + lc;
        Piece victim = m_squares[mid];
        if (victim == Empty || (victim > 0) == (piece > 0)) continue;
        if (std::find(chain.captured.begin(), chain.captured.end(), mid) != chain.captured.end()) continue;
        // The jumping piece is still stored on its starting square, so that square counts as empty
        // for a chain that comes back round to it.
        if (m_squares[land] != Empty && land != chain.from) continue;
        extended = true;
        chain.path.push_back(land);
        chain.captured.push_back(mid);
        if (!IsKing(piece) && lr == FarRow(piece)) {
            // Crowned on landing: the move ends here.
            Move done = chain;
            done.crowns = true;
            out.push_back(std::move(done));
        } else {
            Jumps(land, piece, chain, out);
        }
        // Takes the jump back so that the next direction starts from the same chain.
        chain.path.pop_back();
        chain.captured.pop_back();
    }
    // A chain is stored only where no further jump exists, so a player is never offered half of
    // one. A piece without a first jump adds nothing.
    if (!extended && !chain.captured.empty()) out.push_back(chain);
}

std::vector<Move> Board::LegalMoves() const {
    std::vector<Move> captures, steps;
    for (int s = 0; s < 64; ++s) {
        Piece p = m_squares[s];
        if (!Owns(m_toMove, p)) continue;
        Move chain;
        chain.from = s;
        Jumps(s, p, chain, captures);
    }
    if (!captures.empty()) return captures;
    for (int s = 0; s < 64; ++s)
        if (Owns(m_toMove, m_squares[s])) Steps(s, steps);
    return steps;
}

void Board::Play(const Move& m) {
    Piece p = m_squares[m.from];
    m_squares[m.from] = Empty;
    for (int s : m.captured)
        m_squares[s] = Empty;
    if (m.crowns) p = p > 0 ? LightKing : DarkKing;
    // Written last: a king whose chain ends where it began has just had that square emptied.
    m_squares[m.to()] = p;
    m_toMove = Opponent(m_toMove);
}

std::uint64_t Perft(const Board& board, int depth) {
    // A side with no move above depth 0 adds nothing, so only lines of the full length are
    // counted.
    if (depth == 0) return 1;
    std::uint64_t n = 0;
    for (const Move& m : board.LegalMoves()) {
        Board next = board;
        next.Play(m);
        n += Perft(next, depth - 1);
    }
    return n;
}

int Evaluate(const Board& board, Side forSide) {
    int score = 0;
    for (int s = 0; s < 64; ++s) {
        Piece p = board.at(s);
        if (p == Empty) continue;
        int row = s / 8;
        // Men gain 3 per row advanced: on row 4 a light man is worth 112 and a dark one 109. A
        // king is 160 anywhere.
        int value = IsKing(p) ? 160 : 100 + 3 * (p > 0 ? row : 7 - row);
        score += (p > 0) ? value : -value;
    }
    return forSide == Side::Light ? score : -score;
}

namespace {
constexpr int kWin = 100000;

int Negamax(const Board& b, int depth, int alpha, int beta, int ply, std::uint64_t& nodes) {
    ++nodes;
    std::vector<Move> moves = b.LegalMoves();
    // Tested before the depth, so a lost position at the horizon is not scored by material. A loss
    // at ply 3 gives -99997 and one at ply 5 gives -99995: the loser holds out and the winner
    // hurries.
    if (moves.empty()) return -kWin + ply; // no move: lost (sooner is worse)
    if (depth == 0) return Evaluate(b, b.toMove());
    // One above the minimum, because negating the minimum int would overflow.
    int best = std::numeric_limits<int>::min() + 1;
    for (const Move& m : moves) {
        Board next = b;
        next.Play(m);
        int score = -Negamax(next, depth - 1, -beta, -alpha, ply + 1, nodes);
        best = std::max(best, score);
        alpha = std::max(alpha, score);
        // The opponent already has a better choice earlier in the tree, so the remaining moves
        // cannot change the result.
        if (alpha >= beta) break;
    }
    return best;
}
} // namespace

SearchResult BestMove(const Board& board, int depth) {
    SearchResult result;
    std::vector<Move> moves = board.LegalMoves();
    // The result then keeps from at -1, which callers test for.
    if (moves.empty()) return result;
    result.move = moves.front();
    int alpha = -kWin - 1;
    for (const Move& m : moves) {
        Board next = board;
        next.Play(m);
        int score = -Negamax(next, std::max(0, depth - 1), -kWin - 1, -alpha, 1, result.nodes);
        // Strictly greater, so a later move that only equals the best does not replace it. Pruned
        // moves return bounds no better than alpha and are dropped here too.
        if (score > alpha) {
            alpha = score;
            result.move = m;
        }
    }
    result.score = alpha;
    return result;
}

} // namespace minigames::checkers
