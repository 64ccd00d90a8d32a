#pragma once
// Triangle meshes as drawing data: the built-in primitives and dynamic meshes that game code
// fills (skid marks, goal nets). No graphics API here; the app uploads a mesh when its
// version changes.
//
// Winding: a front face winds clockwise when seen from the side its normal points to, as in
// the engine's left-handed world (+Z forward, +Y up, +X right). Faces seen from behind are
// not drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine_interface/core/Math.h"

namespace eng {

enum class PrimitiveType {
    Box,      // 1 x 1 x 1, centred
    Sphere,   // diameter 1
    Capsule,  // along Y, height 2, radius 0.5
    Cylinder, // along Y, height 2, radius 0.5
    Plane,    // 10 x 10 in XZ, facing +Y
    Quad,     // 1 x 1 in XY, facing -Z (seen by a camera looking along +Z)
};

struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f}; // half the size
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Setters replace a whole array and mark the mesh changed.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Indices into the vertex array, three per triangle; one list per material slot.
    void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);
    void SetSubMeshCount(int count);
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    void SetBounds(const Bounds& b) { m_bounds = b; } // e.g. a huge box for a mesh that must never be culled
    // Hint that the mesh changes often (uploaded for streaming).
    void MarkDynamic() { m_dynamic = true; }

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    int subMeshCount() const { return static_cast<int>(m_submeshes.size()); }
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    const Bounds& bounds() const { return m_bounds; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    bool dynamic() const { return m_dynamic; }

    // Identity and change counter for the app's upload cache.
    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }

    // Shared, immutable built-in shapes.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> Build(PrimitiveType type);

private:
    void Touch() { ++m_version; }

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<std::vector<std::uint32_t>> m_submeshes;
    Bounds m_bounds;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
    bool m_dynamic = false;
};

} // namespace eng
