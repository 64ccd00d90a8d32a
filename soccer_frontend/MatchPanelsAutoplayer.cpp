#include "soccer_frontend/MatchPanelsAutoplayer.h"

#include "engine_interface/Engine.h"
#include "engine_interface/Input.h"
#include "engine_interface/Time.h"
#include "engine_interface/Ui.h"

namespace soccer_frontend {
namespace {

constexpr int kFinger = 9; // apart from the match autoplayer's fingers

eng::Button* ActiveButton(const std::string& name) {
    eng::GameObject* o = eng::Find(name); // active objects only: the panel is up
    if (!o) return nullptr;
    auto* b = o->GetComponent<eng::Button>();
    return b && b->interactable && o->GetComponent<eng::RectTransform>() ? b : nullptr;
}

} // namespace

bool MatchPanelsAutoplayer::TapDown(const std::string& buttonName) {
    eng::GameObject* o = eng::Find(buttonName);
    if (!o || !ActiveButton(buttonName)) return false;
    auto& input = eng::Engine::Current().input();
    if (input.touchCount() > 0) return false; // somebody else's finger: wait a frame
    m_tapAt = o->GetComponent<eng::RectTransform>()->ScreenRect().center();
    input.TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Began);
    m_fingerDown = true;
    ++m_taps;
    return true;
}

void MatchPanelsAutoplayer::Update() {
    auto& input = eng::Engine::Current().input();
    if (m_fingerDown) { // the tap lasts one frame
        input.TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Ended);
        m_fingerDown = false;
        return;
    }
    // Which panel is up: the kick-off panel first, then any statistics panel.
    std::string up;
    if (ActiveButton(kickOffButton))
        up = kickOffButton;
    else if (ActiveButton(continueButton))
        up = continueButton;
    if (up != m_waitingFor) {
        m_waitingFor = up;
        m_shown = 0.f;
    }
    if (up.empty()) return;
    m_shown += eng::Time::deltaTime();
    const float wait = up == kickOffButton ? kickOffAfter : continueAfter;
    if (m_shown >= wait && TapDown(up)) m_shown = 0.f;
}

} // namespace soccer_frontend
