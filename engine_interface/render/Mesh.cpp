/*
 * Stores triangle meshes and generates the built-in shapes. Builder gathers vertices, normals, UVs
 * and indices from flat faces, surfaces of revolution and discs; Mesh::Build moves the result into
 * a new mesh and works out its bounds, and Primitive keeps one shared copy per shape. Changes to
 * the arrays raise the version, which together with the id shows that an uploaded copy is stale.
 * Bounds stand apart: the vertex setters do not refresh them and recalculating them does not raise
 * the version, so call RecalculateBounds or SetBounds after filling in vertices.
 */
#include "engine_interface/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {

// Starts at 1, so no mesh gets id 0. Atomic, so that meshes constructed on different threads still
// get distinct ids.
std::atomic<std::uint64_t> g_nextMeshId{1};

constexpr float kPi = 3.14159265358979f;

// Building helper: collects vertices and adds triangles turned so that they face the way the
// vertex normals point (clockwise seen from the front: Cross(b - a, c - a) is the outward normal).
struct Builder {
    // The three vertex arrays grow in step: one index addresses the same vertex in each of them.
    // Vertex is what keeps them equal in length.
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tris;

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
        pos.push_back(p);
        nrm.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(pos.size() - 1);
    }
    // The caller need not care about winding, but the three normals must already point outward.
    // For the box face at z = -0.5, the corners a, b, c give a cross product along +Z while the
    // normals point to -Z; the dot product is negative, so b and c are swapped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 face = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
        // This is the squared length of the cross product. It is zero when two corners coincide,
        // as they do in the rings at a sphere's poles, and such a triangle would have no direction
        // to test.
        if (glm::dot(face, face) < 1e-12f) return; // degenerate (at a pole)
        Vector3 n = nrm[a] + nrm[b] + nrm[c];
        if (glm::dot(face, n) < 0.f) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { // a-b-c-d around
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle facing `normal`, upright for a viewer looking at it with `up` up.
    void Face(const Vector3& center, const Vector3& normal, const Vector3& up, Vector2 size,
              Vector2 uvScale = {1.f, 1.f}) {
        // The normal is negated because the viewer looks against it. For a normal of -Z and up of
        // +Y this gives +X, so u grows to the viewer's right. Both vectors must be unit length and
        // perpendicular, or the rectangle comes out scaled or skewed.
        Vector3 right = glm::cross(up, -normal);
        Vector3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
        auto a = Vertex(center - r - u, normal, {0.f, 0.f});
        auto b = Vertex(center + r - u, normal, {uvScale.x, 0.f});
        auto c = Vertex(center + r + u, normal, {uvScale.x, uvScale.y});
        auto d = Vertex(center - r + u, normal, {0.f, uvScale.y});
        Quad(a, b, c, d);
    }
    // A surface of revolution about Y from rings (bottom to top): y, radius, normal (radial, y).
    struct Ring {
        float y, radius, nRadial, nY, v;
    };
    // Places segments + 1 vertices on each ring and joins neighbouring rings with quads. The last
    // vertex of a ring repeats the first one's position but has u = 1 instead of 0; sharing one
    // vertex would squeeze the whole texture backwards into the final segment.
    void Lathe(const std::vector<Ring>& rings, int segments) {
        std::uint32_t base = static_cast<std::uint32_t>(pos.size());
        for (const Ring& r : rings)
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                Vector3 dir(std::cos(phi), 0.f, std::sin(phi));
                Vertex(dir * r.radius + Vector3(0.f, r.y, 0.f),
                       glm::normalize(dir * r.nRadial + Vector3(0.f, r.nY, 0.f)),
                       {static_cast<float>(s) / static_cast<float>(segments), r.v});
            }
        // Vertices per ring: 25 for 24 segments. Vertex s of ring i is therefore base + i * 25 +
        // s, and adding one row reaches the same angle on the ring above.
        std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
                std::uint32_t a = base + i * row + s, b = a + 1, c = a + row + 1, d = a + row;
                Quad(a, b, c, d);
            }
    }
    // A flat disc at height y facing up or down.
    void Disc(float y, float radius, bool up, int segments) {
        // The disc has its own rim vertices, even where it closes a lathed side, because the cap's
        // normals point along Y and the side's point outward. Sharing them would round off the
        // shading at the edge.
        Vector3 n(0.f, up ? 1.f : -1.f, 0.f);
        auto center = Vertex({0.f, y, 0.f}, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(pos.size());
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vertex({std::cos(phi) * radius, y, std::sin(phi) * radius}, n,
                   {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // The same index order serves both directions, since Triangle turns the fan to match n.
        for (int s = 0; s < segments; ++s)
            Triangle(center, first + s, first + s + 1);
    }
};

// Returns steps + 1 rings from bottom to top, as Lathe expects. The lower half runs from the pole
// (-90 degrees) to the equator, the upper half from the equator to the pole (+90 degrees). On a
// unit circle cosine and sine are also the radial and vertical parts of the normal. v goes evenly
// from v0 to v1.
std::vector<Builder::Ring> Hemisphere(float centerY, float radius, bool upper, int steps, float v0,
                                      float v1) {
    std::vector<Builder::Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float theta = upper ? t * kPi * 0.5f : -kPi * 0.5f + t * kPi * 0.5f;
        rings.push_back({centerY + radius * std::sin(theta), radius * std::cos(theta), std::cos(theta),
                         std::sin(theta), v0 + (v1 - v0) * t});
    }
    return rings;
}

} // namespace

