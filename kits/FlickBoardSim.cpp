#include "kits/FlickBoardSim.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kits/FlickBoard.h"

namespace kits {
namespace {

using eng::Vector2;

struct Segment {
    Vector2 a, b;
};

// The inner faces of the board's walls: the side walls between the corner chamfers, the chamfers,
// the end walls either side of each mouth, and each goal pocket's sides and back.
std::array<Segment, 16> BoardFaces() {
    constexpr float cy = board::kCentreY, L = board::kHalfLength, W = board::kHalfWidth;
    constexpr float m = board::kGoalHalfMouth, D = board::kGoalDepth, c = 1.6f; // the chamfers' size
    std::array<Segment, 16> f{};
    size_t k = 0;
    for (const float sy : {-1.f, 1.f})
        f[k++] = {{-(L - c), cy + sy * W}, {L - c, cy + sy * W}};
    for (const float sx : {-1.f, 1.f}) {
        for (const float sy : {-1.f, 1.f}) {
            f[k++] = {{sx * (L - c), cy + sy * W}, {sx * L, cy + sy * (W - c)}};
            f[k++] = {{sx * L, cy + sy * (W - c)}, {sx * L, cy + sy * m}};
            f[k++] = {{sx * L, cy + sy * m}, {sx * (L + D), cy + sy * m}};
        }
        f[k++] = {{sx * (L + D), cy - m}, {sx * (L + D), cy + m}};
    }
    return f;
}

const std::array<Segment, 16>& Faces() {
    static const std::array<Segment, 16> faces = BoardFaces();
    return faces;
}

Vector2 ClosestOnSegment(const Segment& s, Vector2 p) {
    const Vector2 ab = s.b - s.a;
    const float t = std::clamp(eng::Dot(p - s.a, ab) / eng::Dot(ab, ab), 0.f, 1.f);
    return s.a + ab * t;
}

} // namespace

bool InGoal(Vector2 p, float radius, int side) {
    const float back = board::kGoalLineX + board::kGoalDepth;
    const float x = p.x * static_cast<float>(side);
    return x - radius >= board::kGoalLineX && x + radius <= back &&
           std::fabs(p.y - board::kCentreY) + radius <= board::kGoalHalfMouth;
}

void FlickBoardSim::Walls(SimDisc& d) const {
    // Only pieces near an edge can touch a wall.
    constexpr float L = board::kHalfLength, W = board::kHalfWidth;
    const float reach = d.radius + std::sqrt(eng::Dot(d.vel, d.vel)) * kStep;
    if (std::fabs(d.pos.x) < L - 1.6f - reach && std::fabs(d.pos.y - board::kCentreY) < W - reach) return;
    for (const Segment& s : Faces()) {
        const Vector2 q = ClosestOnSegment(s, d.pos);
        const Vector2 off = d.pos - q;
        const float dist2 = eng::Dot(off, off);
        const float span = d.radius + std::sqrt(eng::Dot(d.vel, d.vel)) * kStep;
        if (dist2 >= span * span || dist2 < 1e-12f) continue;
        const float dist = std::sqrt(dist2);
        const Vector2 n = off / dist;
        const float vn = eng::Dot(d.vel, n);
        const float gap = dist - d.radius;
        if (gap > 0.f) {
            if (vn < -gap / kStep) d.vel += n * (-gap / kStep - vn);
            continue;
        }
        if (vn < 0.f) d.vel -= n * ((1.f + wallRestitution) * vn);
        d.pos += n * (-gap * overlapRecovery);
    }
}

int FlickBoardSim::Step() {
    // The rim and the felt first, as the board's pieces lose their speed before each physics step.
    if (ball >= 0 && static_cast<size_t>(ball) < discs.size()) {
        SimDisc& b = discs[static_cast<size_t>(ball)];
        b.vel += board::RimPush(b.pos, b.vel) * kStep;
    }
    for (SimDisc& d : discs) {
        const float speed = std::sqrt(eng::Dot(d.vel, d.vel));
        if (speed <= 0.f) continue;
        const float loss = d.felt * kStep;
        d.vel = speed <= loss ? Vector2(0.f) : d.vel * ((speed - loss) / speed);
    }
    // Contacts where the pieces stand now, and those that would close within this step: like the
    // board, a contact takes out just the approach that would carry the pieces into each other
    // (the speculative contact of the board's physics; it is why a glancing strike turns the ball
    // less than the line of centres at the touch would). A few passes let a push travel through a
    // row of pieces.
    const size_t n = discs.size();
    for (int pass = 0; pass < 6; ++pass) {
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            SimDisc& a = discs[i];
            const bool aStill = a.vel.x == 0.f && a.vel.y == 0.f;
            for (size_t j = i + 1; j < n; ++j) {
                SimDisc& b = discs[j];
                if (aStill && b.vel.x == 0.f && b.vel.y == 0.f) continue; // resting pieces stay apart
                const Vector2 off = b.pos - a.pos;
                const Vector2 rel = b.vel - a.vel;
                const float reach = a.radius + b.radius;
                const float dist2 = eng::Dot(off, off);
                // Too far apart to meet this step, even head on.
                const float span = reach + std::sqrt(eng::Dot(rel, rel)) * kStep;
                if (dist2 >= span * span || dist2 < 1e-12f) continue;
                const float dist = std::sqrt(dist2);
                const Vector2 nrm = off / dist;
                const float vn = eng::Dot(rel, nrm);
                const float gap = dist - reach;
                // Approach allowed: what closes the gap by the end of the step; none once touching.
                const float allowed = gap > 0.f ? -gap / kStep : 0.f;
                if (vn >= allowed - 1e-6f) continue;
                const float wanted = gap > 0.f ? allowed : -pieceRestitution * vn;
                const float ia = 1.f / a.mass, ib = 1.f / b.mass;
                const float imp = (wanted - vn) / (ia + ib);
                a.vel -= nrm * (imp * ia);
                b.vel += nrm * (imp * ib);
                any = true;
            }
        }
        if (!any) break;
    }
    for (SimDisc& d : discs)
        Walls(d);
    // Overlaps undone by moving the pieces apart, the light one more.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            SimDisc& a = discs[i];
            SimDisc& b = discs[j];
            const Vector2 off = b.pos - a.pos;
            const float reach = a.radius + b.radius;
            const float dist2 = eng::Dot(off, off);
            if (dist2 >= reach * reach || dist2 < 1e-12f) continue;
            const float dist = std::sqrt(dist2);
            const Vector2 nrm = off / dist;
            const float ia = 1.f / a.mass, ib = 1.f / b.mass;
            const float push = (reach - dist) * overlapRecovery / (ia + ib);
            a.pos -= nrm * (push * ia);
            b.pos += nrm * (push * ib);
        }
    for (SimDisc& d : discs)
        d.pos += d.vel * kStep;
    if (ball >= 0 && static_cast<size_t>(ball) < n) {
        const SimDisc& b = discs[static_cast<size_t>(ball)];
        for (const int side : {1, -1})
            if (InGoal(b.pos, b.radius, side)) return side;
    }
    return 0;
}

bool FlickBoardSim::AtRest() const {
    for (const SimDisc& d : discs)
        if (d.vel.x != 0.f || d.vel.y != 0.f) return false;
    return true;
}

SimOutcome FlickBoardSim::Run(int maxSteps) {
    SimOutcome out;
    while (out.steps < maxSteps) {
        ++out.steps;
        out.goal = Step();
        if (out.goal != 0 || AtRest()) {
            out.settled = true;
            break;
        }
    }
    return out;
}

} // namespace kits
