/*
 * Draws camera-facing particle quads and debug lines from vertices rebuilt on the CPU for each
 * call. Init must succeed, with a GL context current, before either draw method is used. Both
 * methods fill the same scratch vector and upload it to their own vertex buffer, so nothing in it
 * survives from one call to the next. They change global GL state and set it to fixed values at
 * the end rather than restoring what the caller had.
 */
#include "app/BillboardRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace app {
namespace {

// These bodies carry no #version line; CompileProgram puts the one for desktop GL or GLES in
// front.
const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
const char* kLineVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kLineFs = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// These counts must agree with the attribute offsets in Init and with the order in which the draw
// methods append floats.
constexpr int kParticleFloats = 9; // position 3, uv 2, colour 4
constexpr int kLineFloats = 7;     // position 3, colour 4

} // namespace

// If this fails halfway, the handles made so far stay in the members and the destructor frees
// them.
bool BillboardRenderer::Init(bool es, std::string& error) {
    m_particleProgram = CompileProgram(kParticleVs, kParticleFs, es, error);
    if (!m_particleProgram) return false;
    m_lineProgram = CompileProgram(kLineVs, kLineFs, es, error);
    if (!m_lineProgram) return false;
    m_particleViewProj = glGetUniformLocation(m_particleProgram, "uViewProj");
    m_particleTexture = glGetUniformLocation(m_particleProgram, "uTexture");
    m_lineViewProj = glGetUniformLocation(m_lineProgram, "uViewProj");

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The index buffer binding is stored in the bound vertex array, so this has to follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    // The stride is 9 * 4 = 36 bytes, with uv starting at byte 12 and colour at byte 20.
    const GLsizei stride = kParticleFloats * sizeof(float);
    VertexAttribute(0, 3, stride, 0);
    VertexAttribute(1, 2, stride, 3 * sizeof(float));
    VertexAttribute(2, 4, stride, 5 * sizeof(float));

    glGenVertexArrays(1, &m_lineVao);
    glGenBuffers(1, &m_lineVbo);
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    VertexAttribute(0, 3, kLineFloats * sizeof(float), 0);
    VertexAttribute(1, 4, kLineFloats * sizeof(float), 3 * sizeof(float));
    glBindVertexArray(0);
    return true;
}

// Needs the GL context still current. Init creates all arrays and buffers together, so one nonzero
// handle of each kind stands for the whole group, and after a failed Init the zero handles skip
// the deletes.
BillboardRenderer::~BillboardRenderer() {
    if (m_particleProgram) glDeleteProgram(m_particleProgram);
    if (m_lineProgram) glDeleteProgram(m_lineProgram);
    GLuint vaos[2] = {m_vao, m_lineVao};
    GLuint bufs[3] = {m_vbo, m_ebo, m_lineVbo};
    if (m_vao) glDeleteVertexArrays(2, vaos);
    if (m_vbo) glDeleteBuffers(3, bufs);
}

void BillboardRenderer::DrawParticles(const std::vector<eng::ParticleSystem*>& systems,
                                      const eng::Matrix4& viewProj, const eng::Vector3& camRight,
                                      const eng::Vector3& camUp, GpuTextureCache& textures) {
    if (systems.empty()) return;
    glUseProgram(m_particleProgram);
    glUniformMatrix4fv(m_particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(m_particleTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    glEnable(GL_BLEND);
    // Particles leave the depth buffer untouched, so one transparent quad does not cut out another
    // drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // One draw call per system, because texture and blend mode are chosen per system.
    for (eng::ParticleSystem* ps : systems) {
        if (ps->particleCount() == 0) continue;
        m_vertices.clear();
        for (const eng::Particle& p : ps->particles()) {
            eng::Color c = ps->ColorAt(p);
            // Corners lie half the size from the centre along each axis: with unit camera axes,
            // size 2 gives h = 1 and a quad 2 units wide.
            float h = ps->SizeAt(p) * 0.5f;
            const eng::Vector3 corners[4] = {
                p.position + (-camRight - camUp) * h, p.position + (camRight - camUp) * h,
                p.position + (camRight + camUp) * h, p.position + (-camRight + camUp) * h};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                m_vertices.insert(m_vertices.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k][0],
                                                     uvs[k][1], c.r, c.g, c.b, c.a});
        }
        size_t quads = static_cast<size_t>(ps->particleCount());
        // The index pattern does not depend on the particles, so the buffer is rebuilt only when a
        // system needs more quads than any before it. After 100 quads, a system of 40 just uses
        // the first 240 indices. Quad 1 gets 4, 5, 6 and 4, 6, 7.
        if (quads > m_indexQuads) {
            m_indices.clear();
            for (std::uint32_t q = 0; q < quads; ++q)
                m_indices.insert(m_indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * 4),
                         m_indices.data(), GL_DYNAMIC_DRAW);
            m_indexQuads = quads;
        }
        // glBufferData replaces the whole store, so draws already queued for earlier systems keep
        // their own vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                     m_vertices.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, textures.Get(ps->texture));
        // Additive particles add their alpha-weighted colour to what is behind them; the others
        // cover it in proportion to alpha.
        if (ps->additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    }
    // Later drawing gets normal alpha blending, depth writes and culling back; blending itself
    // stays enabled.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void BillboardRenderer::DrawLines(const std::vector<eng::DebugLine>& lines, const eng::Matrix4& viewProj) {
    if (lines.empty()) return;
    m_vertices.clear();
    // Each line becomes two vertices of 7 floats, both in the line's single colour.
    for (const eng::DebugLine& l : lines) {
        const eng::Vector3 ends[2] = {l.from, l.to};
        for (const auto& p : ends)
            m_vertices.insert(m_vertices.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    glUseProgram(m_lineProgram);
    glUniformMatrix4fv(m_lineViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    // The depth test is switched on whatever its state was before the call.
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace app
