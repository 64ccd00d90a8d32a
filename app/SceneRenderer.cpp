#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine_interface/core/GameObject.h"

namespace app {
namespace {

// One triangle covering the window, sampling the scene's off-screen target.
const char* kStretchVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kStretchFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// The mesh shaders, one program per combination of the flags below. Light is worked out per
// vertex (the faces of our boxes and planes are flat, so that is exact for them) and the texture
// is only sampled for materials that have one: the fragment work of a plain opaque surface is
// one interpolated colour.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef TWO_SIDED
out vec3 vBack;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float d = dot(n, -uLightDir);
    vec4 c = aColor * iColor;
    vColor = vec4(c.rgb * mix(vec3(1.0), uAmbient + uLightColor * max(d, 0.0), uLit), c.a);
#ifdef TWO_SIDED
    vBack = c.rgb * mix(vec3(1.0), uAmbient + uLightColor * max(-d, 0.0), uLit);
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

const char* kMeshFs = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef TWO_SIDED
in vec3 vBack;
#endif
uniform float uCutoff;
out vec4 fragColor;
void main() {
#ifdef TWO_SIDED
    vec4 c = gl_FrontFacing ? vColor : vec4(vBack, vColor.a);
#else
    vec4 c = vColor;
#endif
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
#ifdef CUTOUT
    if (c.a < uCutoff) discard;
#endif
    fragColor = c;
}
)";

// These are eight vec4 inputs, 128 bytes per instance; the stride and offsets in DrawItems depend
// on WriteInstance adding exactly this many.
constexpr int kInstanceFloats = 32; // model 16, normal matrix 3 x vec4, colour 4
constexpr GLuint kFirstInstanceAttrib = 4;

// Compares whatever DrawItems sets once per batch from the first item. Model matrix and colour are
// left out because they travel per instance. A new per-batch uniform or state needs a test here,
// or items would be drawn with their neighbour's value. The cutoff counts for cutouts alone, as
// other items don't use it.
bool SameBatch(const auto& a, const auto& b) {
    return a->mesh == b->mesh && a->submesh == b->submesh && a->texture == b->texture &&
           a->cutout == b->cutout && a->material->unlit == b->material->unlit &&
           a->material->doubleSided == b->material->doubleSided &&
           a->material->mainTextureScale == b->material->mainTextureScale &&
           a->material->mainTextureOffset == b->material->mainTextureOffset &&
           (!a->cutout || a->material->alphaCutoff == b->material->alphaCutoff);
}

} // namespace

SceneRenderer::~SceneRenderer() {
    for (const MeshProgram& p : m_programs)
        if (p.id) glDeleteProgram(p.id);
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    if (m_stretchProgram) glDeleteProgram(m_stretchProgram);
    if (m_stretchVao) glDeleteVertexArrays(1, &m_stretchVao);
    FreeTarget();
}

bool SceneRenderer::MeshProgram::Init(int flags, bool es, std::string& error) {
    std::string defines;
    if (flags & kTextured) defines += "#define TEXTURED\n";
    if (flags & kCutout) defines += "#define CUTOUT\n";
    if (flags & kTwoSided) defines += "#define TWO_SIDED\n";
    id = CompileProgram((defines + kMeshVs).c_str(), (defines + kMeshFs).c_str(), es, error);
    if (!id) return false;
    uViewProj = glGetUniformLocation(id, "uViewProj");
    uUv = glGetUniformLocation(id, "uUvTransform");
    uTexture = glGetUniformLocation(id, "uTexture");
    uLightDir = glGetUniformLocation(id, "uLightDir");
    uLightColor = glGetUniformLocation(id, "uLightColor");
    uAmbient = glGetUniformLocation(id, "uAmbient");
    uLit = glGetUniformLocation(id, "uLit");
    uCutoff = glGetUniformLocation(id, "uCutoff");
    return true;
}

bool SceneRenderer::Init(bool es, std::string& error) {
    for (int flags = 0; flags < kProgramCount; ++flags)
        if (!m_programs[static_cast<size_t>(flags)].Init(flags, es, error)) return false;
    m_white = m_textures.White();
    glGenBuffers(1, &m_instanceBuffer);
    m_stretchProgram = CompileProgram(kStretchVs, kStretchFs, es, error);
    if (!m_stretchProgram) return false;
    glUseProgram(m_stretchProgram);
    glUniform1i(glGetUniformLocation(m_stretchProgram, "uScene"), 0);
    glGenVertexArrays(1, &m_stretchVao);
    return m_billboards.Init(es, error);
}

