#pragma once
// The mini-map: the circuit seen from above in a small panel, one dot per car moved every frame.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class RaceMiniMap : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> cars;
    std::vector<eng::Ref<eng::RectTransform>> dots; // same order
    eng::Vector2 worldMin{0.f}, worldMax{1.f};      // x and z of the area shown
    eng::Vector2 size{200.f, 200.f};                // reference pixels of the map

    // Where a world point sits on the map, from its bottom left corner.
    eng::Vector2 MapPoint(const eng::Vector3& world) const;
    void LateUpdate() override;
};

} // namespace driving
