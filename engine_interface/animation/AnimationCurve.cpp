/*
 * Builds curves from keys sorted by time and samples them with cubic Hermite pieces. The factories
 * first make keys with flat tangents, let the constructor sort them, and then set slopes from
 * neighbours in time order. Evaluate finds its piece by binary search, so each way of adding keys
 * has to keep that order.
 */
#include "engine_interface/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace eng {

namespace {

// One key at each (time, value) point, with flat tangents for the caller to set.
std::vector<Keyframe1D> FlatKeys(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe1D> keys;
    keys.reserve(points.size());
    for (auto [t, v] : points)
        keys.push_back({t, v, 0.f, 0.f});
    return keys;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe1D> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe1D& a, const Keyframe1D& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    AnimationCurve c(FlatKeys(points));
    auto& k = c.m_keys;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        float dt = k[i + 1].time - k[i].time;
        // Keys at the same time would divide by zero, so they get a flat slope. Points (0, 0), (2,
        // 4), (3, 4) give slopes 2 and 0.
        float slope = dt > 0.f ? (k[i + 1].value - k[i].value) / dt : 0.f;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return c;
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    AnimationCurve c(FlatKeys(points));
    auto& k = c.m_keys;
    // Skips the first and last key, which stay flat. For (0, 0), (1, 3), (2, 4) the middle slope
    // is 4 / 2 = 2.
    for (size_t i = 1; i + 1 < k.size(); ++i) {
        float dt = k[i + 1].time - k[i - 1].time;
        float slope = dt > 0.f ? (k[i + 1].value - k[i - 1].value) / dt : 0.f;
        k[i].inTangent = k[i].outTangent = slope;
    }
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

void AnimationCurve::AddKey(const Keyframe1D& key) {
    // Goes behind keys of equal time, as the constructor's stable sort would place it.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe1D& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.f;
    if (!(time > m_keys.front().time)) return m_keys.front().value; // also NaN
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The piece whose end key is the first key after `time`.
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe1D& k) { return t < k.time; });
    // The two range checks above ensure that `hi` is neither the first key nor the end, so both
    // neighbours exist.
    const Keyframe1D& b = *hi;
    const Keyframe1D& a = *(hi - 1);
    float dt = b.time - a.time;
    if (!(dt > 0.f)) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Weights of the two values and two slopes. Slopes are per unit of time, so they are scaled by
    // dt below. Halfway the value weights are both 0.5, so an ease from 0 to 10 gives 5.
    float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    float h10 = t3 - 2.f * t2 + t;
    float h01 = -2.f * t3 + 3.f * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace eng
