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
    m_help.Reset(FindButton(helpCloseButton));
}

eng::Button* MatchPanelsAutoplayer::Up(Panel p) const {
    eng::Button* b = p == Panel::KickOff    ? m_kickOff.Get()
                     : p == Panel::Continue ? m_continue.Get()
                                            : nullptr;
    return b && b->interactable && b->gameObject().activeInHierarchy() ? b : nullptr;
}

void MatchPanelsAutoplayer::Tap(eng::Button& button) {
    m_tapAt = button.GetComponent<eng::RectTransform>()->ScreenRect().center();
    eng::Engine::Current().input().TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Began);
    m_fingerDown = true;
    ++m_taps;
}

void MatchPanelsAutoplayer::Update() {
    auto& input = eng::Engine::Current().input();
    if (m_fingerDown) { // the tap lasts one frame
        input.TouchEvent(kFinger, m_tapAt, eng::TouchPhase::Ended);
        m_fingerDown = false;
        // The panel under the card keeps its time while the card's tap lifts.
        if (!m_helpTap) return;
        m_helpTap = false;
    }
    // Which panel is up: the kick-off panel first, then a statistics panel.
    const Panel up = Up(Panel::KickOff)    ? Panel::KickOff
                     : Up(Panel::Continue) ? Panel::Continue
                                           : Panel::None;
    if (up != m_waitingFor) {
        m_waitingFor = up;
        m_shown = 0.f;
    }
    if (up != Panel::None) m_shown += eng::Time::deltaTime();
    // The how-to-play card covers the panels: it is closed first, and nothing under it is tapped.
    const bool help = m_help && m_help->interactable && m_help->gameObject().activeInHierarchy();
    m_helpShown = help ? m_helpShown + eng::Time::deltaTime() : 0.f;
    if (!input.allTouches().empty()) return; // somebody else's finger: wait a frame
    if (help) {
        if (m_helpShown >= helpAfter) {
            Tap(*m_help);
            m_helpTap = true;
        }
        return;
    }
    if (up == Panel::None || m_shown < (up == Panel::KickOff ? kickOffAfter : continueAfter)) return;
    Tap(*Up(up));
    m_shown = 0.f;
}

} // namespace soccer_frontend
