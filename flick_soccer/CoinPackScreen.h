#pragma once
// The coin-pack screen ("BuyCoinPack-cx"): the packs with their prices. A tap on a pack asks the
// build's payment service; its answer is shown on screen. Back returns to the main menu.
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "flick_soccer/TapScreen.h"

namespace flick {

class CoinPackScreen : public TapScreen {
public:
    bool canTap = true;
    std::string tapSfx = "kick";
    eng::Ref<eng::GameObject> message; // shows the service's answer

    bool& tapGate() override { return canTap; }
    void Update() override;

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;
};

} // namespace flick
