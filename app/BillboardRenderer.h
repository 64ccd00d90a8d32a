#pragma once
// Streams of simple vertices drawn each frame: particle billboards facing the camera and the
// debug lines overlay.
#include <vector>

#include "app/Gl.h"
#include "app/GpuTextureCache.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/render/DebugDraw.h"
#include "engine_interface/render/ParticleSystem.h"

namespace app {

class BillboardRenderer {
public:
    bool Init(bool es, std::string& error);
    ~BillboardRenderer();

    // Particles of the given effects for one camera (right/up axes in world space).
    void DrawParticles(const std::vector<eng::ParticleSystem*>& systems, const eng::Matrix4& viewProj,
                       const eng::Vector3& camRight, const eng::Vector3& camUp, GpuTextureCache& textures);
    // Lines drawn over the scene without depth test.
    void DrawLines(const std::vector<eng::DebugLine>& lines, const eng::Matrix4& viewProj);

private:
    GLuint m_particleProgram = 0, m_lineProgram = 0;
    GLint m_particleViewProj = -1, m_particleTexture = -1, m_lineViewProj = -1;
    GLuint m_vao = 0, m_vbo = 0, m_ebo = 0, m_lineVao = 0, m_lineVbo = 0;
    size_t m_indexQuads = 0;
    std::vector<float> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

} // namespace app
