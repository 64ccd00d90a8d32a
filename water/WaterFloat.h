#pragma once
// Makes a body float on the scene's wave surface. Every physics step it samples the wave height
// under its float points, takes their mean as the local water line and the plane through them
// as the surface normal, then: above the line the body falls (its weight fading to nothing as
// its centre comes within 1 m of the line); below it the water lifts it (growing with depth to
// one gravity at 1 m) or, with AttachToSurface, holds it on the line. Under water it rides the
// rise and fall of the line and turns its up axis towards the surface normal.
//
// The component applies gravity itself (the body's own gravity is switched off). Both the lift
// and the weight are accelerations: a heavy crate floats the same way as a light buoy.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "kits/WaveSurface.h"

namespace water {

class WaterFloat : public eng::Component {
public:
    float AirDrag = 1.f;          // linear drag while the centre is not below the water line
    float WaterDrag = 10.f;       // linear drag while the water line is above the centre
    bool AffectDirection = true;  // under water, lift along the surface normal rather than straight up
    bool AttachToSurface = false; // under water, snap the centre onto the line instead of lifting
    std::vector<eng::Ref<eng::GameObject>> FloatPoints; // scene: sample points on the hull
    eng::Ref<eng::Rigidbody> Body;                      // found at creation
    eng::Ref<kits::WaveSurface> WaveSurface;            // found at creation (the scene's first)
    float WaterLine = 0.f;                              // mean wave height under the points, metres
    std::vector<eng::Vector3> WaterLinePoints; // each float point with y on the surface; one per point
    eng::Vector3 smoothVectorRotation{0.f};    // velocity state of the up-axis smoothing
    eng::Vector3 TargetUp{0.f, 1.f, 0.f};      // the surface normal, then its smoothed value
    eng::Vector3 centerOffset{0.f};            // world offset from the position to the points' centroid

    // The object's position plus centerOffset (the offset does not turn with the body).
    eng::Vector3 Center() const;

    void Awake() override;
    void FixedUpdate() override;

    // Debug drawing of the float points, the water-line points and the line under the centre.
    void DrawGizmos() const;

private:
    bool m_floating = false;      // set up at creation: a body, a surface and at least one float point
    std::vector<float> m_heights; // the surface under each float point, this step; one per point
};

} // namespace water
