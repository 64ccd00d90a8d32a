#pragma once
// The sliding-block puzzle's rules, free of any scene: a 6x6 tray of blocks two or three cells
// long that slide along their own axis only; the red block lies across the exit row and the
// puzzle is solved when it reaches the exit on the right edge. One move slides one block any
// number of free cells. A breadth-first solver finds the fewest moves (the level's par).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minigames::unblockme {

inline constexpr int kSize = 6;    // cells per side
inline constexpr int kExitRow = 2; // the red block's row; the exit is at its right end

struct Block {
    int row = 0, col = 0; // top-left cell (row 0 is the top)
    int length = 2;       // 2 or 3 cells
    bool horizontal = true;
    // The cell coordinate the block slides along.
    int& along() { return horizontal ? col : row; }
    int along() const { return horizontal ? col : row; }
    bool Covers(int r, int c) const {
        return horizontal ? (r == row && c >= col && c < col + length)
                          : (c == col && r >= row && r < row + length);
    }
};

struct Move {
    int block = 0;
    int delta = 0; // cells, signed: right/down positive
    bool operator==(const Move&) const = default;
};

class Puzzle {
public:
    // Six rows of six characters: '.' empty, 'A' the red block, any other letter a block.
    // Nothing when the picture is malformed (wrong size, a block not straight or of a bad
    // length, no red block lying across the exit row).
    static std::optional<Puzzle> Parse(const std::array<const char*, kSize>& rows);

    const std::vector<Block>& blocks() const { return m_blocks; }
    int redIndex() const { return 0; } // the red block is always the first
    bool Solved() const;
    // The block covering a cell, or -1.
    int BlockAt(int row, int col) const;
    // How far a block can slide each way (cells, both >= 0).
    void Reach(int block, int& back, int& forward) const;
    bool CanApply(const Move& m) const;
    bool Apply(const Move& m); // false (and nothing changes) when the move is not possible
    std::vector<Move> LegalMoves() const;

private:
    std::vector<Block> m_blocks;
};

// The fewest moves that solve the puzzle and one such sequence; nothing when it cannot be solved.
struct Solution {
    int moves = 0;
    std::vector<Move> path;
};
std::optional<Solution> Solve(const Puzzle& puzzle);

struct Level {
    std::array<const char*, kSize> rows;
    int par; // the fewest moves, as the solver finds them
};
const std::vector<Level>& Levels();

// Points for solving a level in `moves` when the par is `par`.
// Stars for a solved level: three at par or better, two within half as many moves again, else one.
int LevelStars(int moves, int par);
int LevelPoints(int moves, int par);

} // namespace minigames::unblockme
