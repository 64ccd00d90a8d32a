#pragma once
// The water-waves kit's surface: an animated sheet of water made of a few directional wave
// trains. The height query and the drawn mesh use the same function of position and game time,
// so whatever floats on the query sits on what the player sees.
//
//   height(x, z, t) = object's y + sum over trains of
//                     amplitude * sin(2 pi / length * (dir . (x, z) - speed * t) + phase)
//
// Each train is a plain sine along its direction; the sum is a height field, so the height at a
// point is exact and cheap (one sine per train). Trains are scene values and may be swapped at
// any time (a calm and a rough sea); a swap fades over `blendSeconds` so nothing on the water is
// thrown about by a sudden jump of the surface.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace eng {
class Mesh;
}

namespace kits {

struct WaveTrain {
    eng::Vector2 direction{1.f, 0.f}; // travel direction in the xz plane (normalised when used)
    float amplitude = 0.f;            // metres from the mean level to a crest
    float length = 10.f;              // metres from crest to crest, > 0
    float speed = 2.f;                // metres per second along `direction`
    float phase = 0.f;                // radians
};

class WaveSurface : public eng::Component {
public:
    static constexpr int kMaxTrains = 6;

    std::vector<WaveTrain> trains; // set in the scene; at most kMaxTrains are used; SetTrains later
    float size = 80.f;             // metres: the drawn sheet is size x size, centred on the object
    int resolution = 64;           // cells along each side of the drawn sheet (2..256)
    float blendSeconds = 3.f;      // seconds a change of trains takes to fade in
    eng::Color color{0.1f, 0.35f, 0.55f, 1.f};

    // World height (y) of the surface under `worldPosition` (its y is ignored), now.
    float GetHeight(const eng::Vector3& worldPosition) const;
    // The same at an explicit time, for tests and drawing.
    float HeightAt(float x, float z, double time) const;
    // The heights under many points at once (their y ignored), now: heights[i] is the surface
    // under points[i], for as many as both hold. The same sum as GetHeight, four points at a
    // time with a vector sine (WaveSurfaceHeights.cpp) where the processor has one; it agrees
    // with GetHeight to a few millionths of the sea's height.
    void GetHeights(std::span<const eng::Vector3> points, std::span<float> heights) const;
    // Upward unit normal of the surface under a point, now (from the slopes of the trains).
    eng::Vector3 NormalAt(float x, float z) const;

    // Replaces the trains, fading from the current surface over `blendSeconds`.
    void SetTrains(const std::vector<WaveTrain>& next);
    // Largest possible height above or below the mean level (sum of amplitudes).
    float MaxAmplitude() const;

    void Awake() override;
    void LateUpdate() override; // rewrites the drawn sheet for this frame's time

private:
    struct Prepared {
        float kx = 0.f, kz = 0.f; // wave vector: direction * 2 pi / length
        float amplitude = 0.f;
        double omega = 0.0; // radians per second
        float phase = 0.f;
    };
    struct Set {
        std::array<Prepared, kMaxTrains> waves{};
        int count = 0;
    };
    static Set Prepare(const std::vector<WaveTrain>& trains);
    // Phases of both sets at `time`, kept for the many queries of one step or frame.
    void Refresh(double time) const;
    float Sum(const Set& set, const std::array<float, kMaxTrains>& phases, float x, float z) const;
    // GetHeights' sum of one set over the points, weighted by `weight`, added into `heights`.
    static void AddSums(const Set& set, const std::array<float, kMaxTrains>& phases, float weight,
                        std::span<const eng::Vector3> points, std::span<float> heights);
    void BuildSheet();

    Set m_current, m_previous;
    double m_blendStart = -1.0; // game time the last change began; < 0: no fade running
    mutable double m_cachedTime = -1.0;
    mutable std::array<float, kMaxTrains> m_phaseNow{}, m_phasePrev{};
    mutable float m_blend = 1.f; // weight of the current set, 0..1
    std::shared_ptr<eng::Mesh> m_mesh;
    std::vector<eng::Vector3> m_vertices, m_normals; // swapped with the mesh's every frame
    double m_builtTime = -1.0;                       // game time and place of the drawn sheet
    eng::Vector3 m_builtOrigin{0.f};
};

} // namespace kits
