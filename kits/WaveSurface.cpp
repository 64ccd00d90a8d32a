#include "kits/WaveSurface.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Mesh.h"
#include "engine_interface/render/Renderer.h"

namespace kits {
namespace {

constexpr double kTwoPi = 6.283185307179586;

} // namespace

WaveSurface::Set WaveSurface::Prepare(const std::vector<WaveTrain>& trains) {
    Set set;
    for (const WaveTrain& t : trains) {
        // The limit counts accepted trains, so a skipped one does not use up a slot.
        if (set.count == kMaxTrains) break;
        // A train with no length or no direction has no shape: it adds nothing.
        const float len = std::sqrt(t.direction.x * t.direction.x + t.direction.y * t.direction.y);
        // The negated comparisons also reject NaN, which would otherwise spread through every
        // height in the sum.
        if (!(t.length > 0.f) || !(len > 0.f) || !std::isfinite(t.amplitude)) continue;
        Prepared& p = set.waves[static_cast<size_t>(set.count++)];
        // With length 10 and speed 2, k is about 0.628 rad per metre and omega about 1.257 rad per
        // second, so a crest passes a fixed point every 5 seconds.
        const float k = static_cast<float>(kTwoPi) / t.length;
        p.kx = t.direction.x / len * k;
        p.kz = t.direction.y / len * k;
        p.amplitude = t.amplitude;
        p.omega = static_cast<double>(t.speed) * k;
        p.phase = t.phase;
    }
    return set;
}

void WaveSurface::Awake() {
    m_current = Prepare(trains);
    m_previous = Set{};
    // A negative start makes Refresh give the current set full weight, so the first surface
    // appears without a fade.
    m_blendStart = -1.0;
    m_cachedTime = -1.0;
    // Has to come before BuildSheet, which divides by the resolution and sizes its buffers from
    // it.
    resolution = std::clamp(resolution, 2, 256);
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) renderer = &gameObject().Add<eng::MeshRenderer>();
    renderer->material().color = color;
    m_mesh = renderer->NewDynamicMesh();
    m_mesh->MarkDynamic();
    BuildSheet();
}

void WaveSurface::SetTrains(const std::vector<WaveTrain>& next) {
    trains = next;
    // Fade from what the water shows now: a change during a fade starts from the current set.
    m_previous = m_current;
    m_current = Prepare(trains);
    m_blendStart = eng::Time::timeAsDouble();
    m_cachedTime = -1.0;
    m_builtTime = -1.0;
}

float WaveSurface::MaxAmplitude() const {
    float a = 0.f, b = 0.f;
    for (int i = 0; i < m_current.count; ++i)
        a += std::abs(m_current.waves[static_cast<size_t>(i)].amplitude);
    for (int i = 0; i < m_previous.count; ++i)
        b += std::abs(m_previous.waves[static_cast<size_t>(i)].amplitude);
    // A fade is a weighted average of the two sets, so it cannot rise above the larger sum: going
    // from 0.5 to 2 stays within 2.
    return m_blendStart < 0.0 ? a : std::max(a, b);
}

void WaveSurface::Refresh(double time) const {
    // An exact comparison is enough, because queries within one frame pass the same time value. A
    // query at another time simply recomputes, and so does the next one after it.
    if (time == m_cachedTime) return;
    m_cachedTime = time;
    // Phases are reduced in double precision, so the waves keep their shape after hours of play.
    for (int i = 0; i < m_current.count; ++i) {
        const Prepared& p = m_current.waves[static_cast<size_t>(i)];
        // After ten hours an omega of 1.257 gives about 45,000 rad, where neighbouring floats lie
        // some 0.004 rad apart; the remainder stays within one turn and keeps its precision.
        m_phaseNow[static_cast<size_t>(i)] = static_cast<float>(std::fmod(-p.omega * time, kTwoPi)) + p.phase;
    }
    for (int i = 0; i < m_previous.count; ++i) {
        const Prepared& p = m_previous.waves[static_cast<size_t>(i)];
        m_phasePrev[static_cast<size_t>(i)] =
            static_cast<float>(std::fmod(-p.omega * time, kTwoPi)) + p.phase;
    }
    m_blend = 1.f;
    if (m_blendStart >= 0.0) {
        // A blendSeconds of zero or less switches at once and avoids the division. Halfway, at 1.5
        // of 3 seconds, both sets weigh the same.
        const float t = blendSeconds > 0.f ? static_cast<float>((time - m_blendStart) / blendSeconds) : 1.f;
        m_blend = eng::SmoothStep(0.f, 1.f, t);
    }
}

float WaveSurface::Sum(const Set& set, const std::array<float, kMaxTrains>& phases, float x, float z) const {
    float h = 0.f;
    for (int i = 0; i < set.count; ++i) {
        const Prepared& p = set.waves[static_cast<size_t>(i)];
        h += p.amplitude * std::sin(p.kx * x + p.kz * z + phases[static_cast<size_t>(i)]);
    }
    return h;
}

float WaveSurface::HeightAt(float x, float z, double time) const {
    Refresh(time);
    float h = Sum(m_current, m_phaseNow, x, z);
    // Once the weight reaches 1 the previous set is skipped, so a settled surface costs one sum
    // per query.
    if (m_blend < 1.f) h = h * m_blend + Sum(m_previous, m_phasePrev, x, z) * (1.f - m_blend);
    return transform().position().y + h;
}

