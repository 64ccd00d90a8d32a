#pragma once
// Bad input from game code is stopped here, before it can reach Bullet: zero or negative mass,
// zero-size shapes, NaN or infinite positions, rotations, velocities and forces. Debug builds
// assert; other builds write one log line per refused call and ignore the input.
#include <cmath>
#include <string_view>

#include "engine_interface/core/Math.h"

namespace eng {
class Component;
}

namespace eng::phys {

inline bool Finite(float v) {
    return std::isfinite(v);
}
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) > 1e-12f;
}

// Reports refused input ("Physics: ignored <what> on '<object>'"). Always returns false, so
// callers write `if (!Finite(f)) return Refuse("a non-finite force", this);`.
bool Refuse(std::string_view what, const Component* where);

} // namespace eng::phys
