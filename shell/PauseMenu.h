#pragma once
// The one pause of every mode: the engine pause (eng::Time::SetPaused) run by a panel with Resume,
// Settings, How to play, the way back (label and scene given by the mode) and the mode's own extra
// buttons (Restart...). The back key (Escape) or the mode's II button opens it; the back key on
// the open panel, or Resume, lets the mode run on. Escape that closes the settings screen or the
// help card does not also resume. No mode sets the time scale to pause.
//
// Building a mode's pause, in its scene builder:
//
//   shell::PauseMenuSetup pauseSetup;
//   pauseSetup.mode = "Harbour";                        // the how-to-play card shown from the panel
//   pauseSetup.backLabel = "Back to menu";              // the way back and where it leads
//   pauseSetup.backScene = "Menu";
//   pauseSetup.extras = {{"RestartButton", "Restart", [] { eng::SceneManager::LoadScene("Harbour"); }}};
//   shell::PauseMenu& pause = shell::BuildPauseMenu(scene, pauseSetup);
//   shell::AddPauseButton(hud, pause, {1.f, 1.f}, {-52.f, -48.f}, {72.f, 64.f}); // the II button
//   pause.keepControls = [stick](bool covered) { ... };  // put the mode's controls away
//
// While paused only components with eng::ProcessMode::Always run (the panel, the settings
// screen, the cards are built so); a mode's own panel shown during a pause opts in the same way.
// Buttons' handlers run regardless: pointer events are routed every frame.
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/core/Scene.h"
#include "engine_interface/ui/Ui.h"

namespace shell {

// A mode's own button on the pause panel, between Resume and the way back.
struct PauseExtraButton {
    std::string name; // object name
    std::string label;
    std::function<void()> onClick;
};

struct PauseMenuSetup {
    std::string mode; // the how-to-play card's mode (its scene name)
    std::string title = "PAUSED";
    std::string resumeLabel = "Resume";
    std::string backName = "MenuButton"; // the way back: object name, label and target scene
    std::string backLabel = "Back to menu";
    std::string backScene = "Menu";
    // When set, the way back asks first with this question ("Quit the match?"), answered by
    // "BackYesButton" (leave) or "BackNoButton" (or the back key: stay paused).
    std::string backQuestion;
    std::vector<PauseExtraButton> extras; // at most two fit the 720-high reference screen
    int sortingOrder = 500;               // the panel's canvas: above the mode's interface
};

class PauseMenu : public eng::Component {
public:
    PauseMenu() { SetProcessMode(eng::ProcessMode::Always); }

    eng::Ref<eng::GameObject> panel;                 // the panel (inactive while the mode runs)
    eng::Ref<eng::GameObject> pauseButton;           // the mode's II button: away while covered
    eng::Ref<eng::GameObject> backQuestion;          // asked before leaving (none: leaves at once)
    std::vector<eng::Ref<eng::GameObject>> blockers; // panels up during which the mode cannot pause
    std::string backScene = "Menu";

    // The mode's own reactions: after pausing, after resuming, before leaving by the way back
    // (onBack replaces the scene load when set). keepControls runs every frame with whether the
    // mode is covered (paused, a blocker or an overlay up), to put its on-screen controls away.
    std::function<void()> onPause, onResume, onBack;
    std::function<void(bool covered)> keepControls;

    bool paused() const { return m_paused; }
    void Pause();  // not over a blocker or an open overlay
    void Resume(); // not while an overlay opened from the panel is up
    void Back();   // the way back: asks the question when there is one, else Leave()
    void Leave();  // unpauses and leaves
    void RunExtra(const std::function<void()>& action); // a mode's button: ends the pause, then acts
    bool covered() const;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override; // a pause removed with its component does not hold the engine

private:
    bool BlockerUp() const;
    bool m_paused = false;
    bool m_overlayWasOpen = false; // as the last frame ended: its Escape was the overlay's
};

// Builds the (hidden) panel on a canvas of its own, with the settings screen and the mode's card.
PauseMenu& BuildPauseMenu(eng::Scene& scene, const PauseMenuSetup& pauseSetup);

// The mode's II button on `parent`, placed by its centre; it opens `menu`.
eng::Button& AddPauseButton(eng::GameObject& parent, PauseMenu& menu, eng::Vector2 anchor, eng::Vector2 pos,
                            eng::Vector2 size, const std::string& label = "II");

} // namespace shell
