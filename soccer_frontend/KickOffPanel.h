#pragma once
// The kick-off panel of the match scene: both teams' names and flags over the walk-out, and the
// button that has the referee start the match. While it is up the teams wait at their walk-out
// marks; its press starts the first half and the match clock. If anything else moves the match
// flow on from the walk-out, the panel goes and the clock starts all the same, so a match can
// never run with its clock held. Its Back button, or the back key while it is up, leaves for the
// soccer menu before the match starts (no result).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace soccer {
class InGameState_Script;
class Timer;
} // namespace soccer

namespace soccer_frontend {

class MatchManager;

class KickOffPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;                  // scene: the panel, shown at the start
    eng::Ref<MatchManager> manager;                   // scene: the match presenter
    eng::Ref<soccer::Timer> matchTimer;               // scene: the match clock
    eng::Ref<soccer::InGameState_Script> InGameState; // scene: the match flow

    // The kick-off button.
    void KickOffPressed();
    void BackPressed();
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool started() const { return m_started; }

private:
    void Begin();
    bool m_started = false;
    bool m_overlayWasOpen = false; // a card or the settings screen was open as the last frame ended
};

} // namespace soccer_frontend
