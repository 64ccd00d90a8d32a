#pragma once
// The bubble shooter's rules, free of any scene. Bubbles one unit across sit on a hexagonal grid
// of kCols cells a row, every other row shifted half a bubble right; rows are counted from the
// ceiling down. A shot flies in a straight line from the launcher, bouncing off the side walls,
// until it touches the ceiling or a bubble, and settles in the nearest free cell. Three or more
// touching bubbles of its colour then pop, and every bubble no longer hanging from the ceiling
// through others falls. A new row pushes in from the ceiling every few shots; a bubble settled
// on the lose row ends the game, an empty grid wins it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine_interface/core/Math.h"

namespace minigames::shootingbubble {

inline constexpr int kCols = 10;
inline constexpr int kRows = 13;                // rows of cells; a bubble on the last one loses
inline constexpr int kColours = 5;              // colours 1..kColours; 0 is an empty cell
inline constexpr float kRowHeight = 0.8660254f; // units between row centres
inline constexpr float kWidth = kCols + 0.5f;   // units between the side walls

struct Cell {
    int row = -1, col = -1;
    bool valid() const { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    bool operator==(const Cell&) const = default;
};

struct Outcome {
    Cell cell;      // where the shot settled
    int popped = 0; // bubbles of its group that popped (0 when the group was under three)
    int fell = 0;   // bubbles that fell for hanging from nothing
    bool lost = false;
};

class BubbleGrid {
public:
    // `rows` rows from the ceiling filled with colours that follow the seed.
    static BubbleGrid Filled(int rows, std::uint32_t seed);

    int at(int row, int col) const { return m_cells[row][col]; }
    int at(Cell c) const { return c.valid() ? m_cells[c.row][c.col] : 0; }
    void Set(Cell c, int colour) {
        if (c.valid()) m_cells[c.row][c.col] = colour;
    }
    bool Shifted(int row) const { return ((row + m_parity) & 1) == 1; }
    // Cell centres: x from the left wall, y down from the ceiling, in units.
    eng::Vector2 Centre(Cell c) const;
    std::vector<Cell> Neighbours(Cell c) const;
    bool Empty() const;
    int Count() const;
    // Colours still on the grid (the next bubble is drawn from these).
    std::vector<int> ColoursLeft() const;

    // The flight of a shot from `from` (units, y down) along `direction` (y negative goes up):
    // the points where it bounced and where it stopped, the start first.
    std::vector<eng::Vector2> Trace(eng::Vector2 from, eng::Vector2 direction) const;
    // The free cell a shot stopping at `point` settles in.
    Cell Settle(eng::Vector2 point) const;
    // Puts a bubble of `colour` in `cell` and resolves pops and falls.
    Outcome Place(Cell cell, int colour);
    // Pushes every row down by one and fills the top row; true when that reached the lose row.
    bool PushRow(const std::array<int, kCols>& colours);

    // The group of touching same-coloured bubbles that holds `cell`.
    std::vector<Cell> Group(Cell cell) const;
    // Bubbles not hanging from the ceiling through others.
    std::vector<Cell> Unattached() const;

private:
    std::array<std::array<int, kCols>, kRows> m_cells{};
    int m_parity = 0; // flips with every pushed row, so a row keeps its shift as it moves down
};

} // namespace minigames::shootingbubble
