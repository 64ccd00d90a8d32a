#include "flick_soccer/FlickOverlayKeys.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace flick {

void FlickOverlayKeys::Update() {
    if (!flow) return;
    const bool overlay = shell::SettingsOrHelpOpen();
    if (overlay && !flow->paused() && !m_holding) {
        m_saved = eng::Time::timeScale();
        eng::Time::SetTimeScale(0.f);
        m_holding = true;
    } else if (m_holding && (!overlay || flow->paused())) {
        eng::Time::SetTimeScale(m_saved > 0.f ? m_saved : 1.f);
        m_holding = false;
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !overlay && !m_overlayWasOpen && !flow->gameFinished)
        flow->Pause(!flow->paused());
}

void FlickOverlayKeys::LateUpdate() {
    m_overlayWasOpen = shell::SettingsOrHelpOpen();
}

void FlickOverlayKeys::OnDestroy() {
    if (m_holding && eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1.f);
}

} // namespace flick
