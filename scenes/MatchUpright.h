#pragma once
// The 11-a-side held upright (a phone taller than wide). The match's and the training pitch's
// interface take the upright reference screen, so the action buttons keep a thumb's size instead
// of shrinking to fit 1280 across; the mini-map moves under the score strip (out of the thumbs'
// way), the key hints and the restart prompt under it, and the MATCH DAY panel is laid out in a
// column. The camera's lens widens while upright (UprightLens), so the chase shows the lines and a
// box's worth of pitch instead of a 30 m slice.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Scene.h"

namespace scenes::match {

class UprightLens : public eng::Component {
public:
    float minHorizontalDegrees = 56.f; // the narrowest sideways view upright
    float maxDegrees = 100.f;          // the widest vertical field of view it opens to

    // The vertical field of view that shows at least `minHorizontal` degrees across at `aspect`
    // (width over height), never below `wide` (the lens as built) nor above `widest`.
    static float FieldOfView(float wide, float aspect, float minHorizontal, float widest);

    void Start() override;
    void LateUpdate() override;

private:
    float m_wide = 0.f; // the lens as built
};

// Adds the upright places of the match interface (and of the match's panels where the scene has
// them) and the upright lens on the main camera.
void AddUprightLayout(eng::Scene& scene);

} // namespace scenes::match
