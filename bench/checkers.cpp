// The draughts computer's search against a plain alpha-beta with the same move generator (one
// that generates every leaf's moves to see whether it is lost), both to the same depth from the
// same positions in the same run: nodes and nodes per second of each, their ratio, and the
// worst and mean milliseconds a move takes at the hard strength over a game the hard computer
// plays against itself. Prints one line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "minigames/checkers/CheckersBoard.h"
#include "minigames/checkers/Draughts.h"

using namespace minigames::checkers;

namespace {

constexpr int kWin = 100000;

int PlainNegamax(const Board& b, int depth, int alpha, int beta, int ply, std::uint64_t& nodes) {
    ++nodes;
    std::vector<Move> moves = b.LegalMoves();
    if (moves.empty()) return -kWin + ply;
    if (depth == 0) return Evaluate(b, b.toMove());
    int best = std::numeric_limits<int>::min() + 1;
    for (const Move& m : moves) {
        Board next = b;
        next.Play(m);
        int score = -PlainNegamax(next, depth - 1, -beta, -alpha, ply + 1, nodes);
        best = std::max(best, score);
        alpha = std::max(alpha, score);
        if (alpha >= beta) break;
    }
    return best;
}

std::uint64_t PlainBestMove(const Board& board, int depth) {
    std::uint64_t nodes = 0;
    int alpha = -kWin - 1;
    for (const Move& m : board.LegalMoves()) {
        Board next = board;
        next.Play(m);
        alpha = std::max(alpha, -PlainNegamax(next, std::max(0, depth - 1), -kWin - 1, -alpha, 1, nodes));
    }
    return nodes;
}

double Ms(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main() {
    // Positions: the opening and those of a game the fixed-depth search plays against itself.
    const int depth = 8;
    std::vector<Board> positions;
    Board b = Board::Start();
    for (int i = 0; i < 40; ++i) {
        positions.push_back(b);
        SearchResult r = BestMove(b, 4);
        if (r.move.from < 0) break;
        b.Play(r.move);
    }
    std::uint64_t ours = 0, plain = 0;
    double oursMs = 0.0, plainMs = 0.0;
    for (int round = 0; round < 2; ++round) // the second round is the one measured
        for (const Board& p : positions) {
            auto t0 = std::chrono::steady_clock::now();
            const std::uint64_t n = BestMove(p, depth).nodes;
            const double ms = Ms(t0);
            t0 = std::chrono::steady_clock::now();
            const std::uint64_t m = PlainBestMove(p, depth);
            const double pms = Ms(t0);
            if (round == 1) {
                ours += n;
                oursMs += ms;
                plain += m;
                plainMs += pms;
            }
        }
    const double oursRate = ours / std::max(1e-9, oursMs / 1000.0);
    const double plainRate = plain / std::max(1e-9, plainMs / 1000.0);

    // The hard strength, move by move over a game against itself.
    const SearchLimits hard = CheckersBoard::LimitsFor(minigames::Strength::Hard);
    Board game = Board::Start();
    double worst = 0.0, total = 0.0;
    int moves = 0, deepest = 0;
    for (; moves < 120; ++moves) {
        SearchLimits limits = hard;
        limits.seed = static_cast<std::uint32_t>(moves);
        auto t0 = std::chrono::steady_clock::now();
        SearchResult r = Search(game, limits);
        const double ms = Ms(t0);
        if (r.move.from < 0) break;
        worst = std::max(worst, ms);
        total += ms;
        deepest = std::max(deepest, r.depth);
        game.Play(r.move);
    }
    std::printf("checkers_search depth=%d positions=%zu nodes=%llu plain_nodes=%llu nodes_per_s=%.0f "
                "plain_nodes_per_s=%.0f ratio=%.2f hard_moves=%d hard_deepest=%d hard_mean_ms=%.2f "
                "hard_worst_ms=%.2f\n",
                depth, positions.size(), static_cast<unsigned long long>(ours),
                static_cast<unsigned long long>(plain), oursRate, plainRate,
                oursRate / std::max(1.0, plainRate), moves, deepest, moves ? total / moves : 0.0, worst);
    return 0;
}
