#pragma once
// The maze chase, free of any scene. The runner eats the dots of a tile maze while four chasers
// hunt it, each by a pursuit rule of its own:
//   Hunter    aims at the runner's tile;
//   Ambusher  aims four tiles ahead of the runner;
//   Flanker   aims at the point opposite the Hunter through the tile two ahead of the runner;
//   Wanderer  aims at the runner while more than eight tiles away, else at its home corner.
// At every tile centre a chaser takes the open way (never straight back) that brings it nearest
// its aim. Chasers alternate between scattering to their corners and chasing; a power pellet
// frightens them for a while (they slow down and wander, and can be eaten for 200, 400, 800,
// 1600); an eaten chaser goes back to the house and comes out normal again. A chaser that catches
// the runner costs a life; the last life ends the game, and clearing the dots of the last level
// wins it. Every start (the game, a level, after a lost life) holds still for a READY pause of two
// seconds and then until the runner is given a way to go. Positions are in tiles: x the column,
// y the row from the top.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/core/Math.h"

namespace minigames::pzcman {

enum class Dir : std::int8_t { None = -1, Up = 0, Left = 1, Down = 2, Right = 3 };
eng::Vector2 Step(Dir d); // one tile: up is y - 1
Dir Reverse(Dir d);

enum class ChaserKind : std::int8_t { Hunter, Ambusher, Flanker, Wanderer };
enum class ChaserState : std::int8_t { InHouse, Active, Frightened };

struct Tile {
    int x = 0, y = 0;
    bool operator==(const Tile&) const = default;
};

class Maze {
public:
    // '#' wall, '-' the chasers' door, '.' dot, 'o' power pellet, 'P' runner start, 'H' the
    // chasers' house, ' ' floor. A row open at both ends is a tunnel.
    explicit Maze(const std::vector<std::string>& rows);
    static const std::vector<std::string>& Standard();

    int width() const { return m_width; }
    int height() const { return static_cast<int>(m_rows.size()); }
    char at(Tile t) const; // walls outside the maze, except along a tunnel row
    bool Open(Tile t) const { return at(t) != '#' && at(t) != '-'; }
    Tile Wrap(Tile t) const;
    Tile runnerStart() const { return m_runnerStart; }
    Tile door() const { return m_door; } // the tile above the door, where chasers come out
    Tile house() const { return m_house; }
    const std::vector<std::string>& rows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
    int m_width = 0;
    Tile m_runnerStart, m_door, m_house;
};

// Where a chaser of a kind aims (tile units; may lie outside the maze).
eng::Vector2 ChaserAim(ChaserKind kind, eng::Vector2 runner, Dir runnerDir, eng::Vector2 hunter,
                       eng::Vector2 self, eng::Vector2 corner);
// The way a chaser at a tile centre takes towards `aim`: the open neighbour nearest it, never
// back the way it came unless nothing else is open; ties go up, left, down, right.
Dir ChooseWay(const Maze& maze, Tile at, Dir heading, eng::Vector2 aim);

struct Mover {
    eng::Vector2 pos{0.f};
    Dir dir = Dir::None;
};

struct Chaser {
    ChaserKind kind = ChaserKind::Hunter;
    ChaserState state = ChaserState::InHouse;
    Mover mover;
    float houseLeft = 0.f; // seconds until it leaves the house
    eng::Vector2 corner{0.f};
    bool eaten = false; // eaten during this fright: it comes out of the house normal
};

class ChaseGame {
public:
    static constexpr int kLevels = 3;
    static constexpr int kStartLives = 3;
    static constexpr float kReadySeconds = 2.f;

    explicit ChaseGame(Maze maze = Maze(Maze::Standard()), std::uint32_t seed = 1);

    void SetDesired(Dir d) { m_desired = d; }
    void Step(float dt);

    const Maze& maze() const { return m_maze; }
    const Mover& runner() const { return m_runner; }
    const std::array<Chaser, 4>& chasers() const { return m_chasers; }
    // Setting up a position by hand (puzzles for the rules, tests).
    Mover& runnerMover() { return m_runner; }
    Chaser& chaser(int i) { return m_chasers[static_cast<size_t>(std::clamp(i, 0, 3))]; }
    void SkipReady() { m_readyLeft = 0.f, m_holding = false; }
    // The READY pause: nothing moves.
    bool ready() const { return m_readyLeft > 0.f || m_holding; }
    bool DotAt(Tile t) const;
    int dotsLeft() const { return m_dotsLeft; }
    int score() const { return m_score; }
    int lives() const { return m_lives; }
    int level() const { return m_level; } // 1-based
    bool over() const { return m_lives <= 0; }
    bool won() const { return m_won; }
    bool scattering() const;
    float frightLeft() const { return m_frightLeft; }
    int livesLost() const { return m_livesLost; }

    float RunnerSpeed() const { return 7.f + 0.5f * (m_level - 1); } // tiles per second
    float ChaserSpeed(ChaserState s) const {
        return s == ChaserState::Frightened ? 4.f : 6.5f + 0.5f * (m_level - 1);
    }
    float FrightSeconds() const { return 7.f - 2.f * (m_level - 1); }

private:
    void ResetPositions();
    void ResetDots();
    void MoveRunner(float dt);
    void MoveChaser(Chaser& c, float dt);
    void Eat();
    void Collide();
    std::uint32_t NextRandom();

    Maze m_maze;
    std::vector<std::uint8_t> m_dots; // 0 none, 1 dot, 2 pellet, by y * width + x
    int m_dotsLeft = 0;
    Mover m_runner;
    Dir m_desired = Dir::None;
    std::array<Chaser, 4> m_chasers;
    int m_score = 0;
    int m_lives = kStartLives;
    int m_livesLost = 0;
    int m_level = 1;
    bool m_won = false;
    float m_modeTime = 0.f;   // seconds into the scatter/chase schedule
    float m_frightLeft = 0.f; // seconds of fright left
    float m_readyLeft = 0.f;  // seconds of the READY pause left
    bool m_holding = false;   // after it, until a way is given
    int m_eatenInFright = 0;
    std::uint32_t m_random;
};

} // namespace minigames::pzcman
