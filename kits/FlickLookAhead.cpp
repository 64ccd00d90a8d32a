#include "kits/FlickLookAhead.h"

#include <algorithm>
#include <cmath>

#include "kits/FlickBoard.h"
#include "kits/FlickBoardSim.h"

namespace kits {
namespace {

using eng::Vector2;

constexpr int kShotSteps = 250;       // 5 s of board time: a shot has settled long before
constexpr int kReplySteps = 200;      // a reply is judged over the time its turn waits to settle
constexpr float kShortStrike = 0.94f; // share of the power a goal must still score with to be sure
constexpr float kReach = board::kUnitRadius + board::kBallRadius;

Vector2 Turned(Vector2 d, float degrees) {
    const float a = degrees * 0.017453293f;
    const float c = std::cos(a), s = std::sin(a);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// The board as the view sees it: the ball first, then the side's units, then the others.
FlickBoardSim BoardOf(const FlickBoardView& view) {
    FlickBoardSim sim;
    sim.discs.reserve(1 + view.shooters.size() + view.others.size());
    sim.discs.push_back({view.ball, Vector2(0.f), board::kBallRadius, board::kBallMass, board::kBallFelt});
    for (const auto* side : {&view.shooters, &view.others})
        for (const FlickPiece& p : *side)
            sim.discs.push_back({p.pos, Vector2(0.f), p.radius, board::kUnitMass, board::kUnitFelt});
    sim.ball = 0;
    return sim;
}

// How far a unit launched with `impulse` slides on the felt.
float Reach(float impulse) {
    const float v = impulse / board::kUnitMass;
    return v * v / (2.f * board::kUnitFelt);
}

// Plays a launch of disc `disc` on a copy of `board`; leaves the board where it settles.
SimOutcome Play(FlickBoardSim& board, size_t disc, Vector2 impulse, int steps) {
    board.discs[disc].vel = impulse / board.discs[disc].mass;
    return board.Run(steps);
}

// A strike at `ball` that sends it along `aim`, from a unit at `from`: the launch direction, or
// a zero vector when the unit cannot make it (the ball's far side, or a wall behind the ball).
Vector2 StrikeDirection(Vector2 from, Vector2 ball, Vector2 aim) {
    const Vector2 contact = board::StrikeContact(ball, aim);
    const Vector2 path = contact - from;
    if (eng::Magnitude(path) < 0.05f) return Vector2(0.f);
    const Vector2 dir = path / eng::Magnitude(path);
    if (eng::Dot(dir, eng::Normalized(ball - contact + aim * 1e-3f)) < 0.35f) return Vector2(0.f);
    return dir;
}

// How many of the other side's direct replies score on `board` (units from `firstRival` on
// attack the goal at `rivalAttack`): each of them strikes through the ball at the middle and
// both halves of the goal, and straight through its centre, at full power.
int RepliesThatScore(const FlickBoardSim& board, size_t firstRival, int rivalAttack, float impulse,
                     int perRival) {
    const Vector2 ball = board.discs[0].pos;
    const float reachable = Reach(impulse);
    const float gx = static_cast<float>(rivalAttack) * (board::kGoalLineX + 1.f);
    const Vector2 targets[3] = {{gx, board::kCentreY},
                                {gx, board::kCentreY + 0.6f * board::kGoalHalfMouth},
                                {gx, board::kCentreY - 0.6f * board::kGoalHalfMouth}};
    int scored = 0;
    for (size_t r = firstRival; r < board.discs.size(); ++r) {
        const Vector2 u = board.discs[r].pos;
        if (eng::Magnitude(ball - u) - kReach > reachable) continue;
        for (int k = 0; k < perRival && k < 4; ++k) {
            const Vector2 dir = k < 3 ? StrikeDirection(u, ball, eng::Normalized(targets[k] - ball))
                                      : eng::Normalized(ball - u);
            if (eng::Magnitude(dir) < 0.5f) continue;
            FlickBoardSim reply = board;
            for (SimDisc& d : reply.discs)
                d.vel = Vector2(0.f);
            if (Play(reply, r, dir * impulse, kReplySteps).goal == rivalAttack) ++scored;
        }
    }
    return scored;
}

struct Candidate {
    int unit = -1;
    Vector2 dir{0.f};
    float impulse = 0.f;
    float score = -1e9f;
    int goal = 0;
    float guessedThreat = 0.f; // the part of the score the geometric guess at the replies took
    bool repliesPlayed = false;
    FlickBoardSim after;
};

} // namespace

FlickShot PlanShotAhead(const FlickBoardView& view, const FlickLookAheadSettings& settings) {
    FlickShot best;
    if (view.shooters.empty()) return best;
    const FlickPlannerSettings& shots = settings.shots;
    const FlickBoardSim start = BoardOf(view);
    const size_t firstRival = 1 + view.shooters.size();
    const int attack = view.attack;

    // The aims: across the attacked mouth, a fan all round, and (per unit) through the centre.
    std::vector<Vector2> aims;
    const int n = std::max(1, shots.targetsPerUnit);
    const float lo = board::MouthBottom() + board::kBallRadius + 0.2f;
    const float hi = board::MouthTop() - board::kBallRadius - 0.2f;
    for (int k = 0; k < n; ++k) {
        const float y =
            n == 1 ? board::kCentreY : lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(n - 1);
        aims.push_back(
            eng::Normalized(Vector2(static_cast<float>(attack) * (board::kGoalLineX + 1.f), y) - view.ball));
    }
    for (int k = 0; k < shots.fanDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(shots.fanDirections);
        aims.push_back(Vector2(std::cos(a), std::sin(a)));
    }

    std::vector<Candidate> tried;
    auto consider = [&](int unit, Vector2 dir, float impulse) {
        Candidate c;
        c.unit = unit;
        c.dir = dir;
        c.impulse = impulse;
        c.after = start;
        c.goal = Play(c.after, 1 + static_cast<size_t>(unit), dir * impulse, kShotSteps).goal;
        tried.push_back(std::move(c));
    };
    const float reachable = Reach(shots.fullImpulse);
    for (size_t i = 0; i < view.shooters.size(); ++i) {
        const Vector2 u = view.shooters[i].pos;
        if (eng::Magnitude(view.ball - u) - kReach > reachable) continue;
        std::vector<Vector2> dirs;
        for (const Vector2 aim : aims)
            dirs.push_back(StrikeDirection(u, view.ball, aim));
        if (shots.directShots) dirs.push_back(eng::Normalized(view.ball - u));
        for (const Vector2 dir : dirs) {
            if (eng::Magnitude(dir) < 0.5f) continue;
            for (const float p : shots.powers)
                consider(static_cast<int>(i), dir, p * shots.fullImpulse);
        }
    }
    if (shots.lookAhead) {
        // Or no strike at all: a unit slides into the way between the ball and the side's own
        // goal, for when the ball cannot be played away safely.
        const Vector2 ownGoal(-static_cast<float>(attack) * (board::kGoalLineX - 1.2f), board::kCentreY);
        for (size_t i = 0; i < view.shooters.size(); ++i) {
            const Vector2 u = view.shooters[i].pos;
            for (const float along : {0.3f, 0.55f, 0.8f}) {
                const Vector2 spot = view.ball + (ownGoal - view.ball) * along;
                const float dist = eng::Magnitude(spot - u);
                if (dist < 0.3f || eng::Magnitude(spot - view.ball) < kReach + 0.3f) continue;
                const float impulse = board::kUnitMass * std::sqrt(2.f * board::kUnitFelt * dist);
                if (impulse > shots.fullImpulse) continue;
                consider(static_cast<int>(i), (spot - u) / dist, impulse);
            }
        }
    }
    if (tried.empty()) {
        // Nothing in reach: the unit nearest the ball knocks it on.
        const size_t nearest = NearestPiece(view.shooters, view.ball);
        best = {static_cast<int>(nearest), eng::Normalized(view.ball - view.shooters[nearest].pos),
                shots.fullImpulse, -1e8f, false};
        return best;
    }

    // First judgement: goals, own goals, and where the ball and the pieces end up, with the
    // other side's replies guessed by geometry.
    std::vector<FlickPiece> rivalsAfter, oursAfter;
    for (Candidate& c : tried) {
        if (c.goal == -attack) {
            c.score = -10000.f;
            continue;
        }
        if (c.goal == attack) {
            c.score = 400.f + 20.f * c.impulse / shots.fullImpulse;
            continue;
        }
        const Vector2 ball = c.after.discs[0].pos;
        const float progress = ball.x * static_cast<float>(attack);
        c.score = progress * 10.f;
        if (progress < -board::kHalfLength + 6.f) c.score -= 300.f; // loose before its own goal
        // Left by the other goal's mouth, where the next strike has little room to miss.
        if (progress > board::kGoalLineX - 3.f &&
            std::fabs(ball.y - board::kCentreY) < board::kGoalHalfMouth + 1.5f)
            c.score += 150.f;
        rivalsAfter.clear();
        oursAfter.clear();
        for (size_t d = 1; d < c.after.discs.size(); ++d)
            (d < firstRival ? oursAfter : rivalsAfter)
                .push_back({c.after.discs[d].pos, c.after.discs[d].radius});
        c.guessedThreat = 1500.f * ReplyThreat(ball, attack, rivalsAfter, oursAfter, settings.rivalImpulse);
        c.score -= c.guessedThreat;
    }

    std::vector<size_t> order(tried.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return tried[a].score > tried[b].score; });

