#include "minigames/billard/EightBall.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace minigames::billard {

using eng::Vector2;

namespace {
float Len(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot2(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Whether a ball travelling from a to b passes within two radii of any ball but the ones named.
bool Clear(Vector2 a, Vector2 b, const std::array<Vector2, kBalls>& pos, const EightBallRules& rules,
           int skip1, int skip2) {
    Vector2 d = b - a;
    float len = Len(d);
    // A path of no length counts as clear; going on would divide by zero.
    if (len < 1e-6f) return true;
    Vector2 u = d / len;
    for (int i = 0; i < kBalls; ++i) {
        if (i == skip1 || i == skip2 || !rules.onTable(i)) continue;
        Vector2 w = pos[i] - a;
        float along = Dot2(w, u);
        // Only balls beside the segment can block it; those behind its start or past its end are
        // passed over.
        if (along < 0.f || along > len) continue;
        Vector2 off = w - u * along;
        if (Len(off) < 2.f * kBallRadius) return false;
    }
    return true;
}
} // namespace

const std::array<Vector2, 6>& Pockets() {
    // The middle pockets lie 0.02 m outside the cushion line. ShotPlan::pocket is an index into
    // this order, so moving an entry changes what a plan refers to.
    static const std::array<Vector2, 6> p{{{-kHalfLength, -kHalfWidth},
                                           {0.f, -kHalfWidth - 0.02f},
                                           {kHalfLength, -kHalfWidth},
                                           {-kHalfLength, kHalfWidth},
                                           {0.f, kHalfWidth + 0.02f},
                                           {kHalfLength, kHalfWidth}}};
    return p;
}

Vector2 CueSpot() {
    return {-kHalfLength * 0.5f, 0.f};
}

Vector2 FootSpot() {
    return {kHalfLength * 0.5f, 0.f};
}

std::array<Vector2, kBalls> Rack() {
    std::array<Vector2, kBalls> pos{};
    pos[kCue] = CueSpot();
    // Rows of 1..5 from the apex on the foot spot; the black in the middle of the third row, a
    // solid and a stripe in the back corners.
    const int order[15] = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 15, 7};
    const float d = 2.f * kBallRadius + 0.0005f;
    int k = 0;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i) {
            float x = FootSpot().x + row * d * 0.8660254f;
            float y = (i - row * 0.5f) * d;
            pos[order[k++]] = {x, y};
        }
    return pos;
}

Group GroupOf(int ball) {
    if (ball >= 1 && ball <= 7) return Group::Solids;
    if (ball >= 9 && ball <= 15) return Group::Stripes;
    return Group::None;
}

int EightBallRules::Remaining(int player) const {
    Group g = m_groups[player];
    int n = 0;
    for (int b = 1; b < kBalls; ++b)
        if (b != kBlack && !m_pocketed[b] && (g == Group::None || GroupOf(b) == g)) ++n;
    return g == Group::None ? 7 : n;
}

bool EightBallRules::Cleared(int player) const {
    // An open table never counts as cleared, so the black stays barred until groups are set.
    return m_groups[player] != Group::None && Remaining(player) == 0;
}

bool EightBallRules::MayHitFirst(int player, int ball) const {
    // Turns away the cue ball, the -1 of a shot without contact and balls already down, before the
    // number is used as an index.
    if (ball <= 0 || ball >= kBalls || m_pocketed[ball]) return false;
    if (ball == kBlack) return Cleared(player);
    return m_groups[player] == Group::None || GroupOf(ball) == m_groups[player];
}

ShotVerdict EightBallRules::Decide(const ShotFacts& shot) {
    ShotVerdict v;
    if (m_over) return v;
    const int me = m_shooter, other = 1 - m_shooter;
    const bool isBreak = !m_broken;
    m_broken = true;
    const bool clearedBefore = Cleared(me);
    const bool scratch = std::find(shot.pocketed.begin(), shot.pocketed.end(), kCue) != shot.pocketed.end();
    if (scratch) {
        v.foul = true;
        v.why = "Foul: the cue ball went down";
    } else if (shot.firstContact < 0) {
        v.foul = true;
        v.why = "Foul: no ball hit";
    } else if (!isBreak && !MayHitFirst(me, shot.firstContact)) {
        v.foul = true;
        v.why = "Foul: wrong ball hit first";
    }
    bool black = false, ownPotted = false;
    for (int b : shot.pocketed) {
        if (b == kCue) continue;
        if (b < 0 || b >= kBalls || m_pocketed[b]) continue;
        if (b == kBlack && isBreak) {
            v.respotBlack = true; // stays on the table
            continue;
        }
        m_pocketed[b] = true;
        if (b == kBlack) {
            black = true;
            continue;
        }
        if (isBreak) {
            ownPotted = true; // any pot on the break lets the breaker go on; the table stays open
            continue;
        }
        if (!v.foul && m_groups[me] == Group::None) {
            // The first legal pot decides the groups.
            m_groups[me] = GroupOf(b);
            m_groups[other] = GroupOf(b) == Group::Solids ? Group::Stripes : Group::Solids;
        }
        if (GroupOf(b) == m_groups[me]) ownPotted = true;
    }
    if (black) {
        m_over = true;
        m_winner = (clearedBefore && !v.foul) ? me : other;
        v.gameOver = true;
        v.winner = m_winner;
        v.why = m_winner == me ? "The black went down after the group"
                               : (v.foul ? "The black went down on a foul" : "The black went down too early");
        return v;
    }
    v.again = !v.foul && ownPotted;
    v.ballInHand = v.foul;
    if (!v.again) m_shooter = other;
    if (!v.foul)
        v.why = v.respotBlack ? (v.again ? "The black is spotted again: shoot again"
                                         : "The black is spotted again. Turn over")
                : v.again     ? "Potted: shoot again"
                              : "Turn over";
    if (v.foul && v.respotBlack) v.why = "Foul on the break; the black is spotted again";
    return v;
}

