#include "water/WaterFloat.h"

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
    if (!m_floating || !Body || !WaveSurface) return;
    const size_t n = FloatPoints.size();
    const Vector3 g = eng::Physics::gravity();

    // 1. Sample the surface under every float point.
    float newLine = 0.f;
    bool underWater = false;
    for (size_t i = 0; i < n; ++i) {
        // A float point removed from the scene keeps its last sample.
        if (FloatPoints[i]) WaterLinePoints[i] = FloatPoints[i]->transform().position();
        const float pointY = WaterLinePoints[i].y;
        const float height = WaveSurface->GetHeight(WaterLinePoints[i]);
        WaterLinePoints[i].y = height;
        newLine += height / static_cast<float>(n);
        if (height > pointY) underWater = true;
    }
    // 2-3. The line and the surface normal under the body.
    const float oldLine = WaterLine;
    WaterLine = newLine;
    TargetUp = kits::SurfaceNormal(WaterLinePoints);

    // 4-5. Air or water.
    Vector3 direction = g;
    Body->SetDrag(AirDrag);
    if (WaterLine > Center().y) {
        Body->SetDrag(WaterDrag);
        if (AttachToSurface) {
            const Vector3 p = transform().position();
            transform().SetPosition(Vector3(p.x, WaterLine - centerOffset.y, p.z));
        } else {
            direction = AffectDirection ? TargetUp * -g.y : -g;
            transform().Translate(Vector3(0.f, (newLine - oldLine) * kLineFollow, 0.f), eng::Space::Self);
        }
    }
    // 6. Weight above the line, lift below it, both growing to one gravity at 1 m from it.
    const float distance = std::min(std::abs(WaterLine - Center().y), 1.f);
    Body->AddForce(direction * distance, eng::ForceMode::Acceleration);

    // 7. While any point is wet, turn the up axis towards the (smoothed) surface normal.
    if (underWater) {
        const Vector3 up = transform().up();
        TargetUp = eng::SmoothDamp(up, TargetUp, smoothVectorRotation, kUpSmoothing,
                                   std::numeric_limits<float>::infinity(), eng::Time::fixedDeltaTime());
        Body->SetRotation(eng::FromToRotation(up, TargetUp) * transform().rotation());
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
