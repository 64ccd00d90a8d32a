#include "water/WaterFloat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/DebugDraw.h"
#include "kits/WaterPhysics.h"

namespace water {

using eng::Vector3;

namespace {
constexpr float kUpSmoothing = 0.2f; // seconds the up axis takes to follow the surface
constexpr float kLineFollow = 0.9f;  // share of the line's rise and fall a submerged body rides
// The shortest turn taking the unit vector `up` onto the direction of `target`, as
// eng::FromToRotation gives it, by the half-way quaternion (|target| + up.target, up x target),
// left unnormalised: the body normalises the rotation it is given. One square root on the way
// instead of three normalisations.
eng::Quaternion TurnOnto(const Vector3& up, const Vector3& target) {
    const float length = glm::length(target);
    const float along = glm::dot(up, target);
    if (!(length > eng::kEpsilon) || along > 0.999999f * length) return eng::kIdentity;
    if (along < -0.999999f * length) return eng::FromToRotation(up, target); // half a turn: any axis
    const Vector3 axis = glm::cross(up, target);
    return eng::Quaternion(length + along, axis.x, axis.y, axis.z);
}

} // namespace

Vector3 WaterFloat::Center() const {
    return transform().position() + centerOffset;
}

void WaterFloat::Awake() {
    WaveSurface.Reset(eng::FindObjectOfType<kits::WaveSurface>());
    Body.Reset(GetComponent<eng::Rigidbody>());
    // One entry per float point, made here once and overwritten in place at every step.
    WaterLinePoints.assign(FloatPoints.size(), Vector3(0.f));
    m_heights.assign(FloatPoints.size(), 0.f);
    for (size_t i = 0; i < FloatPoints.size(); ++i)
        if (FloatPoints[i]) WaterLinePoints[i] = FloatPoints[i]->transform().position();
    centerOffset = kits::Centroid(WaterLinePoints) - transform().position();
    // Without points, a body or a surface there is nothing to float on: the body keeps its own
    // gravity and falls as any other.
    m_floating = Body && WaveSurface && !FloatPoints.empty();
    if (!m_floating) return;
    Body->SetUseGravity(false);
    Body->SetSkipZeroGyroscopic(true); // a crate or a ball on the water: spared a solve of nothing
    // Start from the line under the points, so the first step does not read the whole height of
    // the water as a rise to ride.
    float line = 0.f;
    for (const Vector3& p : WaterLinePoints)
        line += WaveSurface->GetHeight(p);
    WaterLine = line / static_cast<float>(WaterLinePoints.size());
}

void WaterFloat::FixedUpdate() {
    if (!m_floating) return;
    eng::Rigidbody* body = Body.Get();
    const kits::WaveSurface* surface = WaveSurface.Get();
    if (!body || !surface) return;
    const size_t n = FloatPoints.size();
    if (n == 0) return;
    // Points added since creation get their entries here (the only step that allocates).
    if (WaterLinePoints.size() != n) WaterLinePoints.resize(n, Vector3(0.f));
    if (m_heights.size() != n) m_heights.resize(n, 0.f);
    const Vector3 g = eng::Physics::gravity();
    eng::Transform& t = transform();

    // 1. Sample the surface under every float point, all in one query (a point removed from the
    // scene keeps its last sample). Points on the body itself (the usual hull points) are placed
    // by one matrix.
    const bool root = t.parent() == nullptr;
    const Vector3 origin = t.localPosition();
    glm::mat3 basis = glm::mat3_cast(t.localRotation());
    for (int c = 0; c < 3; ++c)
        basis[c] *= t.localScale()[c];
    for (size_t i = 0; i < n; ++i) {
        const eng::GameObject* p = FloatPoints[i].Get();
        if (!p) continue;
        const eng::Transform& pt = p->transform();
        WaterLinePoints[i] = root && pt.parent() == &t ? origin + basis * pt.localPosition() : pt.position();
    }
    surface->GetHeights(WaterLinePoints, m_heights);
    // The mean height, summed over the even and the odd points side by side.
    float lines[2] = {0.f, 0.f};
    bool underWater = false;
    const float share = 1.f / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const float height = m_heights[i];
        if (height > WaterLinePoints[i].y) underWater = true;
        WaterLinePoints[i].y = height;
        lines[i % 2] += height * share;
    }
    const float newLine = lines[0] + lines[1];
    // 2-3. The line and the surface normal under the body.
    const float oldLine = WaterLine;
    WaterLine = newLine;
    const Vector3 normal = kits::SurfaceNormal(WaterLinePoints);
    TargetUp = normal;

    // 7, worked out first (nothing below turns the body) so it runs beside the pushes: while any
    // point is wet, the up axis turns towards the smoothed surface normal.
    eng::Quaternion turned;
    if (underWater) {
        const eng::Quaternion rotation = t.rotation();
        const Vector3 up = rotation * eng::vec::up;
        TargetUp = eng::SmoothDamp(up, normal, smoothVectorRotation, kUpSmoothing,
                                   std::numeric_limits<float>::infinity(), eng::Time::fixedDeltaTime());
        turned = TurnOnto(up, TargetUp) * rotation;
    }

    // 4-5. Air or water.
    Vector3 direction = g;
    Vector3 position = t.position();
    const bool wet = WaterLine > position.y + centerOffset.y;
    body->SetDrag(wet ? WaterDrag : AirDrag);
    if (wet) {
        if (AttachToSurface) {
            position.y = WaterLine - centerOffset.y;
            t.SetPosition(position);
        } else {
            direction = AffectDirection ? normal * -g.y : -g;
            t.Translate(Vector3(0.f, (newLine - oldLine) * kLineFollow, 0.f), eng::Space::Self);
            position = t.position();
        }
    }
    // 6. Weight above the line, lift below it, both growing to one gravity at 1 m from it.
    const float distance = std::min(std::abs(WaterLine - (position.y + centerOffset.y)), 1.f);
    body->AddForce(direction * distance, eng::ForceMode::Acceleration);
    if (underWater) body->SetRotation(turned);
}

void WaterFloat::DrawGizmos() const {
    for (const eng::Ref<eng::GameObject>& p : FloatPoints)
        if (p) eng::DebugDraw::WireSphere(p->transform().position(), 0.1f, eng::Color(0.f, 1.f, 0.f, 1.f));
    if (!WaveSurface) return;
    for (const Vector3& p : WaterLinePoints)
        eng::DebugDraw::WireCube(p, Vector3(0.3f), eng::Color(1.f, 0.f, 0.f, 1.f));
    const Vector3 c = Center();
    eng::DebugDraw::WireCube(Vector3(c.x, WaterLine, c.z), Vector3(1.f), eng::Color(1.f, 0.f, 0.f, 1.f));
    eng::DebugDraw::Ray(Vector3(c.x, WaterLine, c.z), TargetUp, eng::Color(1.f, 0.f, 0.f, 1.f));
}

} // namespace water
