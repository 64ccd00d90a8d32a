#pragma once
// The brick-stacking rules, free of any scene. Bricks are one unit high; the field is
// kFieldWidth units wide. A brick slides across above the tower and is dropped where it is: the
// part over the top brick stays and becomes the new top, the overhang is cut off and falls.
// A drop that misses the top brick entirely ends the game. A drop within kPerfectTolerance of
// the top brick's edge counts as perfect and keeps the full width.
#include <vector>

namespace minigames::homelaybricks {

inline constexpr float kFieldWidth = 12.f;       // units
inline constexpr float kStartWidth = 5.f;        // units, the base and the first sliding brick
inline constexpr float kPerfectTolerance = 0.1f; // units

struct Span {
    float left = 0.f;
    float width = 0.f;
    float right() const { return left + width; }
};

struct DropResult {
    bool landed = false;  // false: the brick missed and the game is over
    bool perfect = false; // within the tolerance: nothing was cut
    Span kept;            // the part that stays on the tower
    Span cut;             // the overhang that falls (width 0 when none)
};

class BrickTower {
public:
    BrickTower();

    // Drops a brick of the top brick's width whose left edge is at `left`.
    DropResult Drop(float left);

    const Span& top() const { return m_bricks.back(); }
    const std::vector<Span>& bricks() const { return m_bricks; } // the base first
    int height() const { return static_cast<int>(m_bricks.size()) - 1; }
    bool over() const { return m_over; }
    int perfects() const { return m_perfects; }
    // A run of perfect drops pays: from the third in a row on, each perfect drop is worth
    // kRunBonus more points; any cut ends the run.
    static constexpr int kRunBonus = 2;
    int run() const { return m_run; }
    int bonus() const { return m_bonus; }
    int points() const { return height() + m_bonus; }

    // How fast the next brick slides, units per second: faster as the tower grows.
    float SlideSpeed() const;

private:
    std::vector<Span> m_bricks;
    bool m_over = false;
    int m_perfects = 0;
    int m_run = 0;
    int m_bonus = 0;
};

} // namespace minigames::homelaybricks
