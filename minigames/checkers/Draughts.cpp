#include "minigames/checkers/Draughts.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
constexpr int kInfinity = kWin + 1000;

struct Searcher {
    std::uint64_t nodes = 0;
    std::uint64_t nodeBudget = 0;
    double timeBudgetMs = 0.0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint64_t nextClock = 1024;
    bool stopped = false;

    bool OutOfBudget() {
        if (stopped) return true;
        if (nodeBudget && nodes >= nodeBudget) stopped = true;
        // The clock is read about every thousand nodes.
        if (timeBudgetMs > 0.0 && nodes >= nextClock) {
            nextClock = nodes + 1024;
            if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >
                timeBudgetMs)
                stopped = true;
        }
        return stopped;
    }

    int Negamax(const Board& b, int depth, int alpha, int beta, int ply) {
        ++nodes;
        if (depth == 0) return Evaluate(b, b.toMove());
        std::vector<Move> moves = b.LegalMoves();
        if (moves.empty()) return -kWin + ply; // no move: lost (sooner is worse)
        int best = -kInfinity;
        for (const Move& m : moves) {
            Board next = b;
            next.Play(m);
            const int score = -Negamax(next, depth - 1, -beta, -alpha, ply + 1);
            if (OutOfBudget()) return best > -kInfinity ? best : score;
            best = std::max(best, score);
            alpha = std::max(alpha, score);
            if (alpha >= beta) break;
        }
        return best;
    }

    // One root search to `depth`, the moves tried in the order given; noise per root move.
    SearchResult Root(const Board& board, const std::vector<Move>& moves, const std::vector<int>& noise,
                      int depth) {
        SearchResult result;
        result.move = moves.front();
        int alpha = -kInfinity;
        for (size_t i = 0; i < moves.size(); ++i) {
            Board next = board;
            next.Play(moves[i]);
            // A window one noise step wide keeps the noise able to change the choice.
            const int margin = noise.empty() ? 0 : noise[i];
            const int score =
                -Negamax(next, std::max(0, depth - 1), -kInfinity, -(alpha - margin), 1) + margin;
            if (stopped) break;
            if (score > alpha) {
                alpha = score;
                result.move = moves[i];
            }
        }
        result.score = alpha;
        result.depth = depth;
        return result;
    }
};
} // namespace

SearchResult BestMove(const Board& board, int depth) {
    std::vector<Move> moves = board.LegalMoves();
    if (moves.empty()) return {};
    Searcher s;
    SearchResult r = s.Root(board, moves, {}, depth);
    r.nodes = s.nodes;
    return r;
}

SearchResult Search(const Board& board, const SearchLimits& limits) {
    std::vector<Move> moves = board.LegalMoves();
    if (moves.empty()) return {};
    std::vector<int> noise(moves.size(), 0);
    std::uint32_t state = limits.seed * 2654435761u + 12345u;
    for (int& n : noise) {
        state = state * 1664525u + 1013904223u;
        n = limits.noise > 0 ? static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limits.noise + 1))
                             : 0;
    }
    Searcher s;
    s.nodeBudget = limits.nodeBudget;
    s.timeBudgetMs = limits.timeBudgetMs;
    SearchResult best;
    best.move = moves.front();
    for (int depth = 1; depth <= std::max(1, limits.maxDepth); ++depth) {
        SearchResult r = s.Root(board, moves, noise, depth);
        if (s.stopped && depth > 1) break; // the unfinished depth is dropped
        best = r;
        // The best move first next time, its noise with it.
        const auto at = std::find(moves.begin(), moves.end(), r.move);
        const size_t i = static_cast<size_t>(at - moves.begin());
        std::rotate(moves.begin(), at, at + 1);
        std::rotate(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(i),
                    noise.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (s.stopped || std::abs(r.score) > kWin - 1000) break; // out of budget, or a win is found
    }
    best.nodes = s.nodes;
    return best;
}

} // namespace minigames::checkers
