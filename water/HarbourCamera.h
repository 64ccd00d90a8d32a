#pragma once
// A chase camera behind the boat: it keeps `distance` metres behind and `height` metres above the
// hull along the boat's level heading, eases there with a critically damped spring, and looks a
// little ahead of the bow. The waves' pitch and roll stay out of the view.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace water {

class HarbourCamera : public eng::Component {
public:
    eng::Ref<eng::GameObject> target; // scene: the boat
    // High and far enough that a rough sea's crests between the camera and the hull do not hide it.
    float distance = 13.f;    // metres behind the boat
    float height = 8.f;       // metres above it
    float lookAhead = 3.f;    // metres ahead of the boat the view aims at
    float smoothTime = 0.35f; // seconds the camera takes to settle behind the boat

    void Start() override;
    void LateUpdate() override;

private:
    eng::Vector3 Desired(eng::Vector3& lookAt) const;
    eng::Vector3 m_velocity{0.f};
    eng::Vector3 m_heading{0.f, 0.f, 1.f}; // last level heading (kept when the bow points straight up)
};

} // namespace water
