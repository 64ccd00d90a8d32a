// "Training": the training pitch. The match's pitch, stands, boards, goals, volumes, ball and
// interface, the human side's ten outfield players and both keepers; the computer side has no
// outfield players. The training flow runs on every frame (a negative timeToChangeState) and the
// training camera keeps the ball and the controlled player in view. Its how-to-play card shows at
// the first start and from the pause panel (Escape or II), which also leads back to the soccer menu.
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "scenes/MatchScene.h"
#include "scenes/MatchUpright.h"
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

namespace {

// What the training pitch is and how a shot is taken, on its own card (the match's keys).
const shell::HowToPlayText kTrainingCard{
    "Training",
    "TRAINING",
    "W A S D or the arrows run with the ball, J passes to a team-mate, K or Space shoots at the goal "
    "ahead. Esc pauses.",
    "Drag the stick at the bottom left to run; click PASS or SHOOT at the bottom right. II at the top "
    "right pauses.",
    "Drag the stick with one thumb to run; tap PASS or SHOOT with the other. II pauses.",
    "Practise alone against the other side's keeper: no opponents, no clock. Run at the goal ahead "
    "and shoot from inside the box; a ball out of play comes back to your side."};

} // namespace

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

    // The training camera instead of the broadcast view: it keeps the ball and the controlled
    // player in view from behind the human side (the BALL and YOU pointers mark either off screen).
    eng::GameObject& camera = *layout.camera;
    if (auto* view = camera.GetComponent<soccer::MatchViewCamera>()) view->SetEnabled(false);
    camera.At({0.f, match::kGround + 14.f, -22.f});
    // The walk-out is seen from the east, across the pitch to the boards along the west touch line.
    eng::GameObject& walkOut = scene.Spawn("TrainingWalkOutView").At({22.f, match::kGround + 5.f, -8.f});
    auto& cam = camera.Add<soccer::Camera_Training>();
    cam.sphere = layout.ball;
    cam.target = eng::Ref<eng::GameObject>(layout.ball->gameObject());
    cam.targetKICK_OFF = walkOut;
    flow->cam_script = cam;

    // The pause (Escape or II): resume, settings, the training card, back to the soccer menu.
    shell::RegisterHowToPlay(kTrainingCard);
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = kTrainingCard.mode;
    pauseSetup.backLabel = "Soccer menu";
    pauseSetup.backScene = "SoccerMenu";
    shell::PauseMenu& pause = shell::BuildPauseMenu(scene, pauseSetup);
    pause.keepControls = match::StickAwayWhileCovered();
    if (eng::GameObject* canvas = layout.canvas)
        shell::AddPauseButton(*canvas, pause, {1.f, 1.f}, {-52.f, -48.f}, {72.f, 64.f});
    if (eng::Engine::Current().settings().autoplay) scene.Spawn("Autoplayer").Add<soccer::MatchAutoplayer>();
    match::AddUprightLayout(scene);
}

} // namespace scenes
