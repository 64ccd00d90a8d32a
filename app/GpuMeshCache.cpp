#include "app/GpuMeshCache.h"

namespace app {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, e] : m_meshes)
        Free(e.gpu);
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu = {};
}

const GpuMesh* GpuMeshCache::Get(const eng::Mesh& mesh, std::int64_t frame) {
    // Returns before touching the entry, so a mesh that has become empty ages out through Sweep.
    if (mesh.vertexCount() == 0) return nullptr;
    Entry& e = m_meshes[mesh.id()];
    e.lastUsed = frame;
    // A new entry starts at version 0, so a mesh's version must be nonzero for its first upload.
    if (e.gpu.version != mesh.version()) Upload(mesh, e.gpu);
    // The pointer stays valid until Sweep erases the entry, as map growth does not move elements.
    return e.gpu.submeshes.empty() ? nullptr : &e.gpu;
}

void GpuMeshCache::Upload(const eng::Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    const size_t count = v.size();
    m_scratch.resize(count * kVertexFloats);
    eng::Vector3 lo = v[0], hi = v[0];
    for (size_t i = 0; i < count; ++i) {
        lo = glm::min(lo, v[i]);
        hi = glm::max(hi, v[i]);
        float* o = &m_scratch[i * kVertexFloats];
        eng::Vector3 nn = i < n.size() ? n[i] : eng::Vector3(0.f, 1.f, 0.f);
        eng::Vector2 t = i < uv.size() ? uv[i] : eng::Vector2(0.f);
        eng::Color cc = i < c.size() ? c[i] : eng::Color::White();
        const float vals[kVertexFloats] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z,
                                           t.x,    t.y,    cc.r,   cc.g, cc.b, cc.a};
        for (int k = 0; k < kVertexFloats; ++k)
            o[k] = vals[k];
    }
    // Indices out of range are dropped with their triangle, so bad game data cannot read past the buffer.
    m_indexScratch.clear();
    gpu.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        GpuMesh::Range r;
        r.offset = m_indexScratch.size() * sizeof(std::uint32_t);
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            if (tris[i] < count && tris[i + 1] < count && tris[i + 2] < count)
                m_indexScratch.insert(m_indexScratch.end(), {tris[i], tris[i + 1], tris[i + 2]});
        r.count = static_cast<GLsizei>(m_indexScratch.size() * sizeof(std::uint32_t) - r.offset) / 4;
        gpu.submeshes.push_back(r);
    }
    // The box of every vertex, used or not: the drawing culls with it whatever the mesh's own says.
    gpu.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    bool anyIndex = !m_indexScratch.empty();
    if (!anyIndex) gpu.submeshes.clear();

    GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(float)), m_scratch.data(),
                 usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_indexScratch.size() * sizeof(std::uint32_t)),
                 m_indexScratch.data(), usage);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        VertexAttribute(a, sizes[a], stride, offset);
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    gpu.version = mesh.version();
}

void GpuMeshCache::Sweep(std::int64_t frame, std::int64_t frames) {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // With the default 120, a mesh last used in frame 100 survives frame 220 and is freed in
        // 221.
        if (frame - it->second.lastUsed > frames) {
            Free(it->second.gpu);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace app
