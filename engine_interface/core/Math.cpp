/*
 * Implements scalar, vector and rotation helpers as free functions that keep no state of their
 * own; the SmoothDamp family stores its progress in the caller's velocity. Angle helpers build on
 * Repeat and DeltaAngle to take the short way round the circle. Normalized returns an exact zero
 * vector for very short input, and the rotation builders test for that and fall back to the
 * identity.
 */
#include "engine_interface/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Clamp(float v, float lo, float hi) {
    // NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    // Also works for a descending range: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot. A negative maxDelta moves away from it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp removes
    // rounding that strays outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    // One full cycle is there and back. For t = 7 and length 5, the wrapped value is 7 and the
    // result is 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // then becomes -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach, the target is returned as given; otherwise the step stays on current's scale.
    // From 350 to 10, a step of 30 returns 10, while a step of 5 returns 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}

float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}

float Round(float v) {
    return std::nearbyint(v);
} // default rounding mode: halves to even
int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000; the fixed term of about
    // 9.5e-7 takes over near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.f);
}

// One step of a damped spring. From 0 towards 10 at rest, with smoothTime 1, dt 0.1 and a large
// maxSpeed, omega is 2, e about 0.819 and temp -2, so the result is about 0.17 and velocity about
// 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x), the decay over this step.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance to cover, and the working target moves to match.
    // With maxSpeed 5 and smoothTime 1, a target 10 away is treated as 5 away.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the original target.
    if ((original - current > 0.f) == (result > original)) {
        result = original;
        // The result now equals the target, so the next call starts from rest. The test avoids 0 /
        // 0 when dt is zero.
        velocity = dt > 0.f ? (result - original) / dt : 0.f;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float dt) {
    // Restates the target as the nearest equivalent angle, so 350 to 10 is smoothed towards 370;
    // the result can pass 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > kEpsilon ? v / m : Vector3(0.f);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float d = Clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(d) * kRad2Deg;
}

// The axis only picks the sign; the size is the full angle between the vectors. About up, forward
// to right is 90 and right to forward is -90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    Vector3 c = Cross(from, to);
    return Dot(axis, c) < 0.f ? -a : a;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division would be 0 / 0.
    if (m <= maxDistance || m == 0.f) return target;
    return current + d / m * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    // Limits the length and keeps the direction, so the speed limit applies to the whole motion
    // and not to each axis.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 t = current - change;
    Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Vector3 result = t + (change + temp) * e;
    // Positive once the step has gone past the target along the direction of approach.
    if (Dot(original - current, result - original) > 0.f) {
        result = original;
        velocity = dt > 0.f ? (result - original) / dt : Vector3(0.f);
    }
    return result;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    // Longer vectors keep their direction: (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = SqrMagnitude(onNormal);
    if (sq < 1e-15f) return Vector3(0.f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}
Vector3 Reflect(const Vector3& d, const Vector3& n) {
    // n must have unit length, or the reflected part is scaled by its square.
    return d - 2.f * Dot(d, n) * n;
}
Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(a - b);
}
float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}
float Magnitude(const Vector2& v) {
    return glm::length(v);
}
Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > kEpsilon ? v / m : Vector2(0.f);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, vec::right);
    Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, vec::up);
    Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, vec::forward);
    // The rightmost factor acts first. EulerAngles reads its matrix terms for this same order, so
    // the two must change together.
    return qy * qx * qz;
}
Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
    if (a >= 360.f) a -= 360.f;
    return a;
}

// Returns one of several equivalent triples: asin keeps x within 90 degrees of level, so
// Euler(120, 0, 0) reads back as about (60, 180, 180).
Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q); // m[col][row]
    // For R = Ry * Rx * Rz: R(1,2) = -sin(x).
    float sx = -m[2][1];
    sx = Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of ±90 degrees the atan2 arguments below shrink towards zero, and y and z turn
    // about the same axis.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0.f)) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (f == Vector3(0.f)) return kIdentity;
    Vector3 r = Cross(upIn, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = Cross(std::fabs(f.y) < 0.9f ? vec::up : vec::right, f);
    }
    // Only forward is kept exactly. upIn is a hint: it fixes the right axis, and the true up is
    // rebuilt from the other two so that the matrix is orthonormal.
    r = Normalized(r);
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vector3(0.f) || b == Vector3(0.f)) return kIdentity;
    float d = Dot(a, b);
    if (d > 0.999999f) return kIdentity;
    // For opposite vectors both 1 + d and the cross product vanish, so a half turn about some
    // perpendicular axis is used; up replaces right when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Cross(vec::right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(vec::up, a);
        return glm::angleAxis(glm::pi<float>(), Normalized(axis));
    }
    Vector3 c = Cross(a, b);
    // (1 + cos, sin * axis) is proportional to the half-angle quaternion, so normalising is
    // enough. Right to up gives (1, 0, 0, 1) before scaling, which is 90 degrees about Z.
    Quaternion q(1.f + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign blends along the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                     a.z + (bb.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    // Rotations less than about 0.16 degrees apart report exactly 0, which makes RotateTowards
    // finish on its target.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // The step becomes a fraction of the remaining angle: 10 of 40 degrees gives 0.25. The zero
    // case above also keeps this division valid.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

} // namespace eng
