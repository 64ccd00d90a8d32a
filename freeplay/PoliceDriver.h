#pragma once
// Hands the police bot's outputs (kits::PoliceCar) to the car's input: steer to Horizontal,
// throttle to forward, brake to backward. The car's vehicle physics (carController) drives on
// them at its next physics step, as it does for any computer car.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace driving {
class InputManager;
}
namespace kits {
class PoliceCar;
}

namespace freeplay {

class PoliceDriver : public eng::Component {
public:
    eng::Ref<kits::PoliceCar> bot;
    eng::Ref<driving::InputManager> input;

    void FixedUpdate() override;
};

} // namespace freeplay
