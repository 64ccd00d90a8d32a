#pragma once
// The drive waits while the mode's how-to-play card is open on its first start (or the settings
// screen is open outside the pause panel): the engine pause holds it, so a new player reads the
// card before the cars move. Inside the pause panel the panel holds the drive.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "shell/PauseMenu.h"

namespace driving {

class CardHold : public eng::Component {
public:
    CardHold() { SetProcessMode(eng::ProcessMode::Always); }

    eng::Ref<shell::PauseMenu> pause;

    bool held() const { return m_held; }
    void Update() override;
    void OnDestroy() override; // a scene left while held does not leave the engine paused

private:
    bool m_held = false;
};

} // namespace driving