float WaveSurface::GetHeight(const eng::Vector3& worldPosition) const {
    return HeightAt(worldPosition.x, worldPosition.z, eng::Time::timeAsDouble());
}

eng::Vector3 WaveSurface::NormalAt(float x, float z) const {
    Refresh(eng::Time::timeAsDouble());
    float dx = 0.f, dz = 0.f;
    // The derivative of each sine is its cosine times the wave vector. The weights match those in
    // HeightAt, so the normals fit the surface during a fade too.
    auto slopes = [&](const Set& set, const std::array<float, kMaxTrains>& phases, float weight) {
        for (int i = 0; i < set.count; ++i) {
            const Prepared& p = set.waves[static_cast<size_t>(i)];
            const float c =
                p.amplitude * weight * std::cos(p.kx * x + p.kz * z + phases[static_cast<size_t>(i)]);
            dx += c * p.kx;
            dz += c * p.kz;
        }
    };
    slopes(m_current, m_phaseNow, m_blend);
    if (m_blend < 1.f) slopes(m_previous, m_phasePrev, 1.f - m_blend);
    // The y part is 1 before normalising, so the vector is never zero and, with finite slopes,
    // points upwards.
    return eng::Normalized(eng::Vector3(-dx, 1.f, -dz));
}

void WaveSurface::BuildSheet() {
    // There is one more vertex than cells per side: 64 cells need 65 x 65 = 4225 vertices. At 256
    // cells the count is 66,049, beyond what 16-bit indices can reach.
    const int n = resolution + 1;
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    m_vertices.assign(count, eng::Vector3(0.f));
    m_normals.assign(count, eng::vec::up);
    std::vector<eng::Vector2> uv(count);
    std::vector<std::uint32_t> tris;
    tris.reserve(static_cast<size_t>(resolution) * static_cast<size_t>(resolution) * 6);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            uv[static_cast<size_t>(j * n + i)] =
                eng::Vector2(static_cast<float>(i) / static_cast<float>(resolution),
                             static_cast<float>(j) / static_cast<float>(resolution));
    // Front faces wind clockwise seen from above (+x right, +z up the page): (i, j), (i, j+1),
    // (i+1, j+1) and (i, j), (i+1, j+1), (i+1, j).
    for (int j = 0; j < resolution; ++j)
        for (int i = 0; i < resolution; ++i) {
            const auto a = static_cast<std::uint32_t>(j * n + i);
            const auto b = a + 1, c = a + 1 + static_cast<std::uint32_t>(n),
                       d = a + static_cast<std::uint32_t>(n);
            // For resolution 2 the first cell has a = 0, b = 1, c = 4 and d = 3, which gives
            // triangles 0, 3, 4 and 0, 4, 1.
            tris.insert(tris.end(), {a, d, c, a, c, b});
        }
    m_mesh->SetUVs(std::move(uv));
    m_mesh->SetTriangles(std::move(tris));
    // Fills in heights and normals right away, so the mesh does not wait for the first frame to
    // get its vertices.
    LateUpdate();
}

void WaveSurface::LateUpdate() {
    // The sheet is only for drawing: a headless run never rebuilds it (the heights are answered
    // from the trains), nor does a frame no camera sees it in (the margin covers a camera that
    // moves after this) or one that would build the same sheet again (a paused game).
    if (!m_mesh || eng::Engine::Current().settings().headless) return;
    const int n = resolution + 1;
    if (m_vertices.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return;
    const eng::Vector3 origin = transform().position();
    const double now = eng::Time::timeAsDouble();
    if (now == m_builtTime && origin == m_builtOrigin) return;
    const eng::Bounds sheet{eng::Vector3(0.f),
                            eng::Vector3(size * 0.55f, MaxAmplitude() + 1.f, size * 0.55f)};
    if (!eng::Camera::AnyMaySee(eng::TransformBounds(sheet, transform().localToWorldMatrix()))) return;
    m_builtTime = now;
    m_builtOrigin = origin;
    const float step = size / static_cast<float>(resolution);
    const float half = size * 0.5f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float lx = -half + step * static_cast<float>(i);
            const float lz = -half + step * static_cast<float>(j);
            const float wx = origin.x + lx, wz = origin.z + lz;
            const size_t k = static_cast<size_t>(j * n + i);
            m_vertices[k] = eng::Vector3(lx, GetHeight({wx, 0.f, wz}) - origin.y, lz);
            m_normals[k] = NormalAt(wx, wz);
        }
    m_mesh->SwapVertices(m_vertices);
    m_mesh->SwapNormals(m_normals);
    m_mesh->RecalculateBounds(); // follows the crests, so a wave standing up is never culled
    // The swapped-out buffers come back next frame with the right size (the first swap gives
    // the mesh's empty arrays: size them once).
    if (m_vertices.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) {
        m_vertices.assign(static_cast<size_t>(n) * static_cast<size_t>(n), eng::Vector3(0.f));
        m_normals.assign(m_vertices.size(), eng::vec::up);
    }
}

} // namespace kits
