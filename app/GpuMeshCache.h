#pragma once
// Meshes on the GPU, uploaded on first use and again when their version changes; entries not
// drawn for a while are freed (dynamic meshes come and go with their objects).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/Gl.h"
#include "engine_interface/render/Mesh.h"

namespace app {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Range {
        GLsizei count = 0; // indices
        size_t offset = 0; // bytes into the index buffer
    };
    std::vector<Range> submeshes;
    eng::Bounds bounds; // around the vertices, in the mesh's own space
    std::uint64_t version = 0;
};

class GpuMeshCache {
public:
    // Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour.
    static constexpr int kVertexFloats = 12;

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded mesh (null when it has nothing to draw). `frame` marks it used.
    const GpuMesh* Get(const eng::Mesh& mesh, std::int64_t frame);
    // Frees meshes not used in the last `frames` frames.
    void Sweep(std::int64_t frame, std::int64_t frames = 120);
    size_t size() const { return m_meshes.size(); }

private:
    struct Entry {
        GpuMesh gpu;
        std::int64_t lastUsed = 0;
    };
    void Upload(const eng::Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<std::uint64_t, Entry> m_meshes;
    std::vector<float> m_scratch;
    std::vector<std::uint32_t> m_indexScratch;
};

} // namespace app
