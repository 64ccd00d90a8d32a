#pragma once
// The pause of the driving modes ("Race", "Course"): the II button or Escape stops game time and
// shows the pause panel (resume, settings, how to play, back to the hub); resuming or Escape
// again lets time run on. Escape that closes the settings screen or the help card does not also
// resume. While the mode's card is open on its first start the drive is held, so a new player
// reads it before the cars move.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace driving {

class RacePause : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel; // the pause panel (inactive while driving)
    eng::Ref<eng::GameObject> stick; // the on-screen stick: put away while the drive is stopped

    bool paused() const { return m_paused; }
    bool held() const { return m_held; } // by the first-start card
    void Pause();
    void Resume();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override; // a scene left while paused does not leave the clock stopped

private:
    void ShowStick();
    bool CardOpen() const;
    bool OverlayOpen() const; // the settings screen or a help card is showing
    bool m_paused = false;
    bool m_held = false;
    bool m_overlayWasOpen = false; // at the end of the last frame
};

} // namespace driving
