/*
 * Keeps the bubbles as a fixed array of colours and works out where a shot flies, where it rests
 * and what that removes. The last point from Trace is the input for Settle, and the cell from
 * Settle is the input for Place, which fills it and clears what pops and falls. The row shift
 * depends on m_parity as well as the row number, so centres and neighbours worked out before a
 * PushRow no longer hold after it.
 */
#include "minigames/shootingbubble/BubbleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace minigames::shootingbubble {

using eng::Vector2;

BubbleGrid BubbleGrid::Filled(int rows, std::uint32_t seed) {
    BubbleGrid g;
    std::uint32_t s = seed ? seed : 1u;
    for (int r = 0; r < std::min(rows, kRows); ++r)
        for (int c = 0; c < kCols; ++c) {
            s = s * 1664525u + 1013904223u; // a small LCG: the layout follows the seed alone
            // The high half of s is used because the low bits of such a generator repeat quickly.
            // Seed 1 first gives s = 1015568748, whose high half is 15496, and 1 + 15496 % 5 is
            // colour 2.
            g.m_cells[r][c] = 1 + static_cast<int>((s >> 16) % kColours);
        }
    return g;
}

Vector2 BubbleGrid::Centre(Cell c) const {
    return {c.col + 0.5f + (Shifted(c.row) ? 0.5f : 0.f), 0.5f + c.row * kRowHeight};
}

std::vector<Cell> BubbleGrid::Neighbours(Cell c) const {
    std::vector<Cell> out;
    const int shift = Shifted(c.row) ? 1 : 0;
    // The two cells above and the two below sit at col - 1 and col for an unshifted row, at col
    // and col + 1 for a shifted one.
    const int d[6][2] = {{0, -1}, {0, 1}, {-1, shift - 1}, {-1, shift}, {1, shift - 1}, {1, shift}};
    for (auto& o : d) {
        Cell n{c.row + o[0], c.col + o[1]};
        if (n.valid()) out.push_back(n);
    }
    return out;
}

bool BubbleGrid::Empty() const {
    return Count() == 0;
}

int BubbleGrid::Count() const {
    int n = 0;
    for (auto& row : m_cells)
        for (int v : row)
            n += v != 0;
    return n;
}

std::vector<int> BubbleGrid::ColoursLeft() const {
    std::vector<int> out;
    for (auto& row : m_cells)
        for (int v : row)
            if (v && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    // Sorted, so the result depends on which colours remain and not on where they sit.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Vector2> BubbleGrid::Trace(Vector2 from, Vector2 direction) const {
    std::vector<Vector2> points{from};
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as a negated comparison so that a NaN length is refused too. A refused direction
    // gives back the start point alone.
    if (!(len > 1e-6f) || !std::isfinite(len) || direction.y >= 0.f) return points;
    Vector2 dir = direction / len;
    Vector2 p = from;
    // Contact is below the full width of one bubble, so a shot can slip through slightly tight
    // gaps. The loop limit caps a flight at 4000 * 0.05 = 200 units.
    const float step = 0.05f, contact = 0.85f; // units
    for (int i = 0; i < 4000; ++i) {
        p += dir * step;
        if (p.x < 0.5f) {
            // Mirrors the overshoot about the line half a bubble from the wall: 0.47 becomes 0.53.
            p.x = 1.f - p.x;
            dir.x = -dir.x;
            points.push_back({0.5f, p.y});
        } else if (p.x > kWidth - 0.5f) {
            p.x = 2.f * (kWidth - 0.5f) - p.x;
            dir.x = -dir.x;
            points.push_back({kWidth - 0.5f, p.y});
        }
        if (p.y <= 0.5f) break;
        bool hit = false;
        for (int r = 0; r < kRows && !hit; ++r)
            for (int c = 0; c < kCols && !hit; ++c)
                if (m_cells[r][c]) {
                    Vector2 d = Centre({r, c}) - p;
                    hit = d.x * d.x + d.y * d.y < contact * contact;
                }
        if (hit) break;
    }
    points.push_back(p);
    return points;
}

// Returns the invalid default cell when no free cell hangs, which Place then refuses. On equal
// distances the first cell in row order wins.
Cell BubbleGrid::Settle(Vector2 point) const {
    Cell best;
    float bestD = std::numeric_limits<float>::max();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (m_cells[r][c]) continue;
            // Only cells that hang: on the top row or touching a bubble.
            bool hangs = r == 0;
            for (Cell n : Neighbours({r, c}))
                hangs = hangs || at(n) != 0;
            if (!hangs) continue;
            Vector2 d = Centre({r, c}) - point;
            float dd = d.x * d.x + d.y * d.y;
            if (dd < bestD) {
                bestD = dd;
                best = {r, c};
            }
        }
    return best;
}

