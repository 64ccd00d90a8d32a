#include "driving/SkidMarks.h"

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/render/Camera.h"

namespace driving {

using namespace eng;

void SkidmarkMesh::Awake() {
    // The mesh's coordinates are world coordinates.
    if (transform().position() != vec::zero) transform().SetPositionAndRotation(vec::zero, kIdentity);
    Prepare();
}

// Does its work once; Awake, Start and AddSkidMark all call it, so a wheel may add a mark before
// the mesh has started. Each section owns four vertices and six indices, and the zeroed indices of
// an unused slot form triangles without area.
void SkidmarkMesh::Prepare() {
    if (!m_skidmarks.empty()) return;
    m_skidmarks.assign(MAX_MARKS, MarkSection{});
    m_vertices.assign(MAX_MARKS * 4, vec::zero);
    m_normals.assign(MAX_MARKS * 4, vec::zero);
    m_tangents.assign(MAX_MARKS * 4, Vector4(0.f));
    m_colors.assign(MAX_MARKS * 4, Color::Clear());
    m_uvs.assign(MAX_MARKS * 4, Vector2(0.f));
    m_triangles.assign(MAX_MARKS * 6, 0u);
}

void SkidmarkMesh::Start() {
    Prepare();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().Add<MeshFilter>();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().Add<MeshRenderer>();
    m_mesh = std::make_shared<Mesh>();
    m_mesh->MarkDynamic();
    // The filter shares this mesh, so later uploads to m_mesh show without assigning it again.
    filter->mesh = m_mesh;
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    renderer->useLightProbes = false;
    renderer->material() = skidmarksMaterial;
}

int SkidmarkMesh::AddSkidMark(const Vector3& pos, const Vector3& normal, float opacity, int lastIndex) {
    // -1 means no mark, and passed back as lastIndex it begins a new strip.
    if (std::isnan(opacity) || opacity < 0.f) return -1;
    if (opacity > 1.f) opacity = 1.f;
    // The cut to a byte turns 0.5 into 127, and an opacity under 1/255 into 0, which the other
    // overload rejects.
    black.a = static_cast<std::uint8_t>(opacity * 255.f);
    return AddSkidMark(pos, normal, black, lastIndex);
}

int SkidmarkMesh::AddSkidMark(const Vector3& pos, const Vector3& normal, Color32 colour, int lastIndex) {
    Prepare();
    if (colour.a == 0) return -1;
    // An index from outside the ring starts a new mark.
    if (lastIndex < -1 || lastIndex >= MAX_MARKS) lastIndex = -1;
    if (lastIndex > 0 &&
        SqrMagnitude(pos - m_skidmarks[static_cast<size_t>(lastIndex)].Pos) < MIN_SQR_DISTANCE)
        return lastIndex;
    MarkSection& s = m_skidmarks[static_cast<size_t>(m_markIndex)];
    // Raised along the normal so that the mark does not flicker against the ground it lies on.
    s.Pos = pos + normal * GROUND_OFFSET;
    s.Normal = normal;
    s.Colour = colour;
    s.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& p = m_skidmarks[static_cast<size_t>(lastIndex)];
        Vector3 x = Cross(s.Pos - p.Pos, normal);
        float len = Magnitude(x);
        // The cross product points sideways across the strip. It vanishes if the wheel moved only
        // along the normal, and dividing by it would then give NaN.
        x = len > 1e-5f ? x / len : vec::zero;
        s.Posl = s.Pos + x * MARK_WIDTH * 0.5f;
        s.Posr = s.Pos - x * MARK_WIDTH * 0.5f;
        s.Tangent = Vector4(x, 1.f);
        if (p.LastIndex == -1) {
            p.Tangent = s.Tangent;
            p.Posl = s.Pos + x * MARK_WIDTH * 0.5f;
            p.Posr = s.Pos - x * MARK_WIDTH * 0.5f;
        }
    }
    UpdateSkidmarksMesh(m_markIndex);
    int index = m_markIndex;
    // After the last slot comes 0 again, overwriting the oldest section.
    m_markIndex = (m_markIndex + 1) % MAX_MARKS;
    ++m_added;
    return index;
}

