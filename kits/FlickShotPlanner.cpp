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

// First distance along the ray from `o` (unit `d`) at which a circle of `r` meets one of `pieces`.
float FirstContact(Vector2 o, Vector2 d, float r, const std::vector<FlickPiece>& pieces, int skip,
                   int* hit = nullptr) {
    float best = kInf;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        const float reach = r + pieces[i].radius;
        const Vector2 m = o - pieces[i].pos;
        const float b = eng::Dot(m, d);
        const float c = eng::Dot(m, m) - reach * reach;
        if (c <= 0.f) continue; // touching already: it moves away or is pushed aside
        const float disc = b * b - c;
        if (disc < 0.f) continue;
        const float t = -b - std::sqrt(disc);
        if (t >= 0.f && t < best) {
            best = t;
            if (hit) *hit = static_cast<int>(i);
        }
    }
    return best;
}

// Distance along the ray from `o` until a circle of `r` reaches the board's edge (walls, or the
// back of a goal through the mouth). Sets `goalSide` to +1 or -1 when it leaves through a mouth.
// At the `fearedSide` end a ball that only partly meets the mouth counts as in too: a post turns
// such a ball into the net as often as out, and the side would rather not find out.
float EdgeDistance(Vector2 o, Vector2 d, float r, int fearedSide, int& goalSide) {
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
            const float slack = static_cast<int>(side) == fearedSide ? 2.f * r : 0.f;
            if (y - r + slack >= board::MouthBottom() && y + r - slack <= board::MouthTop()) {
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
    const float along = unitSpeed * std::max(0.f, eng::Dot(unitDir, lineOfCentres));
    return (1.f + board::kPieceOnPiece) * board::kUnitMass / (board::kUnitMass + board::kBallMass) * along;
}

Vector2 StruckBallDirection(Vector2 unitDir, Vector2 lineOfCentres) {
    // The board turns a glancing ball less than the line of centres says (the unit sinks into the
    // ball within a step): measured, 14 degrees stay 13.5, 29 become 25 and 46 become 31.
    const float phi = std::atan2(unitDir.x * lineOfCentres.y - unitDir.y * lineOfCentres.x,
                                 eng::Dot(unitDir, lineOfCentres));
    const float k = phi / 0.803f;
    const float turned = phi * (1.f - 0.32f * k * k);
    const float c = std::cos(turned), s = std::sin(turned);
    return {unitDir.x * c - unitDir.y * s, unitDir.x * s + unitDir.y * c};
}

bool PathClear(Vector2 a, Vector2 b, float radius, const std::vector<FlickPiece>& pieces, int skip) {
    const Vector2 d = eng::Normalized(b - a);
    return FirstContact(a, d, radius, pieces, skip) >= eng::Magnitude(b - a);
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
        int hit = -1;
        const float blocked = FirstContact(at, dir, board::kBallRadius, all, -1, &hit);
        int goalSide = 0;
        const float edge = EdgeDistance(at, dir, board::kBallRadius, -view.attack, goalSide);
        const float stop = std::min({travel, blocked, edge});
        if (goalSide != 0 && edge <= stop) {
            out.goal = goalSide == view.attack;
            out.ownGoal = goalSide == -view.attack;
            out.end = at + dir * edge;
            return out;
        }
        at = at + dir * stop;
        if (stop >= travel) break; // at rest
        const float left = std::sqrt(std::max(0.f, speed * speed - 2.f * board::kBallFelt * stop));
        if (blocked <= stop && hit >= 0) {
            // Off a piece: the light ball gives up what it had along the line of centres and
            // runs on along the piece's side (a glance can still carry it into a goal).
            const Vector2 n = eng::Normalized(at - all[static_cast<size_t>(hit)].pos);
            const Vector2 v = dir * left;
            const Vector2 along = v - n * eng::Dot(v, n);
            speed = eng::Magnitude(along);
            if (speed < 0.3f) break;
            dir = along / speed;
            at += n * 0.02f;
            continue;
        }
        // Off a wall: the side walls turn y round, the end walls x.
        const float yLimit = board::kHalfWidth - board::kBallRadius - 0.01f;
        if (std::fabs(at.y - board::kCentreY) >= yLimit)
            dir.y = -dir.y;
        else
            dir.x = -dir.x;
        speed = left * board::kBallOnWall;
        at += dir * 0.02f;
    }
    out.end = at;
    return out;
}

