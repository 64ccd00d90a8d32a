#pragma once
// The harbour's pause: the pause button or Escape stops game time and shows the pause panel
// (resume, settings, how to play, back to the hub); resuming or Escape again lets time run on.
// Escape that closes the settings screen or the help card does not also resume.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace water {

class HarbourPause : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel; // scene: the pause panel (inactive while playing)

    bool paused() const { return m_paused; }
    void Pause();
    void Resume();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override; // a scene left while paused does not leave the clock stopped

private:
    bool OverlayOpen() const; // the settings screen or a help card is showing
    bool m_paused = false;
    bool m_overlayWasOpen = false; // at the end of the last frame
};

} // namespace water