void SceneRenderer::Collect(eng::Scene& scene, std::int64_t frame) {
    m_cameras.clear();
    m_particles.clear();
    m_items.clear();
    float bestLight = -1.f;
    m_lightColor = {0.f, 0.f, 0.f};
    for (const auto& obj : scene.objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        for (const auto& c : obj->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<eng::MeshRenderer*>(c.get())) {
                const eng::Mesh* mesh = r->DrawnMesh();
                const GpuMesh* gpu = mesh ? m_meshes.Get(*mesh, frame) : nullptr;
                if (!gpu) continue;
                eng::Matrix4 model = obj->transform().localToWorldMatrix();
                for (int s = 0; s < static_cast<int>(gpu->submeshes.size()); ++s) {
                    const eng::Material* m = r->MaterialFor(s);
                    if (!m || gpu->submeshes[static_cast<size_t>(s)].count == 0) continue;
                    GLuint tex = m_textures.Get(m->mainTexture);
                    bool cutout = m->blend == eng::BlendMode::Cutout;
                    m_items.push_back({gpu, s, tex, m, m->IsBlended(), cutout, model, m->color,
                                       eng::TransformBounds(gpu->bounds, model), 0.f});
                }
            } else if (auto* cam = dynamic_cast<eng::Camera*>(c.get())) {
                m_cameras.push_back(cam);
            } else if (auto* ps = dynamic_cast<eng::ParticleSystem*>(c.get())) {
                m_particles.push_back(ps);
            } else if (auto* light = dynamic_cast<eng::Light*>(c.get())) {
                if (light->type == eng::LightType::Directional && light->intensity > bestLight) {
                    bestLight = light->intensity;
                    m_lightDir = eng::Normalized(light->transform().forward());
                    m_lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                                    light->color.b * light->intensity};
                }
            }
        }
    }
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::Render(eng::Scene& scene, int width, int height,
                           const std::vector<eng::DebugLine>* debugLines, std::int64_t frame, float scale) {
    m_stats = {};
    Collect(scene, frame);
    const float sc = std::clamp(std::isfinite(scale) ? scale : 1.f, 0.5f, 1.f);
    const int sw = std::max(1, static_cast<int>(std::lround(width * sc)));
    const int sh = std::max(1, static_cast<int>(std::lround(height * sc)));
    if ((sw < width || sh < height) && BindTarget(sw, sh)) {
        DrawScene(sw, sh, debugLines);
        // Stretched by one full-window triangle sampling the target (a framebuffer blit takes
        // the software rasteriser's slow path).
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(m_stretchProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_targetColor);
        glBindVertexArray(m_stretchVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // Nothing drawn after the scene tests the window's depth (the interface does not, and
        // the next frame at full size clears it first), so it is not cleared here.
    } else {
        DrawScene(width, height, debugLines);
    }
    glViewport(0, 0, width, height);
    m_stats.scale = static_cast<float>(sw) / static_cast<float>(width);
    m_meshes.Sweep(frame);
}

void SceneRenderer::DrawScene(int width, int height, const std::vector<eng::DebugLine>* debugLines) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (m_cameras.empty()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from the front; the view's z flip keeps that on screen.
    glFrontFace(GL_CW);
    for (size_t i = 0; i < m_cameras.size(); ++i)
        DrawCamera(*m_cameras[i], width, height, i == 0);
    if (debugLines && !m_cameras.empty()) {
        const eng::Camera* cam = eng::Camera::main();
        if (!cam) cam = m_cameras.back();
        m_billboards.DrawLines(*debugLines, cam->ProjectionMatrix() * cam->ViewMatrix());
    }
    glDisable(GL_SCISSOR_TEST);
}

bool SceneRenderer::BindTarget(int width, int height) {
    if (m_targetFbo && width == m_targetWidth && height == m_targetHeight) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
        return true;
    }
    FreeTarget();
    glGenFramebuffers(1, &m_targetFbo);
    glGenTextures(1, &m_targetColor);
    glGenRenderbuffers(1, &m_targetDepth);
    glBindTexture(GL_TEXTURE_2D, m_targetColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        FreeTarget();
        return false;
    }
    m_targetWidth = width;
    m_targetHeight = height;
    return true;
}

void SceneRenderer::FreeTarget() {
    if (m_targetFbo) glDeleteFramebuffers(1, &m_targetFbo);
    if (m_targetColor) glDeleteTextures(1, &m_targetColor);
    if (m_targetDepth) glDeleteRenderbuffers(1, &m_targetDepth);
    m_targetFbo = m_targetColor = m_targetDepth = 0;
    m_targetWidth = m_targetHeight = 0;
}

