#pragma once
// A wanted-star pickup: it turns in place, and the character walking through it raises the
// wanted level by one (the manager's UpdateStarsCount) and takes it away.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace freeplay {

class FreePlayManager;

class WantedStar : public eng::Component {
public:
    eng::Ref<FreePlayManager> manager;
    float spinDegreesPerSecond = 120.f;

    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace freeplay
