#include "kits/FlickShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kits/FlickBoard.h"

namespace kits {
namespace {

using eng::Vector2;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kSafeSpeed = 0.8f; // share of the modelled ball speed the planner counts on

float Len(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
Vector2 Unit(Vector2 v) {
    const float l = Len(v);
    return l > 1e-6f ? v / l : Vector2(0.f);
}
float Dot2(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// First distance along the ray from `o` (unit `d`) at which a circle of `r` meets one of `pieces`.
float FirstContact(Vector2 o, Vector2 d, float r, const std::vector<FlickPiece>& pieces, int skip) {
    float best = kInf;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        const float reach = r + pieces[i].radius;
        const Vector2 m = o - pieces[i].pos;
        const float b = Dot2(m, d);
        const float c = Dot2(m, m) - reach * reach;
        if (c <= 0.f) continue; // touching already: it moves away or is pushed aside
        const float disc = b * b - c;
        if (disc < 0.f) continue;
        const float t = -b - std::sqrt(disc);
        if (t >= 0.f) best = std::min(best, t);
    }
    return best;
}

// Distance along the ray from `o` until a circle of `r` reaches the board's edge (walls, or the
// back of a goal through the mouth). Sets `goalSide` to +1 or -1 when it leaves through a mouth.
float EdgeDistance(Vector2 o, Vector2 d, float r, int& goalSide) {
    goalSide = 0;
    float t = kInf;
    const float yLimit = board::kHalfWidth - r;
    if (d.y > 1e-6f) t = std::min(t, (board::kCentreY + yLimit - o.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (board::kCentreY - yLimit - o.y) / d.y);
    if (std::fabs(d.x) > 1e-6f) {
        const float side = d.x > 0.f ? 1.f : -1.f;
        const float tLine = (side * (board::kGoalLineX + r) - o.x) / d.x; // wholly past the goal line
        if (tLine < t) {
            const float y = o.y + d.y * tLine;
            if (y - r >= board::MouthBottom() && y + r <= board::MouthTop()) {
                goalSide = static_cast<int>(side);
                return std::max(0.f, tLine);
            }
            t = std::min(t, (side * (board::kGoalLineX - r) - o.x) / d.x);
        }
    }
    return std::max(0.f, t);
}

} // namespace

float StruckBallSpeed(float unitSpeed, Vector2 unitDir, Vector2 lineOfCentres) {
    const float along = unitSpeed * std::max(0.f, Dot2(unitDir, lineOfCentres));
    return (1.f + board::kPieceOnPiece) * board::kUnitMass / (board::kUnitMass + board::kBallMass) * along;
}

Vector2 StruckBallDirection(Vector2 unitDir, Vector2 lineOfCentres) {
    // The board turns a glancing ball less than the line of centres says (the unit sinks into the
    // ball within a step): measured, 14 degrees stay 13.5, 29 become 25 and 46 become 31.
    const float phi =
        std::atan2(unitDir.x * lineOfCentres.y - unitDir.y * lineOfCentres.x, Dot2(unitDir, lineOfCentres));
    const float k = phi / 0.803f;
    const float turned = phi * (1.f - 0.32f * k * k);
    const float c = std::cos(turned), s = std::sin(turned);
    return {unitDir.x * c - unitDir.y * s, unitDir.x * s + unitDir.y * c};
}

bool PathClear(Vector2 a, Vector2 b, float radius, const std::vector<FlickPiece>& pieces, int skip) {
    const Vector2 d = Unit(b - a);
    return FirstContact(a, d, radius, pieces, skip) >= Len(b - a);
}

BallOutcome PredictBall(const FlickBoardView& view, Vector2 dir, float ballSpeed) {
    BallOutcome out;
    std::vector<FlickPiece> all = view.others;
    all.insert(all.end(), view.shooters.begin(), view.shooters.end());
    Vector2 at = view.ball;
    float speed = ballSpeed;
    // Up to three legs: the ball comes off the walls, losing speed at each bounce.
    for (int leg = 0; leg < 3; ++leg) {
        const float travel = speed * speed / (2.f * board::kBallFelt);
        const float blocked = FirstContact(at, dir, board::kBallRadius, all, -1);
        int goalSide = 0;
        const float edge = EdgeDistance(at, dir, board::kBallRadius, goalSide);
        const float stop = std::min({travel, blocked, edge});
        if (goalSide != 0 && edge <= stop) {
            out.goal = goalSide == view.attack;
            out.ownGoal = goalSide == -view.attack;
            out.end = at + dir * edge;
            return out;
        }
        at = at + dir * stop;
        if (stop >= travel || blocked <= stop) break; // at rest, or into a piece (no telling after)
        // Off a wall: the side walls turn y round, the end walls x.
        const float yLimit = board::kHalfWidth - board::kBallRadius - 0.01f;
        if (std::fabs(at.y - board::kCentreY) >= yLimit)
            dir.y = -dir.y;
        else
            dir.x = -dir.x;
        const float left = std::sqrt(std::max(0.f, speed * speed - 2.f * board::kBallFelt * stop));
        speed = left * board::kBallOnWall;
        at += dir * 0.02f;
    }
    out.end = at;
    return out;
}

FlickShot PlanShot(const FlickBoardView& view, const FlickPlannerSettings& settings) {
    FlickShot best;
    const float reach = board::kUnitRadius + board::kBallRadius;
    std::vector<Vector2> aims;
    const int n = std::max(1, settings.targetsPerUnit);
    const float lo = board::MouthBottom() + board::kBallRadius + 0.2f;
    const float hi = board::MouthTop() - board::kBallRadius - 0.2f;
    for (int k = 0; k < n; ++k) {
        const float y =
            n == 1 ? board::kCentreY : lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(n - 1);
        aims.push_back(Unit(Vector2(view.attack * (board::kGoalLineX + 1.f), y) - view.ball));
    }
    // Every other way round the ball too: a ball behind the side's units is still moved on, or
    // at least away from its own goal.
    for (int k = 0; k < settings.fanDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(settings.fanDirections);
        aims.push_back(Vector2(std::cos(a), std::sin(a)));
    }

    for (size_t i = 0; i < view.shooters.size(); ++i) {
        const Vector2 u = view.shooters[i].pos;
        for (const Vector2 aim : aims) {
            const Vector2 contact = view.ball - aim * reach;
            const Vector2 path = contact - u;
            const float dist = Len(path);
            if (dist < 0.05f) continue;
            const Vector2 dir = path / dist;
            const float cut = Dot2(dir, aim);
            if (cut < 0.35f) continue; // a thin edge of the ball goes nowhere useful
            if (!PathClear(u, contact, board::kUnitRadius, view.others) ||
                !PathClear(u, contact, board::kUnitRadius, view.shooters, static_cast<int>(i)))
                continue;
            for (float p : settings.powers) {
                const float impulse = p * settings.fullImpulse;
                const float v0 = impulse / board::kUnitMass;
                const float v2 = v0 * v0 - 2.f * board::kUnitFelt * dist;
                if (v2 <= 0.f) continue;
                // Predicted on the safe side: glancing strikes give the ball less than the model says.
                const BallOutcome o = PredictBall(view, StruckBallDirection(dir, aim),
                                                  kSafeSpeed * StruckBallSpeed(std::sqrt(v2), dir, aim));
                float score;
                if (o.ownGoal)
                    score = -10000.f;
                else if (o.goal) {
                    // Straight, short, hard shots at the middle of the mouth are surest.
                    const float offCentre = std::fabs(o.end.y - board::kCentreY) / board::kGoalHalfMouth;
                    score = 1000.f + 50.f * cut - 5.f * dist - 60.f * offCentre + 40.f * p;
                } else {
                    const float progress = o.end.x * static_cast<float>(view.attack);
                    score = progress * 10.f;
                    if (progress < -board::kHalfLength + 6.f)
                        score -= 300.f; // left loose before its own goal
                }
                if (score > best.score) best = {static_cast<int>(i), dir, impulse, score, o.goal};
            }
        }
    }
    if (best.unit < 0 && !view.shooters.empty()) {
        // Nothing clean: the unit nearest the ball knocks it straight on.
        size_t nearest = 0;
        for (size_t i = 1; i < view.shooters.size(); ++i)
            if (Len(view.shooters[i].pos - view.ball) < Len(view.shooters[nearest].pos - view.ball))
                nearest = i;
        best.unit = static_cast<int>(nearest);
        best.dir = Unit(view.ball - view.shooters[nearest].pos);
        best.impulse = settings.fullImpulse;
        best.score = -1e8f;
    }
    return best;
}

} // namespace kits