void SceneRenderer::DrawCamera(const eng::Camera& cam, int width, int height, bool first) {
    ++m_stats.cameras;
    const eng::Vector4 r = cam.rect;
    int x = static_cast<int>(std::lround(r.x * width)), y = static_cast<int>(std::lround(r.y * height));
    int w = static_cast<int>(std::lround(r.z * width)), h = static_cast<int>(std::lround(r.w * height));
    if (w <= 0 || h <= 0) return;
    bool fullScreen = x == 0 && y == 0 && w == width && h == height;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // The first camera and any camera with its own corner of the screen paint their
    // background; a later full-screen camera draws over what is there.
    if (first || !fullScreen) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const eng::Matrix4 view = cam.ViewMatrix();
    const eng::Matrix4 viewProj = cam.ProjectionMatrix() * view;
    m_opaque.clear();
    m_blended.clear();
    const eng::Frustum viewFrustum = eng::Frustum::Of(viewProj);
    for (Item& it : m_items) {
        if (!viewFrustum.MayContain(it.world)) continue;
        if (it.blended) {
            eng::Vector4 p = view * it.model[3];
            it.depth = -p.z;
            m_blended.push_back(&it);
        } else {
            m_opaque.push_back(&it);
        }
    }
    // Plain surfaces first, then textured ones, then cut-outs: the grounds and pitches are the
    // textured surfaces, so what stands on them is in the depth buffer before they are shaded
    // (measured: at most about one shaded fragment per pixel in every scene). Within that, by
    // batch. Stable: items alike keep the scene's order, so what is culled does not decide which
    // of two surfaces at the same depth shows.
    const GLuint white = m_white;
    std::stable_sort(m_opaque.begin(), m_opaque.end(), [white](const Item* a, const Item* b) {
        return std::make_tuple(a->cutout, a->texture != white, a->mesh, a->submesh, a->texture,
                               a->material->unlit) < std::make_tuple(b->cutout, b->texture != white, b->mesh,
                                                                     b->submesh, b->texture,
                                                                     b->material->unlit);
    });
    std::stable_sort(m_blended.begin(), m_blended.end(),
                     [](const Item* a, const Item* b) { return a->depth > b->depth; });

    for (const MeshProgram& p : m_programs)
        SetCameraUniforms(p, viewProj);
    m_bound = &m_programs.back();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    std::sort(m_opaque.begin(), m_opaque.end(), [&](const Item* a, const Item* b) {
        return -(view * a->model[3]).z < -(view * b->model[3]).z;
    });
    DrawItems(m_opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(m_blended);
    glDepthMask(GL_TRUE);
    m_billboards.DrawParticles(m_particles, viewProj, cam.transform().right(), cam.transform().up(),
                               m_textures);
    glDisable(GL_BLEND);
}

void SceneRenderer::SetCameraUniforms(const MeshProgram& p, const eng::Matrix4& viewProj) {
    const eng::Color a = eng::RenderSettings::ambientLight;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(p.uTexture, 0);
    glUniform3f(p.uLightDir, m_lightDir.x, m_lightDir.y, m_lightDir.z);
    glUniform3f(p.uLightColor, m_lightColor.r, m_lightColor.g, m_lightColor.b);
    glUniform3f(p.uAmbient, a.r, a.g, a.b);
}

void SceneRenderer::WriteInstance(const Item& item) {
    const eng::Matrix4& m = item.model;
    glm::mat3 upper(m);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2,
    // 1, 1) multiplies them by (0.5, 1, 1), and the shader restores their length. A flattened
    // object, with a scale of 0 on one axis, has no inverse, so its plain matrix is used.
    glm::mat3 nm = std::fabs(glm::determinant(upper)) > 1e-12f ? glm::inverseTranspose(upper) : upper;
    const float* mp = glm::value_ptr(m);
    m_instanceData.insert(m_instanceData.end(), mp, mp + 16);
    for (int c = 0; c < 3; ++c)
        m_instanceData.insert(m_instanceData.end(), {nm[c].x, nm[c].y, nm[c].z, 0.f});
    m_instanceData.insert(m_instanceData.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
}

void SceneRenderer::DrawItems(const std::vector<const Item*>& items) {
    if (items.empty()) return;
    m_instanceData.clear();
    for (const Item* it : items)
        WriteInstance(*it);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceData.size() * sizeof(float)),
                 m_instanceData.data(), GL_STREAM_DRAW);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    size_t i = 0;
    while (i < items.size()) {
        // Blended items keep their far-to-near order, so they batch only with equal neighbours.
        size_t j = i + 1;
        while (j < items.size() && SameBatch(items[i], items[j]))
            ++j;
        const Item& first = *items[i];
        const eng::Material& mat = *first.material;
        // Only cut-out materials ever discard.
        const int flags = (first.texture != m_white ? kTextured : 0) | (first.cutout ? kCutout : 0) |
                          (mat.doubleSided ? kTwoSided : 0);
        const MeshProgram* p = &m_programs[static_cast<size_t>(flags)];
        if (p != m_bound) glUseProgram(p->id);
        m_bound = p;
        glBindVertexArray(first.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        size_t base = i * kInstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 8; ++a) {
            GLuint loc = kFirstInstanceAttrib + a;
            VertexAttribute(loc, 4, stride, base + a * 16);
            glVertexAttribDivisor(loc, 1);
        }
        glBindTexture(GL_TEXTURE_2D, first.texture);
        glUniform4f(p->uUv, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                    mat.mainTextureOffset.y);
        glUniform1f(p->uLit, mat.unlit ? 0.f : 1.f);
        if (first.cutout) glUniform1f(p->uCutoff, mat.alphaCutoff);
        if (mat.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const GpuMesh::Range& range = first.mesh->submeshes[static_cast<size_t>(first.submesh)];
        glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.offset), static_cast<GLsizei>(j - i));
        ++m_stats.drawCalls;
        m_stats.instances += static_cast<int>(j - i);
        i = j;
    }
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace app
