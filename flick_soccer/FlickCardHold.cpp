#include "flick_soccer/FlickCardHold.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "shell/HowToPlay.h"

namespace flick {

void FlickCardHold::Update() {
    const bool pausedByMenu = menu && menu->paused();
    const bool overlay = shell::SettingsOrHelpOpen();
    if (overlay && !pausedByMenu && !m_holding) {
        eng::Time::SetPaused(true);
        m_holding = true;
    } else if (m_holding && (!overlay || pausedByMenu)) {
        if (!pausedByMenu) eng::Time::SetPaused(false);
        m_holding = false;
    }
}

void FlickCardHold::OnDestroy() {
    if (m_holding && eng::Engine::HasCurrent()) eng::Time::SetPaused(false);
}

} // namespace flick
