#include "app/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace app {

void ResolutionScaler::Reset(float scale) {
    m_scale = std::clamp(std::isfinite(scale) ? scale : kMax, kMin, kMax);
    m_elapsed = 0.f;
    m_frames = m_late = m_early = 0;
    m_work = m_workBeforeDown = 0.f;
    m_hold = 0;
}

bool ResolutionScaler::Note(float workSeconds, int frameRateCap) {
    if (!std::isfinite(workSeconds) || workSeconds < 0.f) return false;
    const float budget = 1.f / static_cast<float>(frameRateCap > 0 ? frameRateCap : 60);
    ++m_frames;
    m_work += workSeconds;
    if (workSeconds > kLateShare * budget) ++m_late;
    if (workSeconds < kEarlyShare * budget) ++m_early;
    // Frames are paced to the cap, so one lasts its budget or its work, whichever is longer.
    m_elapsed += std::max(workSeconds, budget);
    if (m_elapsed + 1e-4f < kDecisionSeconds) return false;
    const float old = m_scale;
    const float mean = m_work / static_cast<float>(m_frames);
    if (m_hold > 0) --m_hold;
    if (m_workBeforeDown > 0.f && mean >= 0.95f * m_workBeforeDown) {
        // The last step down saved nothing: back up, and hold.
        m_scale = std::min(kMax, m_scale + kStep);
        m_hold = kHoldDecisions;
    } else if (m_late * 4 > m_frames && m_hold == 0) {
        // More than a quarter of the second's frames late: a step down.
        m_scale = std::max(kMin, m_scale - kStep);
    } else if (m_early == m_frames) {
        // Every frame early: a step up.
        m_scale = std::min(kMax, m_scale + kStep);
    }
    m_workBeforeDown = m_scale < old ? mean : 0.f;
    m_scale = std::round(m_scale * 100.f) / 100.f;
    m_elapsed = 0.f;
    m_frames = m_late = m_early = 0;
    m_work = 0.f;
    return m_scale != old;
}

} // namespace app
