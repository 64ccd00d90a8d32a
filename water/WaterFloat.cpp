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

    // 1. Sample the surface under every float point (a point removed from the scene keeps its
    // last sample), all in one query.
    // Points on the body itself (the usual hull points) are placed by one matrix.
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
    float newLine = 0.f;
    bool underWater = false;
    const float share = 1.f / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const float height = m_heights[i];
        if (height > WaterLinePoints[i].y) underWater = true;
        WaterLinePoints[i].y = height;
        newLine += height * share;
    }
    // 2-3. The line and the surface normal under the body.
    const float oldLine = WaterLine;
    WaterLine = newLine;
    TargetUp = kits::SurfaceNormal(WaterLinePoints);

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
            direction = AffectDirection ? TargetUp * -g.y : -g;
            t.Translate(Vector3(0.f, (newLine - oldLine) * kLineFollow, 0.f), eng::Space::Self);
            position = t.position();
        }
    }
    // 6. Weight above the line, lift below it, both growing to one gravity at 1 m from it.
    const float distance = std::min(std::abs(WaterLine - (position.y + centerOffset.y)), 1.f);
    body->AddForce(direction * distance, eng::ForceMode::Acceleration);

    // 7. While any point is wet, turn the up axis towards the (smoothed) surface normal.
    if (underWater) {
        const eng::Quaternion rotation = t.rotation();
        const Vector3 up = rotation * eng::vec::up;
        TargetUp = eng::SmoothDamp(up, TargetUp, smoothVectorRotation, kUpSmoothing,
                                   std::numeric_limits<float>::infinity(), eng::Time::fixedDeltaTime());
        body->SetRotation(eng::FromToRotation(up, TargetUp) * rotation);
    }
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
