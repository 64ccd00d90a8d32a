#pragma once
// The match's pause: the pause button and the back key (Escape) open the pause panel, which stops
// game time; its buttons resume the match or quit it for the menu (no result, no rewards). The
// back key on the open panel resumes.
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
    bool paused() const;

    void Start() override;
    void Update() override;

private:
    bool PanelUp() const;
};

} // namespace soccer_frontend
