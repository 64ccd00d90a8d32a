#include "soccer_frontend/KickOffPanel.h"

#include "engine_interface/input/Input.h"
#include "shell/HowToPlay.h"
#include "soccer/InGameState_Script.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchManager.h"

namespace soccer_frontend {

void KickOffPanel::Start() {
    // The teams wait at their marks for the button.
    if (InGameState && panel && panel->activeSelf()) InGameState->holdWalkOut = true;
}

void KickOffPanel::Begin() {
    // Runs once; a second pass would zero a running match clock.
    if (m_started) return;
    m_started = true;
    if (InGameState) InGameState->holdWalkOut = false;
    if (matchTimer) matchTimer->StartCountingKickOff();
    if (panel) panel->SetActive(false);
}

void KickOffPanel::KickOffPressed() {
    if (m_started) return;
    if (manager) manager->KICK_OFF_Match();
    Begin();
}

void KickOffPanel::BackPressed() {
    if (m_started) return;
    if (manager) manager->LoadXScene(MatchManager::kLeaveScene);
}

void KickOffPanel::Update() {
    if (m_started || !InGameState) return;
    if (InGameState->state != soccer::InGameState::KICK_OFF0) {
        Begin();
        return;
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !m_overlayWasOpen && !shell::SettingsOrHelpOpen() &&
        panel && panel->activeInHierarchy())
        BackPressed();
}

void KickOffPanel::LateUpdate() {
    m_overlayWasOpen = shell::SettingsOrHelpOpen();
}

} // namespace soccer_frontend
