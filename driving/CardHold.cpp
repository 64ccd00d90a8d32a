#include "driving/CardHold.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "shell/HowToPlay.h"

namespace driving {

using namespace eng;

void CardHold::Update() {
    if (pause && pause->paused()) {
        m_held = false; // the panel's pause now
        return;
    }
    const bool overlay = shell::SettingsOrHelpOpen();
    if (overlay != m_held) {
        Time::SetPaused(overlay);
        m_held = overlay;
    }
}

void CardHold::OnDestroy() {
    if (m_held && Engine::HasCurrent()) Time::SetPaused(false);
    m_held = false;
}

} // namespace driving
