/*
 * Stops and restarts game time together with the panel, keeping m_paused in step with both.
 */
#include "water/HarbourPause.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace water {

void HarbourPause::Pause() {
    m_paused = true;
    eng::Time::SetTimeScale(0.f);
    if (panel) panel->SetActive(true);
}

void HarbourPause::Resume() {
    m_paused = false;
    eng::Time::SetTimeScale(1.f);
    if (panel) panel->SetActive(false);
}

bool HarbourPause::OverlayOpen() const {
    return shell::SettingsOrHelpOpen();
}

void HarbourPause::Update() {
    // The test uses the overlay state stored by the last LateUpdate, because the Escape press that
    // closes an overlay may already have closed it by now.
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) || m_overlayWasOpen) return;
    if (m_paused)
        Resume();
    else
        Pause();
}

void HarbourPause::LateUpdate() {
    m_overlayWasOpen = OverlayOpen();
}

void HarbourPause::OnDestroy() {
    // Only a pause still in force resets the time scale.
    if (m_paused && eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1.f);
}

} // namespace water
