#pragma once
// Draws the scene's objects with GL: every enabled camera by depth, the mesh renderers of
// active objects in instanced batches (same mesh, sub-mesh, texture and material switches),
// blended materials far to near, particle billboards, and the debug lines on request.
// Lighting is the brightest enabled directional light plus the ambient colour.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BillboardRenderer.h"
#include "app/Gl.h"
#include "app/GpuMeshCache.h"
#include "app/GpuTextureCache.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/ParticleSystem.h"
#include "engine_interface/render/Renderer.h"

namespace app {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(bool es, std::string& error);
    // Draws into the current framebuffer of `width` x `height` pixels. Below a `scale` of 1 the
    // scene is drawn into an off-screen target of that fraction of the size (0.5 at least) and
    // stretched over the whole framebuffer; what is drawn afterwards (the interface) is not scaled.
    void Render(eng::Scene& scene, int width, int height, const std::vector<eng::DebugLine>* debugLines,
                std::int64_t frame, float scale = 1.f);

    GpuTextureCache& textures() { return m_textures; }
    struct Stats {
        int cameras = 0, drawCalls = 0, instances = 0;
        float scale = 1.f; // of the window's width the scene was drawn at
    };
    const Stats& stats() const { return m_stats; }
    // Cameras drawn in the last frame, in drawing order.
    const std::vector<eng::Camera*>& cameras() const { return m_cameras; }

private:
    struct Item {
        const GpuMesh* mesh;
        int submesh;
        GLuint texture;
        const eng::Material* material;
        bool blended;
        bool cutout;
        eng::Matrix4 model;
        eng::Color color;
        eng::Bounds world; // around the mesh in the world
        float depth;       // view-space distance, for blended items
    };
    void Collect(eng::Scene& scene, std::int64_t frame);
    void DrawScene(int width, int height, const std::vector<eng::DebugLine>* debugLines);
    // The off-screen target of `width` x `height`, made or resized on demand; false when the
    // driver refuses it (the scene is then drawn at full size).
    bool BindTarget(int width, int height);
    void FreeTarget();
    void DrawCamera(const eng::Camera& cam, int width, int height, bool first);
    void DrawItems(const std::vector<const Item*>& items);
    void WriteInstance(const Item& item);

    // One program per fragment path: only cut-out materials discard (elsewhere the software
    // rasteriser tests depth before shading), only textured ones sample, only two-sided ones
    // choose a side's light.
    enum ProgramFlags { kTextured = 1, kCutout = 2, kTwoSided = 4, kProgramCount = 8 };
    struct MeshProgram {
        GLuint id = 0;
        GLint uViewProj = -1, uUv = -1, uTexture = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
              uLit = -1, uCutoff = -1;
        bool Init(int flags, bool es, std::string& error);
    };
    void SetCameraUniforms(const MeshProgram& p, const eng::Matrix4& viewProj);

    std::array<MeshProgram, kProgramCount> m_programs;
    const MeshProgram* m_bound = nullptr; // the program in use while a camera draws
    GLuint m_white = 0;                   // the texture of materials without one
    GLuint m_instanceBuffer = 0;
    GLuint m_targetFbo = 0, m_targetColor = 0, m_targetDepth = 0; // colour: a texture
    GLuint m_stretchProgram = 0, m_stretchVao = 0;
    int m_targetWidth = 0, m_targetHeight = 0;
    GpuMeshCache m_meshes;
    GpuTextureCache m_textures;
    BillboardRenderer m_billboards;

    std::vector<eng::Camera*> m_cameras;
    std::vector<eng::ParticleSystem*> m_particles;
    std::vector<Item> m_items;
    std::vector<const Item*> m_opaque, m_blended;
    std::vector<float> m_instanceData;
    eng::Vector3 m_lightDir{0.f, -1.f, 0.f};
    eng::Color m_lightColor{0.f, 0.f, 0.f};
    Stats m_stats;
};

} // namespace app
