#include "driving/RacePause.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace driving {

using namespace eng;

void RacePause::ShowStick() {
    if (stick) stick->SetActive(!m_paused && !m_held);
}

void RacePause::Pause() {
    m_paused = true;
    Time::SetTimeScale(0.f);
    if (panel) panel->SetActive(true);
    ShowStick();
}

void RacePause::Resume() {
    m_paused = false;
    m_held = false;
    Time::SetTimeScale(1.f);
    if (panel) panel->SetActive(false);
    ShowStick();
}

bool RacePause::CardOpen() const {
    return shell::HowToPlayOpen();
}

bool RacePause::OverlayOpen() const {
    return shell::SettingsOrHelpOpen();
}

void RacePause::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || m_overlayWasOpen || m_held) return;
    if (m_paused)
        Resume();
    else
        Pause();
}

void RacePause::LateUpdate() {
    const bool card = CardOpen();
    if (!m_paused && card && !m_held) {
        m_held = true; // the first-start card: nothing moves until it is closed
        Time::SetTimeScale(0.f);
        ShowStick();
    } else if (m_held && !card) {
        m_held = false;
        if (!m_paused) Time::SetTimeScale(1.f);
        ShowStick();
    }
    m_overlayWasOpen = OverlayOpen();
}

void RacePause::OnDestroy() {
    if ((m_paused || m_held) && Engine::HasCurrent()) Time::SetTimeScale(1.f);
}

} // namespace driving