std::vector<ShotPlan> Pots(const EightBallRules& rules, int player, const std::array<Vector2, kBalls>& pos) {
    std::vector<ShotPlan> pots;
    if (!rules.onTable(kCue)) return pots;
    const Vector2 cue = pos[kCue];
    for (int t = 1; t < kBalls; ++t) {
        if (!rules.MayHitFirst(player, t)) continue;
        for (int p = 0; p < 6; ++p) {
            Vector2 toPocket = Pockets()[p] - pos[t];
            float pocketDist = Len(toPocket);
            if (pocketDist < 1e-4f) continue;
            Vector2 u = toPocket / pocketDist;
            Vector2 ghost = pos[t] - u * (2.f * kBallRadius);
            Vector2 aim = ghost - cue;
            float aimDist = Len(aim);
            if (aimDist < 1e-4f) continue;
            Vector2 dir = aim / aimDist;
            float cut = std::acos(std::clamp(Dot2(dir, u), -1.f, 1.f));
            if (cut > 70.f * eng::kDeg2Rad) continue;
            if (!Clear(cue, ghost, pos, rules, kCue, t) || !Clear(pos[t], Pockets()[p], pos, rules, t, -1))
                continue;
            ShotPlan plan;
            plan.target = t;
            plan.pocket = p;
            plan.direction = dir;
            plan.difficulty = (aimDist + pocketDist) / std::max(0.2f, std::cos(cut));
            plan.speed =
                std::clamp(1.2f + 1.1f * (aimDist + pocketDist) / std::max(0.3f, std::cos(cut)), 1.2f, 3.f);
            pots.push_back(plan);
        }
    }
    std::stable_sort(pots.begin(), pots.end(),
                     [](const ShotPlan& a, const ShotPlan& b) { return a.difficulty < b.difficulty; });
    return pots;
}

std::optional<ShotPlan> SafeHit(const EightBallRules& rules, int player,
                                const std::array<Vector2, kBalls>& pos) {
    if (!rules.onTable(kCue)) return std::nullopt;
    const Vector2 cue = pos[kCue];
    std::optional<ShotPlan> clear, any;
    for (int t = 1; t < kBalls; ++t) {
        if (!rules.MayHitFirst(player, t)) continue;
        Vector2 aim = pos[t] - cue;
        float d = Len(aim);
        if (d < 1e-4f) continue;
        ShotPlan plan;
        plan.target = t;
        plan.direction = aim / d;
        plan.speed = std::clamp(0.9f + 0.8f * d, 0.9f, 2.2f); // enough to reach a cushion after
        plan.difficulty = d;
        // The path to a full hit must miss every other ball.
        if (Clear(cue, pos[t] - plan.direction * (2.f * kBallRadius), pos, rules, kCue, t) &&
            (!clear || d < clear->difficulty))
            clear = plan;
        if (!any || d < any->difficulty) any = plan;
    }
    return clear ? clear : any;
}

std::optional<ShotPlan> PlanShot(const EightBallRules& rules, int player,
                                 const std::array<Vector2, kBalls>& pos) {
    auto pots = Pots(rules, player, pos);
    if (!pots.empty()) return pots.front();
    return SafeHit(rules, player, pos);
}

Vector2 OnCloth(Vector2 spot) {
    const float mx = kHalfLength - kBallRadius * 1.5f, my = kHalfWidth - kBallRadius * 1.5f;
    return {std::clamp(spot.x, -mx, mx), std::clamp(spot.y, -my, my)};
}

bool CueBallFits(const EightBallRules& rules, const std::array<Vector2, kBalls>& pos, Vector2 spot) {
    if (Len(OnCloth(spot) - spot) > 1e-5f) return false;
    for (const Vector2& p : Pockets())
        if (Len(p - spot) < kPocketRadius + kBallRadius) return false;
    for (int i = 1; i < kBalls; ++i)
        if (rules.onTable(i) && Len(pos[i] - spot) < 2.05f * kBallRadius) return false;
    return true;
}

Vector2 PlaceCueBall(const EightBallRules& rules, int player, const std::array<Vector2, kBalls>& pos) {
    Vector2 best = pos[kCue];
    float bestDifficulty = 1e9f;
    auto trial = pos;
    // A coarse grid over the cloth; each point is tried for its easiest pot.
    for (int ix = -9; ix <= 9; ++ix)
        for (int iy = -4; iy <= 4; ++iy) {
            const Vector2 spot{ix * kHalfLength / 10.f, iy * kHalfWidth / 5.f};
            if (!CueBallFits(rules, pos, spot)) continue;
            trial[kCue] = spot;
            auto pots = Pots(rules, player, trial);
            if (!pots.empty() && pots.front().difficulty < bestDifficulty) {
                bestDifficulty = pots.front().difficulty;
                best = spot;
            }
        }
    return best;
}

} // namespace minigames::billard
