/*
 * Stops and restarts the match around one flag, m_paused, which changes together with the pause
 * panel and the game's time. Each frame the key is handled first, then the button and stick are
 * matched to the resulting state, and last the overlay state is kept for the next frame's key.
 */
#include "soccer_frontend/PausePanel.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "kits/Joystick.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"
#include "soccer_frontend/MatchManager.h"

namespace soccer_frontend {

bool PausePanel::PanelUp() const {
    for (const auto& p : panels)
        if (p && p->activeInHierarchy()) return true;
    return false;
}

bool PausePanel::OverlayOpen() {
    return shell::SettingsOrHelpOpen();
}

void PausePanel::Pause() {
    // Without a panel the match is not stopped, since there would be nothing to resume it from.
    if (m_paused || PanelUp() || OverlayOpen() || !panel) return;
    m_paused = true;
    panel->SetActive(true);
    if (manager) manager->PauseGame();
}

void PausePanel::Resume() {
    if (!m_paused || OverlayOpen()) return;
    m_paused = false;
    if (panel) panel->SetActive(false);
    if (manager) manager->ResumeGame();
}

void PausePanel::QuitMatch() {
    // Cleared before leaving, so OnDestroy has no pause left to undo.
    m_paused = false;
    eng::Time::SetTimeScale(1.f); // the menu runs in game time
    if (panel) panel->SetActive(false);
    if (manager) manager->LoadXScene(MatchManager::kLeaveScene);
}

void PausePanel::Start() {
    if (!stick) stick.Reset(eng::FindObjectOfType<kits::Joystick>());
}

void PausePanel::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !m_overlayWasOpen) {
        if (m_paused)
            Resume();
        else
            Pause();
    }
    const bool covered = m_paused || PanelUp() || OverlayOpen();
    // Equal values mean a mismatch: a button that is active while covered must go, an inactive one
    // while uncovered must return.
    if (pauseButton && pauseButton->activeSelf() == covered) pauseButton->SetActive(!covered);
    if (stick) {
        stick->visible = !covered;
        if (stick->enabled() == covered) stick->SetEnabled(!covered);
    }
}

void PausePanel::LateUpdate() {
    m_overlayWasOpen = OverlayOpen();
}

void PausePanel::OnDestroy() {
    // The time scale outlives this component, so being destroyed while paused must not leave the
    // next scene frozen.
    if (m_paused && eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1.f);
}

} // namespace soccer_frontend