void SkidmarkMesh::UpdateSkidmarksMesh(int slot) {
    const MarkSection& s = m_skidmarks[static_cast<size_t>(slot)];
    if (s.LastIndex == -1) return;
    const MarkSection& p = m_skidmarks[static_cast<size_t>(s.LastIndex)];
    const size_t v = static_cast<size_t>(slot) * 4;
    const size_t t = static_cast<size_t>(slot) * 6;
    // What changes on screen: the quad this slot drew before (if any) and the new one.
    auto grow = [this](const Vector3& corner) {
        m_changedLo = meshUpdated ? glm::min(m_changedLo, corner) : corner;
        m_changedHi = meshUpdated ? glm::max(m_changedHi, corner) : corner;
        meshUpdated = true;
    };
    if (m_triangles[t] != m_triangles[t + 1])
        for (size_t k = 0; k < 4; ++k)
            grow(m_vertices[v + k]);
    for (const Vector3& corner : {p.Posl, p.Posr, s.Posl, s.Posr})
        grow(corner);
    auto col = [](Color32 c) { return Color(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f); };
    m_vertices[v] = p.Posl;
    m_vertices[v + 1] = p.Posr;
    m_vertices[v + 2] = s.Posl;
    m_vertices[v + 3] = s.Posr;
    m_normals[v] = m_normals[v + 1] = p.Normal;
    m_normals[v + 2] = m_normals[v + 3] = s.Normal;
    m_tangents[v] = m_tangents[v + 1] = p.Tangent;
    m_tangents[v + 2] = m_tangents[v + 3] = s.Tangent;
    m_colors[v] = m_colors[v + 1] = col(p.Colour);
    m_colors[v + 2] = m_colors[v + 3] = col(s.Colour);
    m_uvs[v] = {0.f, 0.f};
    m_uvs[v + 1] = {1.f, 0.f};
    m_uvs[v + 2] = {0.f, 1.f};
    m_uvs[v + 3] = {1.f, 1.f};
    const auto b = static_cast<std::uint32_t>(v);
    m_triangles[t] = b;
    m_triangles[t + 1] = b + 2;
    m_triangles[t + 2] = b + 1;
    m_triangles[t + 3] = b + 2;
    m_triangles[t + 4] = b + 3;
    m_triangles[t + 5] = b + 1;
}

void SkidmarkMesh::LateUpdate() {
    // Copied into the mesh only for drawing: a headless run keeps the marks in the ring alone, and
    // changes no camera sees wait until one may (the margin covers a camera moving after this).
    if (!meshUpdated || !m_mesh || Engine::Current().settings().headless) return;
    const Bounds changed{(m_changedLo + m_changedHi) * 0.5f,
                         (m_changedHi - m_changedLo) * 0.5f + Vector3(2.f)};
    if (!Camera::AnyMaySee(changed)) return;
    meshUpdated = false;
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetNormals(m_normals);
    m_mesh->SetTriangles(m_triangles);
    m_mesh->SetColors(m_colors);
    m_mesh->SetUVs(m_uvs);
    // A box around the whole world, so the marks are never culled.
    m_mesh->SetBounds(Bounds{vec::zero, Vector3(5000.f)});
}

float WheelSkid::Intensity(float sideways, float forward, float rim, float thresholdPerSpeed) {
    float side = std::fabs(sideways);
    // Wheel spin counts fully at low speed and fades out towards 10 m/s.
    float spin =
        std::max(0.f, (10.f - std::fabs(forward)) * (std::fabs(forward - rim) * WHEEL_SLIP_MULTIPLIER));
    float total = side + spin;
    if (!(total >= SKID_FX_SPEED + thresholdPerSpeed * std::fabs(forward))) return -1.f;
    return Clamp(total / MAX_SKID_INTENSITY, 0.f, 1.f);
}

void WheelSkid::Awake() {
    if (GameObject* o = Find("SkidmarksController"))
        skidmarksController = Ref<SkidmarkMesh>(o->GetComponent<SkidmarkMesh>());
    m_wheel = Ref<WheelCollider>(GetComponent<WheelCollider>());
    lastPhysicsStepTime = Time::time();
}

void WheelSkid::FixedUpdate() {
    // LateUpdate needs the age of the last physics step to move the contact point forward.
    lastPhysicsStepTime = Time::time();
}

void WheelSkid::LateUpdate() {
    if (!m_wheel || !rb || !skidmarksController) return;
    WheelHit hit;
    if (!m_wheel->GetGroundHit(hit)) {
        lastSkid = -1;
        return;
    }
    const Vector3 v = rb->velocity();
    float side = transform().InverseTransformDirection(v).x;
    float rim = m_wheel->radius * ((m_wheel->rpm() * 2.f * 3.14159265f) / 60.f);
    float fwd = Dot(v, transform().forward());
    float intensity = Intensity(side, fwd, rim, thresholdPerSpeed);
    if (intensity < 0.f) {
        lastSkid = -1;
        return;
    }
    Vector3 point = hit.point + v * (Time::time() - lastPhysicsStepTime);
    lastSkid = skidmarksController->AddSkidMark(point, hit.normal, intensity, lastSkid);
}

} // namespace driving
