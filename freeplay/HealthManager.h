#pragma once
// The health component shots report their hits to. It keeps no health of its own: things that
// react to hits (practice targets, say) derive from it and override TakeDamage.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace freeplay {

class HealthManager : public eng::Component {
public:
    // location: world hit point; direction: the shot's direction (not normalised); damage: the
    // weapon's bullet damage.
    virtual void TakeDamage(eng::Vector3 location, eng::Vector3 direction, float damage) {
        (void)location;
        (void)direction;
        (void)damage;
    }
};

} // namespace freeplay
