#pragma once
// Felt under a sliding piece: every physics step the piece loses a fixed amount of speed (Coulomb
// friction against the board), so it comes to rest in a finite time and distance, v^2 / (2 a).
#include "engine_interface/core/Component.h"

namespace kits {

class FlickFelt : public eng::Component {
public:
    float deceleration = 6.6f; // m/s^2
    bool rim = false;          // the board's rim pushes this piece off the walls (the ball)

    void FixedUpdate() override;
};

} // namespace kits
