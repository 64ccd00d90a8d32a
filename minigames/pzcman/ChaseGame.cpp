#include "minigames/pzcman/ChaseGame.h"

#include <algorithm>
#include <cmath>

namespace minigames::pzcman {

using eng::Vector2;

namespace {
constexpr Dir kOrder[4] = {Dir::Up, Dir::Left, Dir::Down, Dir::Right}; // the tie-break order

Tile Round(Vector2 p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}
Tile Add(Tile t, Dir d) {
    Vector2 s = Step(d);
    return {t.x + static_cast<int>(s.x), t.y + static_cast<int>(s.y)};
}
float Dist2(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
// Scatter, chase, scatter, chase, scatter, then chase for good (seconds each).
constexpr float kSchedule[] = {7.f, 20.f, 7.f, 20.f, 5.f};
} // namespace

// Y grows downwards, matching the row index of the maze.
Vector2 Step(Dir d) {
    switch (d) {
    case Dir::Up:
        return {0.f, -1.f};
    case Dir::Left:
        return {-1.f, 0.f};
    case Dir::Down:
        return {0.f, 1.f};
    case Dir::Right:
        return {1.f, 0.f};
    default:
        return {0.f, 0.f};
    }
}

Dir Reverse(Dir d) {
    // Relies on the four directions being numbered 0 to 3 in turning order, so that opposites lie
    // two apart.
    return d == Dir::None ? Dir::None : static_cast<Dir>((static_cast<int>(d) + 2) % 4);
}

const std::vector<std::string>& Maze::Standard() {
    static const std::vector<std::string> rows{
        "###################", "#........#........#", "#o##.###.#.###.##o#", "#.................#",
        "#.##.#.#####.#.##.#", "#....#...#...#....#", "####.### # ###.####", "####.#       #.####",
        "####.# ##-## #.####", "    .  #HHH#  .    ", "####.# ##### #.####", "####.#       #.####",
        "####.# ##### #.####", "#........#........#", "#.##.###.#.###.##.#", "#o.#.....P.....#.o#",
        "##.#.#.#####.#.#.##", "#....#...#...#....#", "#.######.#.######.#", "#.................#",
        "###################",
    };
    return rows;
}

Maze::Maze(const std::vector<std::string>& rows) : m_rows(rows) {
    for (auto& r : m_rows)
        m_width = std::max(m_width, static_cast<int>(r.size()));
    // Short rows are filled with wall, so any x below the width can be indexed in any row.
    for (auto& r : m_rows)
        r.resize(m_width, '#');
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < m_width; ++x) {
            char c = m_rows[y][x];
            if (c == 'P') m_runnerStart = {x, y};
            // The door is the tile above the '-', where chasers appear on release. In the standard
            // maze the '-' at (9, 8) gives (9, 7).
            if (c == '-') m_door = {x, y - 1};
            // Only the first 'H' counts, and the house centre is one tile to its right, so the
            // house should be three tiles wide.
            if (c == 'H' && m_house.x == 0 && m_house.y == 0) m_house = {x + 1, y};
        }
}

Tile Maze::Wrap(Tile t) const {
    if (t.y < 0 || t.y >= height() || m_width == 0) return t;
    const std::string& row = m_rows[t.y];
    // A row wraps only when both its ends are open. With width 19, x = -1 becomes 18; the added
    // width keeps the remainder from being negative.
    if (row.front() != '#' && row.back() != '#') t.x = ((t.x % m_width) + m_width) % m_width;
    return t;
}

char Maze::at(Tile t) const {
    t = Wrap(t);
    if (t.y < 0 || t.y >= height() || t.x < 0 || t.x >= m_width) return '#';
    return m_rows[t.y][t.x];
}

Vector2 ChaserAim(ChaserKind kind, Vector2 runner, Dir runnerDir, Vector2 hunter, Vector2 self,
                  Vector2 corner) {
    switch (kind) {
    case ChaserKind::Hunter:
        return runner;
    case ChaserKind::Ambusher:
        return runner + Step(runnerDir) * 4.f;
    case ChaserKind::Flanker: {
        Vector2 pivot = runner + Step(runnerDir) * 2.f;
        // Mirrors the hunter through a point two tiles ahead of the runner: runner (10, 10) facing
        // right and hunter (8, 10) give pivot (12, 10) and aim (16, 10).
        return pivot + (pivot - hunter);
    }
    case ChaserKind::Wanderer:
        // 64 is eight tiles squared: it chases from farther away and turns to its corner when
        // close.
        return Dist2(self, runner) > 64.f ? runner : corner;
    }
    return runner;
}

Dir ChooseWay(const Maze& maze, Tile at, Dir heading, Vector2 aim) {
    Dir best = Dir::None;
    float bestD = 0.f;
    for (Dir d : kOrder) {
        if (d == Reverse(heading)) continue;
        Tile n = Add(at, d);
        if (!maze.Open(n)) continue;
        float dd = Dist2({static_cast<float>(n.x), static_cast<float>(n.y)}, aim);
        // Strictly nearer, so on a tie the earlier direction in kOrder stays.
        if (best == Dir::None || dd < bestD) {
            best = d;
            bestD = dd;
        }
    }
    // Turning back is the last resort, for dead ends.
    if (best == Dir::None && heading != Dir::None && maze.Open(Add(at, Reverse(heading))))
        best = Reverse(heading);
    return best;
}

ChaseGame::ChaseGame(Maze maze, std::uint32_t seed) : m_maze(std::move(maze)), m_random(seed ? seed : 1u) {
    const float w = static_cast<float>(m_maze.width()), h = static_cast<float>(m_maze.height());
    const ChaserKind kinds[4] = {ChaserKind::Hunter, ChaserKind::Ambusher, ChaserKind::Flanker,
                                 ChaserKind::Wanderer};
    // The corners lie outside the grid, so they can be aimed at but not reached.
    const Vector2 corners[4] = {{w + 1.f, -2.f}, {-2.f, -2.f}, {w + 1.f, h + 1.f}, {-2.f, h + 1.f}};
    for (int i = 0; i < 4; ++i) {
        m_chasers[i].kind = kinds[i];
        m_chasers[i].corner = corners[i];
    }
    ResetDots();
    ResetPositions();
}

std::uint32_t ChaseGame::NextRandom() {
    m_random = m_random * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are dropped before the
    // caller takes a remainder.
    return m_random >> 8;
}

void ChaseGame::ResetDots() {
    m_dots.assign(static_cast<size_t>(m_maze.width() * m_maze.height()), 0);
    m_dotsLeft = 0;
    for (int y = 0; y < m_maze.height(); ++y)
        for (int x = 0; x < m_maze.width(); ++x) {
            char c = m_maze.at({x, y});
            std::uint8_t v = c == '.' ? 1 : c == 'o' ? 2 : 0;
            m_dots[y * m_maze.width() + x] = v;
            m_dotsLeft += v ? 1 : 0;
        }
}

void ChaseGame::ResetPositions() {
    m_runner.pos = {static_cast<float>(m_maze.runnerStart().x), static_cast<float>(m_maze.runnerStart().y)};
    m_runner.dir = Dir::None;
    m_desired = Dir::None;
    for (int i = 0; i < 4; ++i) {
        Chaser& c = m_chasers[i];
        c.state = ChaserState::InHouse;
        c.mover.pos = {static_cast<float>(m_maze.house().x + (i % 3) - 1),
                       static_cast<float>(m_maze.house().y)};
        c.mover.dir = Dir::None;
        c.houseLeft = 2.f * i;
    }
    m_modeTime = 0.f;
    m_frightLeft = 0.f;
    m_readyLeft = kReadySeconds;
    m_holding = true;
}

bool ChaseGame::DotAt(Tile t) const {
    t = m_maze.Wrap(t);
    if (t.x < 0 || t.y < 0 || t.x >= m_maze.width() || t.y >= m_maze.height()) return false;
    return m_dots[t.y * m_maze.width() + t.x] != 0;
}

bool ChaseGame::scattering() const {
    float t = m_modeTime;
    for (int i = 0; i < 5; ++i) {
        // Even entries are scatter. At 30 seconds, taking off 7 and 20 leaves 3, which is under
        // the third entry's 7, so it scatters.
        if (t < kSchedule[i]) return i % 2 == 0;
        t -= kSchedule[i];
    }
    return false;
}

namespace {
// Moves along the tile lines by `distance`, asking `decide` for the way at every tile centre.
template <class Decide> void Travel(const Maze& maze, Mover& m, float distance, Decide decide) {
    // Splits the distance at tile centres so that a fast mover cannot skip a turn; the guard
    // bounds the work of one call.
    for (int guard = 0; guard < 16 && distance > 1e-6f; ++guard) {
        Tile here = Round(m.pos);
        bool atCentre = std::fabs(m.pos.x - here.x) < 1e-4f && std::fabs(m.pos.y - here.y) < 1e-4f;
        float toNext = 1.f;
        if (atCentre) {
            // Snaps to the exact centre so rounding errors do not build up and push the mover off
            // its line.
            m.pos = {static_cast<float>(here.x), static_cast<float>(here.y)};
            m.dir = decide(here, m.dir);
            if (m.dir == Dir::None) return;
        } else {
            Vector2 s = Step(m.dir);
            float c = s.x != 0.f ? m.pos.x : m.pos.y;
            float sign = s.x != 0.f ? s.x : s.y;
            // The next centre strictly ahead: from 3.4 it is 4 going right and 3 going left.
            float next = sign > 0.f ? std::floor(c) + 1.f : std::ceil(c) - 1.f;
            toNext = std::fabs(next - c);
        }
        float move = std::min(distance, toNext);
        m.pos += Step(m.dir) * move;
        distance -= move;
        // Through the tunnel: out one side, in the other.
        const float w = static_cast<float>(maze.width());
        if (m.pos.x < -0.5f) m.pos.x += w;
        if (m.pos.x >= w - 0.5f) m.pos.x -= w;
    }
}
} // namespace

void ChaseGame::MoveRunner(float dt) {
    // Turning back needs no tile centre.
    if (m_desired != Dir::None && m_desired == Reverse(m_runner.dir)) m_runner.dir = m_desired;
    Travel(m_maze, m_runner, RunnerSpeed() * dt, [&](Tile here, Dir heading) {
        // The wanted way is not cleared when blocked, so a turn asked for early is taken at the
        // first centre where it is open.
        if (m_desired != Dir::None && m_maze.Open(Add(here, m_desired))) return m_desired;
        if (heading != Dir::None && m_maze.Open(Add(here, heading))) return heading;
        return Dir::None;
    });
}

void ChaseGame::MoveChaser(Chaser& c, float dt) {
    // The flanker's aim needs the hunter's position, so the hunter must stay at index 0.
    const Vector2 hunter = m_chasers[0].mover.pos;
    Travel(m_maze, c.mover, ChaserSpeed(c.state) * dt, [&](Tile here, Dir heading) {
        if (c.state == ChaserState::Frightened) {
            Dir ways[4];
            int n = 0;
            for (Dir d : kOrder)
                if (d != Reverse(heading) && m_maze.Open(Add(here, d))) ways[n++] = d;
            if (n == 0) return Reverse(heading);
            return ways[NextRandom() % static_cast<std::uint32_t>(n)];
        }
        Vector2 aim = scattering()
                          ? c.corner
                          : ChaserAim(c.kind, m_runner.pos, m_runner.dir, hunter, c.mover.pos, c.corner);
        return ChooseWay(m_maze, here, heading, aim);
    });
}

void ChaseGame::Eat() {
    Tile t = m_maze.Wrap(Round(m_runner.pos));
    if (!DotAt(t)) return;
    std::uint8_t& v = m_dots[t.y * m_maze.width() + t.x];
    if (v == 2) {
        m_score += 50;
        m_frightLeft = FrightSeconds();
        m_eatenInFright = 0;
        for (Chaser& c : m_chasers)
            c.eaten = false;
        for (Chaser& c : m_chasers)
            if (c.state == ChaserState::Active) {
                c.state = ChaserState::Frightened;
                c.mover.dir = Reverse(c.mover.dir);
            }
    } else {
        m_score += 10;
    }
    v = 0;
    if (--m_dotsLeft > 0) return;
    if (m_level >= kLevels) {
        m_won = true;
        return;
    }
    ++m_level;
    ResetDots();
    ResetPositions();
}

void ChaseGame::Collide() {
    for (Chaser& c : m_chasers) {
        if (c.state == ChaserState::InHouse) continue;
        Vector2 d = c.mover.pos - m_runner.pos;
        if (d.x * d.x + d.y * d.y > 0.6f * 0.6f) continue;
        if (c.state == ChaserState::Frightened) {
            m_score += 200 << std::min(m_eatenInFright, 3);
            ++m_eatenInFright;
            c.eaten = true;
            c.state = ChaserState::InHouse;
            c.mover.pos = {static_cast<float>(m_maze.house().x), static_cast<float>(m_maze.house().y)};
            c.mover.dir = Dir::None;
            c.houseLeft = 3.f;
            continue;
        }
        --m_lives;
        ++m_livesLost;
        if (m_lives > 0) ResetPositions();
        return;
    }
}

void ChaseGame::Step(float dt) {
    if (over() || m_won || !(dt > 0.f)) return;
    if (m_readyLeft > 0.f) {
        m_readyLeft = std::max(0.f, m_readyLeft - dt);
        return;
    }
    if (m_holding) {
        if (m_desired == Dir::None) return;
        m_holding = false;
    }
    if (m_frightLeft > 0.f) {
        m_frightLeft -= dt;
        if (m_frightLeft <= 0.f) {
            m_frightLeft = 0.f;
            for (Chaser& c : m_chasers)
                if (c.state == ChaserState::Frightened) c.state = ChaserState::Active;
        }
    } else {
        bool before = scattering();
        m_modeTime += dt;
        if (scattering() != before)
            for (Chaser& c : m_chasers)
                if (c.state == ChaserState::Active) c.mover.dir = Reverse(c.mover.dir);
    }
    MoveRunner(dt);
    for (Chaser& c : m_chasers) {
        if (c.state == ChaserState::InHouse) {
            c.houseLeft -= dt;
            if (c.houseLeft > 0.f) continue;
            c.state = m_frightLeft > 0.f && !c.eaten ? ChaserState::Frightened : ChaserState::Active;
            c.mover.pos = {static_cast<float>(m_maze.door().x), static_cast<float>(m_maze.door().y)};
            c.mover.dir = Dir::Left;
        }
        MoveChaser(c, dt);
    }
    Eat();
    Collide();
}

} // namespace minigames::pzcman
