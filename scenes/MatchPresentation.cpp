// The presentation of the "Match" scene, dressed onto what the match builder laid out: the match
// presenter (set-up from the stored choices, statistics, result, rewards), the match clock, the
// match camera, the sound channels, the looks (outfits, grass, stadiums, blob shadows) and the
// panels. The match builder calls DressMatch last, once the pitch, the teams, the ball and the
// match flow exist.
#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "kits/AdsManager.h"
#include "scenes/Scenes.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchViewCamera.h"
#include "soccer/SoccerBallController.h"
#include "soccer/Timer.h"
#include "soccer_frontend/KickOffPanel.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchPanelsAutoplayer.h"
#include "soccer_frontend/MatchSounds.h"
#include "soccer_frontend/TeamTables.h"

namespace scenes {

namespace presentation {
void BuildMatchPanels(eng::Scene& scene, soccer_frontend::MatchManager& m,
                      soccer_frontend::KickOffPanel& kickOff, soccer::Timer& clock);
void DressMatchLooks(eng::Scene& scene, soccer_frontend::MatchManager& m);
} // namespace presentation

namespace {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;
using soccer_frontend::MatchClip;
using soccer_frontend::MatchManager;

// Metres from the ball to the point the match camera chases: behind the human side's half and
// high over the east touch line, close enough that the camera stays inside the stands.
const Vector3 kChaseOffset{12.f, 26.f, -12.f};
constexpr float kMatchFieldOfView = 55.f; // degrees: the chase stays close, so it sees wider
// Where the camera watches the walk-out from (the lines leave the west touch line).
const Vector3 kWalkOutView{-12.f, 9.5f, -16.f};

void TeamTables(MatchManager& m) {
    m.worldTeams = soccer_frontend::LeagueTeams(0);
    m.laLigaTeams = soccer_frontend::LeagueTeams(1);
    m.PremierLeagueTeams = soccer_frontend::LeagueTeams(2);
    m.bundesLigaP1Teams = soccer_frontend::LeagueTeams(3);
    m.serieATeams = soccer_frontend::LeagueTeams(4);
    m.Ligue1 = soccer_frontend::LeagueTeams(5);
}

void SoundChannels(eng::Scene& scene, MatchManager& m) {
    GameObject& audio = scene.Spawn("MatchAudio");
    auto channel = [&](const char* name, float volume) -> eng::AudioSource& {
        auto& s = audio.Child(name).Add<eng::AudioSource>();
        s.volume = volume;
        return s;
    };
    m.audioReferee = &channel("audioReferee", 0.9f);
    m.audioCrowd = &channel("audioCrowd", 0.6f);
    auto& roar = channel("audioCrowdGoalReaction", 0.8f);
    roar.clip = MatchClip("crowd_roar");
    m.audioCrowdGoalReaction = &roar;
    auto& commentator = channel("audioCommentator", 0.35f);
    commentator.clip = MatchClip("commentator_babble");
    commentator.loop = true;
    commentator.playOnAwake = true;
    m.audioCommentator = &commentator;
    auto& music = channel("inGameMusic", 0.25f);
    music.clip = MatchClip("match_music");
    music.loop = true;
    music.playOnAwake = true;
    m.inGameMusic = &music;
    m.RefereeAudioClips = {MatchClip("whistle_long"), MatchClip("whistle_final")};
    m.CrowdChants = soccer_frontend::CrowdChantClips();
    m.CrowdGoalChantAudioClip = MatchClip("crowd_goal_chant");
}

// The match camera takes over the main camera: it chases the ball, watches the walk-out from its
// mark and stands behind corner takers.
void MatchCamera(eng::Scene& scene, GameObject& camera, soccer::InGameState_Script* flow) {
    if (auto* view = camera.GetComponent<soccer::MatchViewCamera>()) view->SetEnabled(false);
    if (auto* lens = camera.GetComponent<eng::Camera>()) lens->fieldOfView = kMatchFieldOfView;
    auto& chase = camera.Add<soccer::Camera_Script>();
    chase.targetOffsetPos = kChaseOffset;
    chase.targetKICK_OFF = &scene.Spawn("CameraWalkOutView").At(kWalkOutView);
    if (flow && flow->sphere) {
        chase.sphere = flow->sphere;
        chase.target = Ref<GameObject>(flow->sphere->gameObject());
    }
}

bool Autoplay() {
    return eng::Engine::Current().settings().autoplay;
}

} // namespace

void DressMatch(eng::Scene& scene) {
    GameObject* camera = scene.FindWithTag("MainCamera");
    soccer::InGameState_Script* flow = camera ? camera->GetComponent<soccer::InGameState_Script>() : nullptr;

    GameObject& host = scene.Spawn("MatchManager");
    auto& m = host.Add<MatchManager>();
    m.InGameState = flow;
    TeamTables(m);
    auto& clock = host.Add<soccer::Timer>();
    m.matchTimer = &clock;
    auto& kickOff = host.Add<soccer_frontend::KickOffPanel>();
    kickOff.manager = &m;
    kickOff.matchTimer = &clock;
    kickOff.InGameState = flow;

    // Goals reach the presenter through the match flow: the crowd roars and the side's count rises.
    if (flow)
        flow->onGoal = [manager = Ref<MatchManager>(&m)](soccer::Side side) {
            if (!manager) return;
            manager->crowdGoalReaction();
            if (side == soccer::Side::Human)
                ++manager->Player1Goals;
            else
                ++manager->Player2Goals;
        };

    presentation::DressMatchLooks(scene, m);
    SoundChannels(scene, m);
    presentation::BuildMatchPanels(scene, m, kickOff, clock);
    if (camera) MatchCamera(scene, *camera, flow);
    if (!scene.Find(kits::AdsManager::kObjectName))
        scene.Spawn(kits::AdsManager::kObjectName).Add<kits::AdsManager>();
    // A headless run has nobody at a window to tap the kick-off and continue buttons: the panels are
    // pressed for it (only the panels: the human side still gets no input without --autoplay), so a
    // run with no input plays the whole match instead of waiting at the kick-off panel.
    const auto& run = eng::Engine::Current().settings();
    if (Autoplay() || run.headless)
        scene.Spawn("PanelsAutoplayer").Add<soccer_frontend::MatchPanelsAutoplayer>();
    eng::Engine::Current().report()["presentation"] = "true"; // the headless summary shows a dressed match
}

} // namespace scenes
