/*
 * Chooses the runner's next way and asks for it with a swipe. PlanWay first marks the tiles around
 * active chasers, then floods outward from the runner's tile until it meets food, and falls back
 * on plain distance when the flood finds none. Update feeds that answer to the pointer hand, and
 * only once the last drag is done.
 */
#include "minigames/pzcman/PzcmanAutoplayer.h"

#include <cmath>
#include <deque>

#include "minigames/pzcman/PzcmanBoard.h"

namespace minigames::pzcman {

using namespace eng;

namespace {
constexpr Dir kWays[4] = {Dir::Up, Dir::Left, Dir::Down, Dir::Right};
// Positions are fractional between tile centres, so x = 4.6 counts as column 5.
Tile RoundTile(Vector2 p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}
Tile Next(const Maze& m, Tile t, Dir d) {
    Vector2 s = Step(d);
    return m.Wrap({t.x + static_cast<int>(s.x), t.y + static_cast<int>(s.y)});
}
} // namespace

Dir PlanWay(const ChaseGame& g, int dangerTiles) {
    const Maze& maze = g.maze();
    const int w = maze.width(), h = maze.height();
    Tile start = maze.Wrap(RoundTile(g.runner().pos));
    auto index = [&](Tile t) { return t.y * w + t.x; };
    std::vector<char> danger(static_cast<size_t>(w * h), 0);
    for (const Chaser& c : g.chasers()) {
        // Chasers in the house or frightened close no tiles.
        if (c.state != ChaserState::Active) continue;
        Tile ct = RoundTile(c.mover.pos);
        // Marks a diamond, clipped to the maze: with dangerTiles = 2 it covers the chaser's tile
        // and the 12 tiles within two steps.
        for (int y = ct.y - dangerTiles; y <= ct.y + dangerTiles; ++y)
            for (int x = ct.x - dangerTiles; x <= ct.x + dangerTiles; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h &&
                    std::abs(x - ct.x) + std::abs(y - ct.y) <= dangerTiles)
                    danger[static_cast<size_t>(y * w + x)] = 1;
    }
    auto isGoal = [&](Tile t) {
        if (g.DotAt(t)) return true;
        for (const Chaser& c : g.chasers())
            if (c.state == ChaserState::Frightened && RoundTile(c.mover.pos) == t) return true;
        return false;
    };
    // Breadth-first, remembering the first way taken.
    std::vector<Dir> first(static_cast<size_t>(w * h), Dir::None);
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    std::deque<Tile> queue;
    if (start.x >= 0 && start.x < w && start.y >= 0 && start.y < h) {
        seen[index(start)] = 1;
        queue.push_back(start);
    }
    while (!queue.empty()) {
        Tile t = queue.front();
        queue.pop_front();
        // The start is skipped because its entry in first is None, which would read as no way at
        // all.
        if (!(t == start) && isGoal(t)) return first[index(t)];
        for (Dir d : kWays) {
            Tile n = Next(maze, t, d);
            if (!maze.Open(n) || n.x < 0 || n.x >= w || n.y < 0 || n.y >= h) continue;
            if (seen[index(n)] || danger[index(n)]) continue;
            seen[index(n)] = 1;
            // Later tiles inherit the first step, so a route of left, up, up comes back as Left.
            first[index(n)] = t == start ? d : first[index(t)];
            queue.push_back(n);
        }
    }
    // No safe way to food: the open neighbour farthest from the nearest chaser.
    Dir best = Dir::None;
    float bestD = -1.f;
    for (Dir d : kWays) {
        Tile n = Next(maze, start, d);
        if (!maze.Open(n)) continue;
        float nearest = 1e9f;
        for (const Chaser& c : g.chasers())
            if (c.state == ChaserState::Active) {
                Vector2 diff = c.mover.pos - Vector2(static_cast<float>(n.x), static_cast<float>(n.y));
                nearest = std::min(nearest, diff.x * diff.x + diff.y * diff.y);
            }
        // The strict test keeps the earlier way on a tie. With no active chaser all stay at 1e9,
        // and the first open way wins.
        if (nearest > bestD) {
            bestD = nearest;
            best = d;
        }
    }
    return best;
}

void PzcmanAutoplayer::Update() {
    m_hand.Step();
    if (m_hand.Busy() || !board || !game || game->finished()) return;
    Dir way = PlanWay(board->chase(), dangerTiles);
    if (way == Dir::None || way == board->desired()) return;
    Vector2 s = Step(way);
    Vector2 from = board->ScreenCentre();
    // Screen y goes up while rows go down, hence the flipped sign. The 40 pixels exceed the
    // board's default swipe threshold of 24.
    m_hand.Drag(from, from + Vector2(s.x, -s.y) * 40.f, 3);
}

} // namespace minigames::pzcman