float ReplyThreat(Vector2 ball, int attack, const std::vector<FlickPiece>& rivals,
                  const std::vector<FlickPiece>& blockers, float fullImpulse) {
    const float reach = board::kUnitRadius + board::kBallRadius;
    FlickBoardView reply;
    reply.attack = -attack;
    reply.ball = ball;
    reply.others = blockers;
    reply.shooters = rivals;
    const Vector2 target(static_cast<float>(reply.attack) * (board::kGoalLineX + 1.f), board::kCentreY);
    const float v0 = fullImpulse / board::kUnitMass;
    float threat = 0.f;
    for (size_t i = 0; i < rivals.size(); ++i) {
        const Vector2 u = rivals[i].pos;
        // An aimed strike at the goal, and a plain one through the ball's centre.
        const Vector2 aims[2] = {eng::Normalized(target - ball), eng::Normalized(ball - u)};
        for (const Vector2 aim : aims) {
            const Vector2 contact = ball - aim * reach;
            const Vector2 path = contact - u;
            const float dist = eng::Magnitude(path);
            if (dist < 0.05f) continue;
            const Vector2 dir = path / dist;
            const float cut = eng::Dot(dir, aim);
            if (cut < 0.35f) continue;
            if (!PathClear(u, contact, board::kUnitRadius, blockers) ||
                !PathClear(u, contact, board::kUnitRadius, rivals, static_cast<int>(i)))
                continue;
            const float v2 = v0 * v0 - 2.f * board::kUnitFelt * dist;
            if (v2 <= 0.f) continue;
            // Counted at the full modelled speed: a reply is feared, not relied on.
            const BallOutcome o =
                PredictBall(reply, StruckBallDirection(dir, aim), StruckBallSpeed(std::sqrt(v2), dir, aim));
            if (o.goal) threat = std::max(threat, 0.4f + 0.6f * cut);
        }
    }
    return threat;
}

