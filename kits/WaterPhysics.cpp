/*
 * Fits a plane through sample points to get a surface normal, and turns a wanted velocity into a
 * force on a body. SurfaceNormal builds on Centroid and falls back to straight up whenever the
 * points give no usable plane.
 */
#include "kits/WaterPhysics.h"

#include <cmath>

#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"

namespace kits {

eng::Vector3 Centroid(std::span<const eng::Vector3> points) {
    if (points.empty()) return eng::Vector3(0.f);
    eng::Vector3 sum(0.f);
    for (const eng::Vector3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

eng::Vector3 SurfaceNormal(std::span<const eng::Vector3> points) {
    if (points.size() < 3) return eng::vec::up;
    const eng::Vector3 c = Centroid(points);
    float xx = 0.f, xy = 0.f, xz = 0.f, yy = 0.f, yz = 0.f, zz = 0.f;
    for (const eng::Vector3& p : points) {
        const eng::Vector3 r = p - c;
        xx += r.x * r.x;
        xy += r.x * r.y;
        xz += r.x * r.z;
        yy += r.y * r.y;
        yz += r.y * r.z;
        zz += r.z * r.z;
    }
    const float detX = yy * zz - yz * yz;
    const float detY = xx * zz - xz * xz;
    const float detZ = xx * yy - xy * xy;
    const float detMax = std::max(detX, std::max(detY, detZ));
    // Points on one line (or one spot) fix no plane: the surface is taken as level.
    const float spread = xx + yy + zz;
    // Both sides scale with the fourth power of length, so the test works alike for small and
    // large point sets. Written as a negated comparison, it also catches NaN.
    if (!(detMax > 1e-8f * spread * spread)) return eng::vec::up;
    eng::Vector3 n;
    // For level points yy, xy and yz are zero, so detY = xx * zz wins and the normal comes out as
    // (0, detY, 0), which is straight up.
    if (detMax == detX)
        n = eng::Vector3(detX, xz * yz - xy * zz, xy * yz - xz * yy);
    else if (detMax == detY)
        n = eng::Vector3(xz * yz - xy * zz, detY, xy * xz - yz * xx);
    else
        n = eng::Vector3(xy * yz - xz * yy, xy * xz - yz * xx, detZ);
    n = eng::Normalized(n);
    if (n == eng::Vector3(0.f) || !eng::IsFinite(n)) return eng::vec::up;
    // A plane has two normals; lift along the downward one would drown what floats.
    return n.y < 0.f ? -n : n;
}

void PushToVelocity(eng::Rigidbody& body, eng::Vector3 target, float strength) {
    if (strength == 0.f || target == eng::Vector3(0.f)) return;
    const eng::Vector3 dir = eng::Normalized(target);
    target += dir * (0.2f * body.drag());
    const float step = eng::Time::fixedDeltaTime();
    // A force F changes velocity by F * step / mass, so this strength closes the whole gap in one
    // step: mass 2 and step 0.02 give 100.
    const float limit = step > 0.f ? body.mass() / step : 0.f;
    strength = eng::Clamp(strength, -limit, limit);
    const eng::Vector3 v = body.velocity();
    // A body already faster than the target along dir gets a braking push; sideways motion is left
    // alone.
    if (v != eng::Vector3(0.f)) target -= eng::Project(v, dir);
    body.AddForce(target * strength, eng::ForceMode::Force);
}

} // namespace kits
