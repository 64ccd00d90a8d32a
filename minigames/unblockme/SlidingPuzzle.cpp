#include "minigames/unblockme/SlidingPuzzle.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

namespace minigames::unblockme {

std::optional<Puzzle> Puzzle::Parse(const std::array<const char*, kSize>& rows) {
    // Cells are gathered row by row, left to right, so each letter's first cell is its top or left
    // end. The sorted map also fixes the block order: A, then the other letters alphabetically.
    std::map<char, std::vector<std::pair<int, int>>> cells;
    for (int r = 0; r < kSize; ++r) {
        if (!rows[r] || std::strlen(rows[r]) != kSize) return std::nullopt;
        for (int c = 0; c < kSize; ++c) {
            char ch = rows[r][c];
            if (ch == '.') continue;
            if (ch < 'A' || ch > 'Z') return std::nullopt;
            cells[ch].push_back({r, c});
        }
    }
    if (!cells.count('A')) return std::nullopt;
    Puzzle p;
    for (auto& [ch, list] : cells) {
        int n = static_cast<int>(list.size());
        if (n < 2 || n > 3) return std::nullopt;
        Block b;
        b.row = list.front().first;
        b.col = list.front().second;
        b.length = n;
        b.horizontal = list.back().first == b.row;
        for (int k = 0; k < n; ++k) {
            // Each cell must sit exactly k steps from the first, which rejects gaps, bends and a
            // letter used for two blocks. Cells (1,1), (1,2), (1,3) pass as a horizontal block of
            // length 3.
            auto want = b.horizontal ? std::pair{b.row, b.col + k} : std::pair{b.row + k, b.col};
            if (list[k] != want) return std::nullopt;
        }
        if (ch == 'A') {
            if (!b.horizontal || b.row != kExitRow) return std::nullopt;
            p.m_blocks.insert(p.m_blocks.begin(), b);
        } else {
            p.m_blocks.push_back(b);
        }
    }
    return p;
}

bool Puzzle::Solved() const {
    const Block& red = m_blocks[0];
    // A red block of length 2 is out at column 4. Block 0 must exist, which Parse ensures.
    return red.col + red.length == kSize;
}

int Puzzle::BlockAt(int row, int col) const {
    for (int i = 0; i < static_cast<int>(m_blocks.size()); ++i)
        if (m_blocks[i].Covers(row, col)) return i;
    return -1;
}

void Puzzle::Reach(int block, int& back, int& forward) const {
    // Set before the index check, so an unknown block reports no room either way.
    back = forward = 0;
    if (block < 0 || block >= static_cast<int>(m_blocks.size())) return;
    const Block& b = m_blocks[block];
    auto freeCell = [&](int along) {
        if (along < 0 || along >= kSize) return false;
        return b.horizontal ? BlockAt(b.row, along) < 0 : BlockAt(along, b.col) < 0;
    };
    while (freeCell(b.along() - back - 1))
        ++back;
    while (freeCell(b.along() + b.length + forward))
        ++forward;
}

bool Puzzle::CanApply(const Move& m) const {
    if (m.delta == 0) return false;
    int back, forward;
    Reach(m.block, back, forward);
    if (m.block < 0 || m.block >= static_cast<int>(m_blocks.size())) return false;
    return m.delta < 0 ? -m.delta <= back : m.delta <= forward;
}

bool Puzzle::Apply(const Move& m) {
    if (!CanApply(m)) return false;
    // The range was checked just above, so the block can neither overlap another nor leave the
    // tray.
    m_blocks[m.block].along() += m.delta;
    return true;
}

std::vector<Move> Puzzle::LegalMoves() const {
    std::vector<Move> out;
    for (int i = 0; i < static_cast<int>(m_blocks.size()); ++i) {
        int back, forward;
        Reach(i, back, forward);
        for (int d = 1; d <= back; ++d)
            out.push_back({i, -d});
        for (int d = 1; d <= forward; ++d)
            out.push_back({i, d});
    }
    return out;
}

std::optional<Solution> Solve(const Puzzle& start) {
    // A state is the sliding coordinate of every block, one byte each.
    auto key = [](const Puzzle& p) {
        // Length, direction and the fixed coordinate stay the same during a search, so these bytes
        // tell any two states apart.
        std::string k;
        for (const Block& b : p.blocks())
            k.push_back(static_cast<char>(b.along()));
        return k;
    };
    struct Seen {
        std::string parent;
        Move move;
    };
    std::unordered_map<std::string, Seen> seen;
    std::deque<Puzzle> queue{start};
    std::string startKey = key(start);
    // Marking the start as seen keeps it from being queued again and gives the walk back its end.
    seen[startKey] = {"", {}};
    while (!queue.empty()) {
        Puzzle p = std::move(queue.front());
        queue.pop_front();
        std::string k = key(p);
        // States leave the queue in order of distance, so the first solved one has the fewest
        // moves. A start that is already solved yields an empty path.
        if (p.Solved()) {
            Solution s;
            for (std::string at = k; at != startKey; at = seen[at].parent)
                s.path.push_back(seen[at].move);
            std::reverse(s.path.begin(), s.path.end());
            s.moves = static_cast<int>(s.path.size());
            return s;
        }
        for (const Move& m : p.LegalMoves()) {
            Puzzle next = p;
            next.Apply(m);
            std::string nk = key(next);
            if (seen.count(nk)) continue;
            seen[nk] = {k, m};
            queue.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

int LevelStars(int moves, int par) {
    if (moves <= par) return 3;
    return 2 * moves <= 3 * par ? 2 : 1;
}

int LevelPoints(int moves, int par) {
    // Three moves over a par of 10 give 70 points. From nine over, the floor of 10 holds, and
    // beating par still gives 100.
    return std::max(10, 100 - 10 * std::max(0, moves - par));
}

} // namespace minigames::unblockme