size_t NearestPiece(const std::vector<FlickPiece>& pieces, Vector2 to) {
    size_t nearest = 0;
    for (size_t i = 1; i < pieces.size(); ++i)
        if (eng::Distance(pieces[i].pos, to) < eng::Distance(pieces[nearest].pos, to)) nearest = i;
    return nearest;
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
        aims.push_back(eng::Normalized(Vector2(view.attack * (board::kGoalLineX + 1.f), y) - view.ball));
    }
    // Every other way round the ball too: a ball behind the side's units is still moved on, or
    // at least away from its own goal.
    for (int k = 0; k < settings.fanDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(settings.fanDirections);
        aims.push_back(Vector2(std::cos(a), std::sin(a)));
    }

    for (size_t i = 0; i < view.shooters.size(); ++i) {
        const Vector2 u = view.shooters[i].pos;
        // Straight through the ball's centre: the whole of the launch goes into the ball.
        if (settings.directShots) aims.push_back(eng::Normalized(view.ball - u));
        for (const Vector2 aim : aims) {
            const Vector2 contact = view.ball - aim * reach;
            const Vector2 path = contact - u;
            const float dist = eng::Magnitude(path);
            if (dist < 0.05f) continue;
            const Vector2 dir = path / dist;
            const float cut = eng::Dot(dir, aim);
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
                    // Not sure, but in if the strike is as good as the model says.
                    if (PredictBall(view, StruckBallDirection(dir, aim),
                                    StruckBallSpeed(std::sqrt(v2), dir, aim))
                            .goal)
                        score += 400.f;
                    // Left by the other goal's mouth: whatever the other side does next risks
                    // knocking it in, and the next strike here has little room to miss.
                    if (progress > board::kGoalLineX - 3.f &&
                        std::fabs(o.end.y - board::kCentreY) < board::kGoalHalfMouth + 1.5f)
                        score += 400.f;
                }
                if (!o.goal && !o.ownGoal && settings.lookAhead) {
                    // The other side plays next from where the ball rests: a ball left open to
                    // a strike at the side's own goal costs more than any ground gained. The
                    // shooter itself is left about where it struck, slowed by the ball.
                    std::vector<FlickPiece> after = view.shooters;
                    const float vHit = 0.6f * std::sqrt(v2);
                    Vector2 rest = contact + dir * (vHit * vHit / (2.f * board::kUnitFelt));
                    rest.x = std::clamp(rest.x, -board::kHalfLength + board::kUnitRadius,
                                        board::kHalfLength - board::kUnitRadius);
                    rest.y = std::clamp(rest.y, board::kCentreY - board::kHalfWidth + board::kUnitRadius,
                                        board::kCentreY + board::kHalfWidth - board::kUnitRadius);
                    after[i].pos = rest;
                    score -=
                        1500.f * ReplyThreat(o.end, view.attack, view.others, after, settings.fullImpulse);
                }
                if (score > best.score) best = {static_cast<int>(i), dir, impulse, score, o.goal};
            }
        }
        if (settings.directShots) aims.pop_back();
    }
    if (settings.lookAhead) {
        // Or no strike at all: a unit slides into the way between the ball and the side's own
        // goal and leaves the ball where it is, when the ball cannot be played away safely.
        const Vector2 ownGoal(-static_cast<float>(view.attack) * (board::kGoalLineX - 1.2f), board::kCentreY);
        std::vector<FlickPiece> withBall = view.others;
        withBall.push_back({view.ball, board::kBallRadius});
        const float progress = view.ball.x * static_cast<float>(view.attack);
        for (size_t i = 0; i < view.shooters.size(); ++i) {
            const Vector2 u = view.shooters[i].pos;
            for (const float along : {0.3f, 0.55f, 0.8f}) {
                const Vector2 spot = view.ball + (ownGoal - view.ball) * along;
                const Vector2 path = spot - u;
                const float dist = eng::Magnitude(path);
                if (dist < 0.3f || eng::Magnitude(spot - view.ball) < reach + 0.3f) continue;
                if (!PathClear(u, spot, board::kUnitRadius, withBall) ||
                    !PathClear(u, spot, board::kUnitRadius, view.shooters, static_cast<int>(i)))
                    continue;
                const float impulse = board::kUnitMass * std::sqrt(2.f * board::kUnitFelt * dist);
                if (impulse > settings.fullImpulse) continue;
                std::vector<FlickPiece> after = view.shooters;
                after[i].pos = spot;
                float score = progress * 10.f - 20.f;
                if (progress < -board::kHalfLength + 6.f) score -= 300.f;
                score -=
                    1500.f * ReplyThreat(view.ball, view.attack, view.others, after, settings.fullImpulse);
                if (score > best.score) best = {static_cast<int>(i), path / dist, impulse, score, false};
            }
        }
    }
    if (!best.goal && settings.plainStrike && !view.shooters.empty()) {
        // No sure goal: the plain strike, full power through the ball at the middle of the goal
        // by the unit best placed behind it, keeps the ball moving at the other goal, where
        // rebounds and deflections score more than any careful placing. Not from before the
        // side's own goal, nor when the model sees it going in there.
        size_t pick = 0;
        float pickScore = kInf;
        for (size_t i = 0; i < view.shooters.size(); ++i) {
            const Vector2 p = view.shooters[i].pos;
            const float behind = (view.ball.x - p.x) * static_cast<float>(view.attack) > 0.f ? 0.f : 100.f;
            const float sc = behind + eng::Magnitude(p - view.ball);
            if (sc < pickScore) {
                pickScore = sc;
                pick = i;
            }
        }
        const Vector2 u = view.shooters[pick].pos;
        const Vector2 goal(static_cast<float>(view.attack) * board::kGoalLineX, board::kCentreY);
        const Vector2 contact = board::StrikeContact(view.ball, eng::Normalized(goal - view.ball));
        const Vector2 dir = eng::Normalized(contact - u);
        // It must reach the ball from the right side, not through it (other pieces it may
        // well knock aside on the way).
        const Vector2 shortOf = contact - dir * 0.1f; // where it meets the ball it touches it
        const bool clear = eng::Magnitude(view.ball - contact) < 0.1f ||
                           PathClear(u, shortOf, board::kUnitRadius, {{view.ball, board::kBallRadius}});
        const Vector2 line =
            eng::Magnitude(view.ball - contact) > 0.1f ? eng::Normalized(view.ball - contact) : dir;
        const float v0 = settings.fullImpulse / board::kUnitMass;
        const float v2 = std::max(0.f, v0 * v0 - 2.f * board::kUnitFelt * eng::Magnitude(contact - u));
        const BallOutcome o =
            PredictBall(view, StruckBallDirection(dir, line), StruckBallSpeed(std::sqrt(v2), dir, line));
        const bool beforeOwnGoal = view.ball.x * static_cast<float>(view.attack) < -board::kHalfLength + 4.f;
        if (clear && eng::Magnitude(dir) > 0.5f && !o.ownGoal && !beforeOwnGoal)
            best = {static_cast<int>(pick), dir, settings.fullImpulse, 0.f, false};
    }
    if (best.unit < 0 && !view.shooters.empty()) {
        // Nothing clean: the unit nearest the ball knocks it straight on.
        const size_t nearest = NearestPiece(view.shooters, view.ball);
        best.unit = static_cast<int>(nearest);
        best.dir = eng::Normalized(view.ball - view.shooters[nearest].pos);
        best.impulse = settings.fullImpulse;
        best.score = -1e8f;
    }
    return best;
}

} // namespace kits
