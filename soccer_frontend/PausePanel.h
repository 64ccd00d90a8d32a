#pragma once
// The match's pause: the pause button and the back key (Escape) open the pause panel, which stops
// game time; its buttons resume the match or quit it for the menu (no result, no rewards). The
// back key on the open panel resumes. The panel also opens the settings screen and the
// how-to-play card; while either is up the match stays paused, and the back key that closes
// them does not also resume or pause.
//
// It also keeps the screen in order while a panel covers the pitch (the kick-off panel, a
// statistics panel, the pause panel itself): the pause button and the joystick are put away, so
// that the stick is never drawn over a panel and a statistics panel and the pause panel never
// stand on each other.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace kits {
class Joystick;
}

namespace soccer_frontend {

class MatchManager;

class PausePanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;               // scene: the pause panel, hidden at the start
    eng::Ref<eng::GameObject> pauseButton;         // scene: the button that opens it
    eng::Ref<MatchManager> manager;                // scene: stops and restarts game time and the crowd
    eng::Ref<kits::Joystick> stick;                // scene: the on-screen joystick
    std::vector<eng::Ref<eng::GameObject>> panels; // scene: panels during which the match cannot be paused

    void Pause();
    void Resume();
    void QuitMatch();
    bool paused() const { return m_paused; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool PanelUp() const;
    static bool OverlayOpen(); // the settings screen or a how-to-play card is showing

    bool m_paused = false;
    bool m_overlayWasOpen = false; // as the last frame ended: its Escape was the overlay's
};

} // namespace soccer_frontend
