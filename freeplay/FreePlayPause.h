#pragma once
// The world's pause: the pause button or Escape stops game time, hides the play controls and
// shows the pause panel (resume, settings, how to play, back to the hub); resuming or Escape
// again lets time run on. Escape that closes the settings screen or the help card does not also
// resume, and in the gun store Escape is the store's Leave key, not a pause.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace freeplay {

class FreePlayManager;

class FreePlayPause : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;                 // scene: the pause panel (inactive while playing)
    std::vector<eng::Ref<eng::GameObject>> controls; // scene: the play canvases, hidden while paused
    eng::Ref<FreePlayManager> manager;

    bool paused() const { return m_paused; }
    void Pause();
    void Resume();
    void BackToMenu();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override; // a world left while paused does not leave the clock stopped

private:
    bool OverlayOpen() const; // the settings screen or a help card is showing
    bool m_paused = false;
    bool m_overlayWasOpen = false; // at the end of the last frame
    std::vector<bool> m_controlsWereActive;
};

} // namespace freeplay
