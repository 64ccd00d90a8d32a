#pragma once
// Eight-ball, free of any scene: the table's geometry, the rules that decide a shot, and the
// geometry the computer picks its shots by.
//
// Balls: 0 the cue ball, 1..7 solids, 8 the black, 9..15 stripes. The first shot is the break:
// any ball may be hit first, whatever it pots leaves the table open, a black potted on it is
// spotted again, and a pot lets the breaker go on. After the break the table stays open until a
// player legally pockets a ball; that ball's group becomes the player's. A shot is a foul when the
// cue ball is pocketed, when it touches no ball, or when the first ball it touches is not one of
// the shooter's (the black counts as the shooter's only once the group is cleared; on an open
// table anything but the black may be hit first). After a foul the opponent has the cue ball in
// hand (places it anywhere on the cloth). A shooter who legally pockets one of his own balls (any
// ball but the black on an open table) shoots again; otherwise the turn passes. Pocketing the
// black after the break wins for a shooter whose group was cleared and who committed no foul on
// that shot, and loses otherwise.
#include <array>
#include <optional>
#include <vector>

#include "engine_interface/core/Math.h"

namespace minigames::billard {

// Table geometry, metres, in the table's plane: x along the length, y across (the scene maps y
// to its z axis). The origin is the middle of the cloth.
inline constexpr float kBallRadius = 0.028575f;
inline constexpr float kHalfLength = 1.27f;
inline constexpr float kHalfWidth = 0.635f;
inline constexpr float kPocketRadius = 0.06f; // a ball whose centre comes this near a pocket drops
inline constexpr int kBalls = 16;
inline constexpr int kCue = 0, kBlack = 8;

const std::array<eng::Vector2, 6>& Pockets();
eng::Vector2 CueSpot();
// Where the black goes back after the break: the foot spot (the rack's apex).
eng::Vector2 FootSpot();
// The fifteen object balls racked in a triangle with the black in the middle (1 at the apex).
std::array<eng::Vector2, kBalls> Rack();

enum class Group { None, Solids, Stripes };
Group GroupOf(int ball);

struct ShotFacts {
    int firstContact = -1;     // the first ball the cue ball touched, or -1
    std::vector<int> pocketed; // in the order they dropped (the cue ball included)
};

struct ShotVerdict {
    bool foul = false;
    bool again = false; // the shooter goes on
    bool gameOver = false;
    bool ballInHand = false;  // after a foul: the next shooter places the cue ball
    bool respotBlack = false; // the black went down on the break: it goes back on its spot
    int winner = -1;          // 0 or 1 when over
    const char* why = "";     // for the status line
};

class EightBallRules {
public:
    int shooter() const { return m_shooter; }
    Group groupOf(int player) const { return m_groups[player]; }
    bool onTable(int ball) const { return !m_pocketed[ball]; }
    bool over() const { return m_over; }
    bool broken() const { return m_broken; }
    int winner() const { return m_winner; }
    // Whether the player's group is cleared (the black is then his ball).
    bool Cleared(int player) const;
    // The balls the player may legally hit first now.
    bool MayHitFirst(int player, int ball) const;
    int Remaining(int player) const; // of the player's group; 7 each while open

    ShotVerdict Decide(const ShotFacts& shot);

private:
    std::array<Group, 2> m_groups{Group::None, Group::None};
    std::array<bool, kBalls> m_pocketed{};
    int m_shooter = 0;
    bool m_broken = false;
    bool m_over = false;
    int m_winner = -1;
};

// A shot the geometry offers: hit `target` into `pocket` by sending the cue ball along
// `direction` (unit) at `speed` (m/s). Smaller `difficulty` is easier.
struct ShotPlan {
    int target = -1;
    int pocket = -1;
    eng::Vector2 direction{1.f, 0.f};
    float speed = 1.f;
    float difficulty = 0.f;
};

// Every pot on for `player`, easiest first: straight lines from the cue ball to the ghost-ball
// spot and from the target to the pocket clear of other balls, cut under 70 degrees.
std::vector<ShotPlan> Pots(const EightBallRules& rules, int player,
                           const std::array<eng::Vector2, kBalls>& positions);
// A safety when no pot is on: a soft hit on a ball he may hit first along a clear path (the
// nearest such ball); without a clear path, a plain hit on the nearest one.
std::optional<ShotPlan> SafeHit(const EightBallRules& rules, int player,
                                const std::array<eng::Vector2, kBalls>& positions);
// The easiest pot, else the safety.
std::optional<ShotPlan> PlanShot(const EightBallRules& rules, int player,
                                 const std::array<eng::Vector2, kBalls>& positions);

// Whether the cue ball may be put down at `spot` (on the cloth, clear of every ball on the table).
bool CueBallFits(const EightBallRules& rules, const std::array<eng::Vector2, kBalls>& positions,
                 eng::Vector2 spot);
// The point of the cloth nearest `spot` a ball may stand on.
eng::Vector2 OnCloth(eng::Vector2 spot);
// Ball in hand: where to put the cue ball for the easiest pot (the spot it is on when none helps).
eng::Vector2 PlaceCueBall(const EightBallRules& rules, int player,
                          const std::array<eng::Vector2, kBalls>& positions);

} // namespace minigames::billard
