// How long the draughts computer takes to answer: its alpha-beta search at the depth the scene
// uses, from the opening and from positions reached by playing the search against itself.
// Prints one line: depth, moves timed, mean and worst milliseconds, nodes per move.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "minigames/checkers/CheckersBoard.h"
#include "minigames/checkers/Draughts.h"

using namespace minigames::checkers;

int main() {
    const int depth = CheckersBoard{}.searchDepth;
    Board board = Board::Start();
    double total = 0.0, worst = 0.0;
    std::uint64_t nodes = 0;
    int moves = 0;
    for (; moves < 60; ++moves) {
        auto t0 = std::chrono::steady_clock::now();
        SearchResult r = BestMove(board, depth);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (r.move.from < 0) break;
        total += ms;
        worst = std::max(worst, ms);
        nodes += r.nodes;
        board.Play(r.move);
    }
    std::printf("checkers_search depth=%d moves=%d mean_ms=%.2f worst_ms=%.2f nodes_per_move=%llu\n", depth,
                moves, moves ? total / moves : 0.0, worst,
                static_cast<unsigned long long>(moves ? nodes / moves : 0));
    return 0;
}
