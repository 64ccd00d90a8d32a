#include "soccer_frontend/PausePanel.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "kits/Joystick.h"
#include "soccer_frontend/MatchManager.h"

namespace soccer_frontend {

bool PausePanel::paused() const {
    return panel && panel->activeSelf();
}

bool PausePanel::PanelUp() const {
    for (const auto& p : panels)
        if (p && p->activeInHierarchy()) return true;
    return false;
}

void PausePanel::Pause() {
    if (paused() || PanelUp() || !panel) return;
    panel->SetActive(true);
    if (manager) manager->PauseGame();
}

void PausePanel::Resume() {
    if (!paused()) return;
    panel->SetActive(false);
    if (manager) manager->ResumeGame();
}

void PausePanel::QuitMatch() {
    eng::Time::SetTimeScale(1.f); // the menu runs in game time
    if (panel) panel->SetActive(false);
    if (manager) manager->LoadXScene(MatchManager::kLeaveScene);
}

void PausePanel::Start() {
    if (!stick) stick.Reset(eng::FindObjectOfType<kits::Joystick>());
}

void PausePanel::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
        if (paused())
            Resume();
        else
            Pause();
    }
    const bool covered = paused() || PanelUp();
    if (pauseButton && pauseButton->activeSelf() == covered) pauseButton->SetActive(!covered);
    if (stick) {
        stick->visible = !covered;
        if (stick->enabled() == covered) stick->SetEnabled(!covered);
    }
}

} // namespace soccer_frontend
