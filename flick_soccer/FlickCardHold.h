#pragma once
// The flick match holds still (the engine pause) while a how-to-play card or the settings are
// open over the running match, such as the card at a player's first match, and runs on when they
// close. Over the pause panel the pause itself holds the match.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "shell/PauseMenu.h"

namespace flick {

class FlickCardHold : public eng::Component {
public:
    FlickCardHold() { SetProcessMode(eng::ProcessMode::Always); }

    eng::Ref<shell::PauseMenu> menu;

    void Update() override;
    void OnDestroy() override;

private:
    bool m_holding = false;
};

} // namespace flick