// A copy is a mesh of its own: it takes a fresh id and its version starts again at 1, so it cannot
// be mistaken for the source in a cache keyed by id.
Mesh::Mesh() : m_id(g_nextMeshId++) {}
Mesh::Mesh(const Mesh& o)
    : m_vertices(o.m_vertices), m_normals(o.m_normals), m_uv(o.m_uv), m_colors(o.m_colors),
      m_submeshes(o.m_submeshes), m_bounds(o.m_bounds), m_id(g_nextMeshId++), m_dynamic(o.m_dynamic) {}
// The target keeps its own id and counts up its version, since it is the same mesh with new
// contents.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    m_vertices = o.m_vertices;
    m_normals = o.m_normals;
    m_uv = o.m_uv;
    m_colors = o.m_colors;
    m_submeshes = o.m_submeshes;
    m_bounds = o.m_bounds;
    m_dynamic = o.m_dynamic;
    Touch();
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    m_normals = std::move(n);
    Touch();
}
// Hands the previous array back through v, so a caller that rebuilds the mesh every frame can
// alternate two buffers without allocating.
void Mesh::SwapVertices(std::vector<Vector3>& v) {
    m_vertices.swap(v);
    Touch();
}
void Mesh::SwapNormals(std::vector<Vector3>& n) {
    m_normals.swap(n);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    m_colors = std::move(c);
    Touch();
}

// Slots below a new submesh that do not exist yet are created empty. A negative slot is ignored
// without raising the version. Seven indices, for example, are cut to six.
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
    if (submesh < 0) return;
    if (static_cast<size_t>(submesh) >= m_submeshes.size())
        m_submeshes.resize(static_cast<size_t>(submesh) + 1);
    triangles.resize(triangles.size() / 3 * 3); // a partial triangle is dropped
    m_submeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    Touch();
}

// Lowering the count discards the triangle lists at the end; raising it adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    m_submeshes.resize(static_cast<size_t>(std::max(0, count)));
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Gives the out-of-range case something that outlives the call, as the function returns a
    // reference.
    static const std::vector<std::uint32_t> kNone;
    if (submesh < 0 || static_cast<size_t>(submesh) >= m_submeshes.size()) return kNone;
    return m_submeshes[static_cast<size_t>(submesh)];
}

// Leaves the id and the dynamic hint alone, so the same mesh can be refilled.
void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_submeshes.clear();
    m_bounds = {};
    Touch();
}

// The cross product's length is twice the triangle's area, so summing it unnormalized lets large
// triangles weigh more in a shared vertex's normal. Vertices shared between submeshes are smoothed
// across them too.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size(), Vector3(0.f));
    for (auto& tris : m_submeshes)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Triangles that point past the vertex array are skipped, as when the vertices were
            // shortened before the indices were replaced.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            Vector3 f = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    for (auto& v : n)
        v = Normalized(v);
    m_normals = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (auto& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Extents are half sizes: a span from -1 to 3 gives centre 1 and extent 2.
    m_bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Returns a new mesh that the caller may change, unlike the shared one from Primitive. All
// triangles go into submesh 0.
std::shared_ptr<Mesh> Mesh::Build(PrimitiveType type) {
    Builder b;
    const int seg = 24;
    switch (type) {
    case PrimitiveType::Box:
        // Each side has four vertices of its own, 24 in all, so that normals stay flat and the
        // texture fills every side.
        b.Face({0.f, 0.f, -0.5f}, vec::back, vec::up, {1.f, 1.f});
        b.Face({0.f, 0.f, 0.5f}, vec::forward, vec::up, {1.f, 1.f});
        b.Face({0.5f, 0.f, 0.f}, vec::right, vec::up, {1.f, 1.f});
        b.Face({-0.5f, 0.f, 0.f}, vec::left, vec::up, {1.f, 1.f});
        b.Face({0.f, 0.5f, 0.f}, vec::up, vec::forward, {1.f, 1.f});
        b.Face({0.f, -0.5f, 0.f}, vec::down, vec::back, {1.f, 1.f});
        break;
    case PrimitiveType::Sphere: {
        auto rings = Hemisphere(0.f, 0.5f, false, 8, 0.f, 0.5f);
        auto top = Hemisphere(0.f, 0.5f, true, 8, 0.5f, 1.f);
        // The upper half's first ring is the equator that the lower half already ended with;
        // keeping it would add a band of zero height.
        rings.insert(rings.end(), top.begin() + 1, top.end());
        b.Lathe(rings, seg);
        break;
    }
    case PrimitiveType::Capsule: {
        auto rings = Hemisphere(-0.5f, 0.5f, false, 6, 0.f, 0.25f);
        auto top = Hemisphere(0.5f, 0.5f, true, 6, 0.75f, 1.f);
        rings.insert(rings.end(), top.begin(), top.end()); // the equators join as the straight part
        b.Lathe(rings, seg);
        break;
    }
    case PrimitiveType::Cylinder:
        b.Lathe({{-1.f, 0.5f, 1.f, 0.f, 0.f}, {1.f, 0.5f, 1.f, 0.f, 1.f}}, seg);
        b.Disc(1.f, 0.5f, true, seg);
        b.Disc(-1.f, 0.5f, false, seg);
        break;
    case PrimitiveType::Plane:
        b.Face(vec::zero, vec::up, vec::forward, {10.f, 10.f});
        break;
    case PrimitiveType::Quad:
        b.Face(vec::zero, vec::back, vec::up, {1.f, 1.f});
        break;
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(b.pos));
    m->SetNormals(std::move(b.nrm));
    m->SetUVs(std::move(b.uv));
    m->SetTriangles(std::move(b.tris));
    m->RecalculateBounds();
    return m;
}

// Built on first request and then kept for the life of the process. The array needs one slot per
// PrimitiveType value, so it must grow along with the enum.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<const Mesh> cache[6];
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) slot = Build(type);
    return slot;
}

} // namespace eng
