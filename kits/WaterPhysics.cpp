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
    const size_t count = points.size();
    if (count < 3) return eng::vec::up;
    // The sums run over the even and the odd points side by side (shorter chains of additions).
    eng::Vector3 even(0.f), odd(0.f);
    for (size_t i = 0; i + 1 < count; i += 2) {
        even += points[i];
        odd += points[i + 1];
    }
    if (count % 2) even += points[count - 1];
    const eng::Vector3 c = (even + odd) / static_cast<float>(count);
    struct Moments {
        float xx = 0.f, xy = 0.f, xz = 0.f, yy = 0.f, yz = 0.f, zz = 0.f;
        void Add(const eng::Vector3& r) {
            xx += r.x * r.x;
            xy += r.x * r.y;
            xz += r.x * r.z;
            yy += r.y * r.y;
            yz += r.y * r.z;
            zz += r.z * r.z;
        }
    } m0, m1;
    for (size_t i = 0; i + 1 < count; i += 2) {
        m0.Add(points[i] - c);
        m1.Add(points[i + 1] - c);
    }
    if (count % 2) m0.Add(points[count - 1] - c);
    const float xx = m0.xx + m1.xx, xy = m0.xy + m1.xy, xz = m0.xz + m1.xz;
    const float yy = m0.yy + m1.yy, yz = m0.yz + m1.yz, zz = m0.zz + m1.zz;
    const float detX = yy * zz - yz * yz;
    const float detY = xx * zz - xz * xz;
    const float detZ = xx * yy - xy * xy;
    const float detMax = std::max(detX, std::max(detY, detZ));
    // Points on one line (or one spot) fix no plane: the surface is taken as level.
    const float spread = xx + yy + zz;
    if (!(detMax > 1e-8f * spread * spread)) return eng::vec::up;
    eng::Vector3 n;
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
