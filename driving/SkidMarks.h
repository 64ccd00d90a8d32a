#pragma once
// Skid marks: one SkidmarkMesh per scene (on "SkidmarksController") keeps every car's marks in
// one ring of mark sections drawn as a single dynamic mesh of quads; a WheelSkid on each physics
// wheel decides every frame whether its wheel skids and adds the next section of its mark.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/physics/WheelCollider.h"
#include "engine_interface/render/Mesh.h"
#include "engine_interface/render/Renderer.h"

namespace driving {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// One section of a mark.
struct MarkSection {
    eng::Vector3 Pos{0.f};             // centre, lifted along the normal
    eng::Vector3 Normal{0.f};          // ground normal
    eng::Vector4 Tangent{0.f};         // sideways unit direction across the mark, w = 1
    eng::Vector3 Posl{0.f}, Posr{0.f}; // edge points
    Color32 Colour;
    int LastIndex = -1; // previous section of the same mark, -1 at a mark's start
};

class SkidmarkMesh : public eng::Component {
public:
    static constexpr int MAX_MARKS = 2048;
    static constexpr float MARK_WIDTH = 0.35f;
    static constexpr float GROUND_OFFSET = 0.02f;
    static constexpr float MIN_DISTANCE = 0.25f;
    static constexpr float MIN_SQR_DISTANCE = MIN_DISTANCE * MIN_DISTANCE;
    static constexpr float MAX_OPACITY = 1.f;

    eng::Material skidmarksMaterial; // scene

    // Adds a black section with alpha = opacity * 255; returns its index, `lastIndex` when the
    // point is too close to the previous section, or -1 when nothing is drawn.
    int AddSkidMark(const eng::Vector3& pos, const eng::Vector3& normal, float opacity, int lastIndex);
    int AddSkidMark(const eng::Vector3& pos, const eng::Vector3& normal, Color32 colour, int lastIndex);

    const std::vector<MarkSection>& skidmarks() const { return m_skidmarks; }
    int markIndex() const { return m_markIndex; }
    int sectionsAdded() const { return m_added; } // since the scene started
    const std::vector<eng::Vector3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    const std::vector<eng::Vector4>& tangents() const { return m_tangents; } // not drawn by the engine
    const eng::Mesh* mesh() const { return m_mesh.get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Prepare();
    void UpdateSkidmarksMesh(int slot);

    std::vector<MarkSection> m_skidmarks;
    int m_markIndex = 0;
    int m_added = 0;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::vector<eng::Vector3> m_vertices, m_normals;
    std::vector<eng::Vector4> m_tangents;
    std::vector<eng::Color> m_colors;
    std::vector<eng::Vector2> m_uvs;
    std::vector<std::uint32_t> m_triangles;
    bool meshUpdated = false;                        // the ring holds changes the mesh does not show yet
    eng::Vector3 m_changedLo{0.f}, m_changedHi{0.f}; // the box around them
    Color32 black{0, 0, 0, 255};
};

// On a physics wheel's object.
class WheelSkid : public eng::Component {
public:
    static constexpr float SKID_FX_SPEED = 0.5f;
    static constexpr float MAX_SKID_INTENSITY = 20.f;
    static constexpr float WHEEL_SLIP_MULTIPLIER = 10.f;

    eng::Ref<eng::Rigidbody> rb; // scene: the car's body
    eng::Ref<SkidmarkMesh> skidmarksController;
    int lastSkid = -1;
    float lastPhysicsStepTime = 0.f;
    // Metres per second of slip added to the skid threshold per m/s of forward speed: at racing speed a car
    // always slides a little, and only a slide a player sees should mark the road. 0: the fixed
    // threshold alone.
    float thresholdPerSpeed = 0.f;

    // The skid strength for a wheel state: sideways speed (m/s), forward speed (m/s) and rim speed
    // (m/s); negative when the wheel does not skid.
    static float Intensity(float sideways, float forward, float rim, float thresholdPerSpeed = 0.f);

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    eng::Ref<eng::WheelCollider> m_wheel;
};

} // namespace driving
