#include "minigames/homelaybricks/BrickTower.h"

#include <algorithm>
#include <cmath>

namespace minigames::homelaybricks {

BrickTower::BrickTower() {
    m_bricks.push_back({(kFieldWidth - kStartWidth) * 0.5f, kStartWidth});
}

DropResult BrickTower::Drop(float left) {
    DropResult r;
    if (m_over || !std::isfinite(left)) return r;
    const Span under = top();
    Span falling{left, under.width};
    if (std::fabs(falling.left - under.left) <= kPerfectTolerance) {
        r.landed = r.perfect = true;
        r.kept = under;
        m_bricks.push_back(under);
        ++m_perfects;
        if (++m_run >= 3) m_bonus += kRunBonus;
        return r;
    }
    m_run = 0;
    float lo = std::max(falling.left, under.left);
    float hi = std::min(falling.right(), under.right());
    if (hi <= lo) {
        m_over = true;
        r.cut = falling;
        return r;
    }
    r.landed = true;
    r.kept = {lo, hi - lo};
    r.cut =
        falling.left < under.left ? Span{falling.left, lo - falling.left} : Span{hi, falling.right() - hi};
    m_bricks.push_back(r.kept);
    return r;
}

float BrickTower::SlideSpeed() const {
    return std::min(4.f + 0.3f * static_cast<float>(height()), 12.f);
}

} // namespace minigames::homelaybricks
