// "Match": the 11-a-side match against the computer side.
#include "scenes/MatchScene.h"
#include "scenes/MatchUpright.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/Scenes.h"
#include "scenes/StadiumBillboards.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchAutoplayer.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace scenes {

namespace match {

eng::GameObject& Shape(eng::GameObject& parent, const std::string& name, eng::PrimitiveType type,
                       const eng::Vector3& localPos, const eng::Vector3& scale, eng::Color color,
                       bool unlit) {
    eng::GameObject& o = parent.Child(name, localPos).Scale(scale);
    auto& r = o.Add<eng::MeshRenderer>(type, color);
    r.material().unlit = unlit;
    return o;
}

} // namespace match

void BuildMatch(eng::Scene& scene) {
    match::MatchLayout layout;
    match::BuildPitch(scene, layout);
    AddStadiumBillboards(scene);
    // Players first, then the ball: the ball's every-frame carry then follows its holder's move
    // of the same frame.
    match::BuildTeams(scene, layout);
    match::BuildFlow(scene, layout);
    match::BuildInterface(scene, layout);
    for (soccer::SoccerPlayerController* p : layout.outfield) {
        p->sphere = layout.ball;
        p->inGame = layout.flow;
        // Each side runs at the other's goal.
        p->goalPosition = p->gameObject().CompareTag("PlayerTeam1") ? layout.aimOponent : layout.aimHuman;
    }

    match::BuildKeepers(scene, layout);
    match::BuildVolumes(scene, layout);

    // The autoplayer drives the human side through the joystick axes and the buttons when the
    // game was started with --autoplay.
    if (eng::Engine::Current().settings().autoplay) scene.Spawn("Autoplayer").Add<soccer::MatchAutoplayer>();

    DressMatch(scene); // the presentation: presenter, clock, match camera, panels, looks and sounds
    match::AddUprightLayout(scene);
}

} // namespace scenes
