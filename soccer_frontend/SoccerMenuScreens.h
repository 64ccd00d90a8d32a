#pragma once
// The soccer menu's screens around MenuManager: the main screen (both sides, stadium, grass,
// length, Play and Training) and the tournament's two screens (team choice and chart). The menu
// opens on the chart when it comes back from a tournament match, so the way from full time back
// to the chart is the match's continue button and the hub's soccer button.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "soccer_frontend/MenuManager.h"

namespace soccer_frontend {

class SoccerMenuScreens : public eng::Component {
public:
    eng::Ref<MenuManager> menu;                // scene: on the same object
    eng::Ref<eng::GameObject> mainScreen;      // scene
    eng::Ref<eng::GameObject> eufaScreens;     // scene: parent of the two tournament screens
    std::string matchScene = "Match";          // what Play and the tournament's starts load
    std::string trainingScene = "Training";    // what Training loads
    std::string backScene = "Menu";            // the hub
    eng::Ref<eng::Canvas> canvas;              // scene: kept wide enough for narrow and tall windows
    eng::Ref<eng::GameObject> restartQuestion; // scene: asked before a tournament starts over

    void Start() override;
    // Escape is the back key: out of the tournament's screens, else back to the hub.
    void Update() override;

    void OpenTournament();
    void CloseTournament();
    void Play();
    void Training();
    void Back();
    // The team choice's start button: the tournament's first match.
    void StartTournament();
    // The chart's button: the next tournament match.
    void NextTournamentMatch();
    // The chart's restart asks first; the answer (yes: the results go, the team choice opens).
    void AskRestartTournament();
    void RestartTournament(bool yes);
};

// Shows a renderer's material slot on an interface image (the outfit and grass previews).
class PreviewSwatch : public eng::Component {
public:
    eng::Ref<eng::MeshRenderer> source; // scene
    int slot = 0;                       // scene

    void LateUpdate() override;
};

} // namespace soccer_frontend