std::vector<Cell> BubbleGrid::Group(Cell start) const {
    std::vector<Cell> group;
    const int colour = at(start);
    if (!colour) return group;
    std::array<std::array<bool, kCols>, kRows> seen{};
    std::vector<Cell> stack{start};
    seen[start.row][start.col] = true;
    while (!stack.empty()) {
        Cell c = stack.back();
        stack.pop_back();
        group.push_back(c);
        for (Cell n : Neighbours(c))
            if (!seen[n.row][n.col] && at(n) == colour) {
                // Marked when pushed, not when popped, so a cell reached from two sides is stacked
                // once.
                seen[n.row][n.col] = true;
                stack.push_back(n);
            }
    }
    return group;
}

// Floods down from the occupied top row through bubbles of whatever colour; those left unreached
// are loose.
std::vector<Cell> BubbleGrid::Unattached() const {
    std::array<std::array<bool, kCols>, kRows> held{};
    std::vector<Cell> stack;
    for (int c = 0; c < kCols; ++c)
        if (m_cells[0][c]) {
            held[0][c] = true;
            stack.push_back({0, c});
        }
    while (!stack.empty()) {
        Cell c = stack.back();
        stack.pop_back();
        for (Cell n : Neighbours(c))
            if (!held[n.row][n.col] && at(n)) {
                held[n.row][n.col] = true;
                stack.push_back(n);
            }
    }
    std::vector<Cell> out;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (m_cells[r][c] && !held[r][c]) out.push_back({r, c});
    return out;
}

Outcome BubbleGrid::Place(Cell cell, int colour) {
    Outcome o;
    o.cell = cell;
    if (!cell.valid() || at(cell) != 0 || colour < 1 || colour > kColours) return o;
    Set(cell, colour);
    std::vector<Cell> group = Group(cell);
    if (group.size() >= 3) {
        for (Cell c : group)
            Set(c, 0);
        o.popped = static_cast<int>(group.size());
        // Must follow the clearing of the group, since the popped bubbles would otherwise still
        // hold others up.
        std::vector<Cell> loose = Unattached();
        for (Cell c : loose)
            Set(c, 0);
        o.fell = static_cast<int>(loose.size());
    }
    // Tested after popping, so a shot that completes a group on the last row does not lose.
    o.lost = at(cell) != 0 && cell.row == kRows - 1;
    return o;
}

bool BubbleGrid::PushRow(const std::array<int, kCols>& colours) {
    bool lost = false;
    // Checked before the move: the last row is about to be overwritten, and the one above it is
    // about to become the last.
    for (int c = 0; c < kCols; ++c)
        lost = lost || m_cells[kRows - 1][c] != 0 || m_cells[kRows - 2][c] != 0;
    // Runs from the bottom up so each row is copied before it is overwritten.
    for (int r = kRows - 1; r > 0; --r)
        m_cells[r] = m_cells[r - 1];
    // Row 1 with parity 0 is shifted; moved to row 2 with parity 1 it still is, as 2 + 1 is odd.
    m_parity ^= 1;
    for (int c = 0; c < kCols; ++c)
        m_cells[0][c] = std::clamp(colours[c], 0, kColours);
    return lost;
}

} // namespace minigames::shootingbubble
