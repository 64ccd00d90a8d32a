/*
 * Stops the clock and swaps the play controls for the pause panel, then undoes both on resuming.
 * Pause stores which controls were showing, and Resume relies on that list having the same order.
 * Update turns Escape into one or the other, guided by the overlay state that LateUpdate saved on
 * the previous frame.
 */
#include "freeplay/FreePlayPause.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "freeplay/FreePlayManager.h"
#include "shell/BrivoGameManager.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace freeplay {

void FreePlayPause::Pause() {
    // A second call would record the controls as already hidden, and Resume would then bring none
    // back.
    if (m_paused) return;
    m_paused = true;
    eng::Time::SetTimeScale(0.f);
    // The fire and jump keys press on-screen buttons: hidden, they do nothing while paused.
    m_controlsWereActive.clear();
    for (auto& c : controls) {
        // An entry is stored for a missing control too, which keeps both lists aligned by index.
        m_controlsWereActive.push_back(c && c->activeSelf());
        if (c) c->SetActive(false);
    }
    if (panel) panel->SetActive(true);
}

void FreePlayPause::Resume() {
    if (!m_paused) return;
    m_paused = false;
    eng::Time::SetTimeScale(1.f);
    if (panel) panel->SetActive(false);
    // A control that was hidden before the pause stays hidden.
    for (size_t i = 0; i < controls.size() && i < m_controlsWereActive.size(); ++i)
        if (controls[i] && m_controlsWereActive[i]) controls[i]->SetActive(true);
}

void FreePlayPause::BackToMenu() {
    // The time scale is global, so it is restored before the menu loads; otherwise the menu would
    // start with time stopped.
    eng::Time::SetTimeScale(1.f);
    shell::BrivoGameManager::LoadSceneByName("Menu");
}

bool FreePlayPause::OverlayOpen() const {
    return shell::SettingsOrHelpOpen();
}

void FreePlayPause::Update() {
    // Uses the previous frame's overlay state because the overlay may handle the same key press
    // first and already be closed when this runs.
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) || m_overlayWasOpen) return;
    if (!m_paused && manager && manager->inGunStore()) return;
    if (m_paused)
        Resume();
    else
        Pause();
}

void FreePlayPause::LateUpdate() {
    m_overlayWasOpen = OverlayOpen();
}

void FreePlayPause::OnDestroy() {
    // Changes the clock only if this pause stopped it and an engine still exists during teardown.
    if (m_paused && eng::Engine::HasCurrent()) eng::Time::SetTimeScale(1.f);
}

} // namespace freeplay