    // Goals: kept as goals only as far as they go in with the launch turned by the aim error.
    int goalsChecked = 0;
    for (const size_t i : order) {
        Candidate& c = tried[i];
        if (c.goal != attack) continue;
        if (goalsChecked++ >= 4) {
            c.score -= 100.f; // unchecked: behind every checked goal
            continue;
        }
        // Turned either way by the aim error, and a little short of the power (a long strike
        // gives the ball a few per cent less on the board than here).
        int sure = 1;
        const struct {
            float turn, power;
        } variants[3] = {{-settings.aimError, 1.f}, {settings.aimError, 1.f}, {0.f, kShortStrike}};
        for (const auto& v : variants) {
            FlickBoardSim again = start;
            sure += Play(again, 1 + static_cast<size_t>(c.unit),
                         Turned(c.dir, v.turn) * (c.impulse * v.power), kShotSteps)
                        .goal == attack;
        }
        c.score += 250.f * static_cast<float>(sure);
    }
    // The best boards without a goal, best first: the other side's replies played out, until the
    // best board is one whose replies have been played (or the budget is spent).
    auto bestOf = [&]() {
        Candidate* top = nullptr;
        for (Candidate& c : tried)
            if (!top || c.score > top->score) top = &c;
        return top;
    };
    Candidate* pick = bestOf();
    for (int checked = 0; checked < settings.repliesChecked && pick->goal == 0 && !pick->repliesPlayed;
         ++checked) {
        Candidate& c = *pick;
        c.repliesPlayed = true;
        // Back out the guess, put in what the replies do.
        c.score += c.guessedThreat;
        const int scoring =
            RepliesThatScore(c.after, firstRival, -attack, settings.rivalImpulse, settings.repliesPerRival);
        if (scoring > 0) c.score -= 1100.f + 150.f * static_cast<float>(std::min(scoring, 3));
        pick = bestOf();
    }
    best = {pick->unit, pick->dir, pick->impulse, pick->score, pick->goal == attack};
    return best;
}

} // namespace kits
