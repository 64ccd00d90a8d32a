#include "soccer_frontend/MatchPanelsAutoplayer.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"

namespace soccer_frontend {
namespace {

constexpr int kFinger = 9; // apart from the match autoplayer's fingers

eng::Button* FindButton(const std::string& name) {
    eng::GameObject* o = eng::CurrentScene().FindIncludingInactive(name);
    return o && o->GetComponent<eng::RectTransform>() ? o->GetComponent<eng::Button>() : nullptr;
}

} // namespace

void MatchPanelsAutoplayer::Start() {
    m_kickOff.Reset(FindButton(kickOffButton));
    m_continue.Reset(FindButton(continueButton));
}

eng::Button* MatchPanelsAutoplayer::Up(Panel p) const {
    eng::Button* b = p == Panel::KickOff    ? m_kickOff.Get()
                     : p == Panel::Continue ? m_continue.Get()
                                            : nullptr;
    return b && b->interactable && b->gameObject().activeInHierarchy() ? b : nullptr;
}

void MatchPanelsAutoplayer::Update() {
    auto& input = eng::Engine::Current().input();
    if (m_fingerDown) { // the tap lasts one frame
        input.TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Ended);
        m_fingerDown = false;
        return;
    }
    // Which panel is up: the kick-off panel first, then a statistics panel.
    const Panel up = Up(Panel::KickOff)    ? Panel::KickOff
                     : Up(Panel::Continue) ? Panel::Continue
                                           : Panel::None;
    if (up != m_waitingFor) {
        m_waitingFor = up;
        m_shown = 0.f;
    }
    if (up == Panel::None) return;
    m_shown += eng::Time::deltaTime();
    if (m_shown < (up == Panel::KickOff ? kickOffAfter : continueAfter)) return;
    if (input.touchCount() > 0) return; // somebody else's finger: wait a frame
    m_tapAt = Up(up)->GetComponent<eng::RectTransform>()->ScreenRect().center();
    input.TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Began);
    m_fingerDown = true;
    m_shown = 0.f;
    ++m_taps;
}

} // namespace soccer_frontend
