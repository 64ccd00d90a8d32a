#pragma once
// A flat-world projectile: its object goes on its first contact with another body.
#include "engine_interface/core/Component.h"

namespace freeplay {

class Projectile : public eng::Component {
public:
    void OnCollisionEnter(const eng::Collision& collision) override;
};

} // namespace freeplay
