// "Training": the training pitch. The match's pitch, stands, boards, goals, volumes, ball and
// interface, the human side's ten outfield players and both keepers; the computer side has no
// outfield players. The training flow runs on every frame (a negative timeToChangeState) and the
// training camera follows play. The pause panel (Escape or II) leads back to the soccer menu.
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "scenes/MatchScene.h"
#include "scenes/Scenes.h"
#include "scenes/StadiumBillboards.h"
#include "scenes/WidgetBuild.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "soccer/Camera_Training.h"
#include "soccer/InGameState_Training.h"
#include "soccer/MatchAutoplayer.h"
#include "soccer/MatchViewCamera.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace scenes {

void BuildTraining(eng::Scene& scene) {
    match::MatchLayout layout;
    layout.addFlow = [](eng::GameObject& camera) -> soccer::InGameState_Script& {
        auto& flow = camera.Add<soccer::InGameState_Training>();
        flow.timeToChangeState = -1.f; // the training flow runs on every frame
        return flow;
    };
    match::BuildPitch(scene, layout);
    AddStadiumBillboards(scene);
    match::BuildTeams(scene, layout);
    match::BuildFlow(scene, layout);
    match::BuildInterface(scene, layout);
    // The training camera runs behind the controlled player: no edge pointers here.
    for (const char* holder : {"BallPointerHolder", "PlayerPointerHolder"})
        if (eng::GameObject* o = scene.Find(holder)) o->SetActive(false);
    for (soccer::SoccerPlayerController* p : layout.outfield) {
        p->sphere = layout.ball;
        p->inGame = layout.flow;
        p->goalPosition = p->gameObject().CompareTag("PlayerTeam1") ? layout.aimOponent : layout.aimHuman;
        // Only the human side trains; the computer side keeps its keeper.
        if (p->gameObject().CompareTag("OponentTeam")) p->gameObject().SetActive(false);
    }
    match::BuildKeepers(scene, layout);
    match::BuildVolumes(scene, layout);

    auto* flow = static_cast<soccer::InGameState_Training*>(layout.flow);
    flow->keeper = eng::Ref<eng::GameObject>(scene.FindWithTag("GoalKeeper"));
    flow->goalKeeper = flow->keeper;

    // The training camera instead of the broadcast view: it chases play from behind the human side.
    eng::GameObject& camera = *layout.camera;
    if (auto* view = camera.GetComponent<soccer::MatchViewCamera>()) view->SetEnabled(false);
    camera.At({0.f, match::kGround + 14.f, -22.f});
    // The walk-out is seen from the east, across the pitch to the boards along the west touch line.
    eng::GameObject& walkOut = scene.Spawn("TrainingWalkOutView").At({22.f, match::kGround + 5.f, -8.f});
    eng::GameObject& loose = scene.Spawn("TrainingLooseBallView").At({0.f, match::kGround, 10.f});
    auto& cam = camera.Add<soccer::Camera_Training>();
    cam.sphere = layout.ball;
    cam.target = eng::Ref<eng::GameObject>(layout.ball->gameObject());
    cam.targetKICK_OFF = walkOut;
    cam.targetAll = loose;
    flow->cam_script = cam;

    // The pause (Escape or II): resume, settings, the match's how-to-play card (the same keys),
    // back to the soccer menu.
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = "Match";
    pauseSetup.backLabel = "Soccer menu";
    pauseSetup.backScene = "SoccerMenu";
    shell::PauseMenu& pause = shell::BuildPauseMenu(scene, pauseSetup);
    pause.keepControls = match::StickAwayWhileCovered();
    if (eng::GameObject* canvas = layout.canvas)
        shell::AddPauseButton(*canvas, pause, {1.f, 1.f}, {-52.f, -48.f}, {72.f, 64.f});
    for (auto* card : scene.FindObjectsOfType<shell::HowToPlayCard>(true))
        card->showOnFirstStart = false; // the match shows it; here it is a button away
    if (eng::Engine::Current().settings().autoplay) scene.Spawn("Autoplayer").Add<soccer::MatchAutoplayer>();
}

} // namespace scenes
