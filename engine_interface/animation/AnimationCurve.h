#pragma once
// A curve of keys with tangents, sampled like an animation curve: cubic Hermite pieces between
// neighbouring keys, the first and last values held outside the keys' range. Game code uses it
// for tables a designer shapes by hand (a car's gear ratios, an engine's torque over rpm).
#include <vector>

namespace eng {

struct Keyframe1D {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // slope arriving at the key (value per unit of time)
    float outTangent = 0.f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with the same time keep their order.
    explicit AnimationCurve(std::vector<Keyframe1D> keys);

    // Keys joined by straight lines (each tangent the slope to its neighbour), flat at both ends.
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);
    // Keys joined smoothly: each tangent the slope between its two neighbours, flat at the ends.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
    // A curve that ramps from (t0, v0) to (t1, v1) with flat ends (an ease in and out).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const; // 0 for an empty curve; NaN time reads as the first key
    int length() const { return static_cast<int>(m_keys.size()); }
    const std::vector<Keyframe1D>& keys() const { return m_keys; }
    void AddKey(const Keyframe1D& key);

private:
    std::vector<Keyframe1D> m_keys;
};

} // namespace eng
