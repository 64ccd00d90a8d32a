/*
 * Builds a scene in code for exercising the match presenter, and keeps handles to the parts a test
 * drives or reads. Build spawns the camera, players, canvas, pitch and sound sources and wires
 * them into the presenter; KickOff then starts the match flow and the clock together. Nothing here
 * steps the engine, so a test does that itself after Build. Profile and ReadProfile give a
 * snapshot of the stored rewards, to be compared before and after a match.
 */
#pragma once
// A small match scene for the presenter's tests: the match flow and the clock on the main camera,
// the presenter with the real team tables, five outfits, two grass looks, two stadiums, every
// text, panel, image slot and sound channel it writes, and players of both sides with a model to
// dress. No ball and no players' controllers: the match flow stays in its states and the
// presenter's own behaviour is what is seen.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "shell/PrefsKeys.h"
#include "soccer/InGameState_Script.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/TeamTables.h"
#include "tests/support/SceneFixture.h"

namespace match_test {

// The profile keys that match rewards change, as stored.
struct Profile {
    // ReadProfile fills these by position. All four are ints, so a change of order here compiles
    // without a word and mixes up the values.
    int wins, level, experience, money;
    bool operator==(const Profile&) const = default;
};
// Reads the store at the moment of the call and returns a plain copy, so a snapshot taken earlier
// does not follow later rewards.
inline Profile ReadProfile() {
    namespace prefs = shell::prefs;
    return {prefs::Get(prefs::kWins), prefs::Get(prefs::kLevel), prefs::Get(prefs::kExperience),
            prefs::Get(prefs::kMoney)};
}
// GoogleTest finds this operator through the namespace of Profile and uses it in failure messages;
// without it a failed comparison prints raw bytes.
inline std::ostream& operator<<(std::ostream& o, const Profile& p) {
    return o << "{wins " << p.wins << ", level " << p.level << ", xp " << p.experience << ", money "
             << p.money << "}";
}

// Makes a silent clip whose name and length tell it apart from the others.
inline eng::AudioClipRef Clip(const std::string& name, float seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    // The length comes from the number of samples at the clip's default rate: at 44100 samples a
    // second, 0.5 s would be 22050 zeros.
    c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(c->sampleRate)), 0.f);
    return c;
}

struct MatchRig {
    // Taken from the presenter, so tests that wait for its check follow any change of the
    // interval.
    static constexpr double kCheckInterval = soccer_frontend::MatchManager::kMinuteCheckInterval;
    // These handles are empty until Build has run, and KickOff uses mm and timer without checking
    // them.
    eng::Ref<soccer_frontend::MatchManager> mm;
    eng::Ref<soccer::InGameState_Script> flow;
    eng::Ref<soccer::Timer> timer;
    eng::Ref<eng::Text> clockText;
    // Entry i of each list is player i of that side, in the order Build spawns them.
    std::vector<eng::Ref<eng::MeshRenderer>> humanModels, computerModels;
    eng::Ref<eng::MeshRenderer> grass;
    // Read only inside Build, so a test that wants another team size sets it first.
    int playersPerSide = 3;

    // Call it once per rig and before the first step: a second call would append to the model
    // lists, and the presenter's fields are filled only after the component has been added.
    void Build(eng::Scene& s) {
        auto& cam = s.Spawn("Main Camera").Tag("MainCamera");
        auto& f = cam.Add<soccer::InGameState_Script>();
        f.timeToChangeState = 1e9f; // the match flow keeps whatever state the presenter writes
        flow = eng::Ref<soccer::InGameState_Script>(f);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < playersPerSide; ++i) {
                // Side 0 gives Player0, Player1 and so on, tagged PlayerTeam1; side 1 gives
                // Oponent0 and so on, tagged OponentTeam.
                auto& p = s.Spawn((side ? "Oponent" : "Player") + std::to_string(i))
                              .Tag(side ? "OponentTeam" : "PlayerTeam1");
                // The renderer sits two levels below the player, so it is reached by this path and
                // not on the player's own object.
                auto& body = p.Child("Armature").Child("SM_T-pose 1");
                auto& r = body.Add<eng::MeshRenderer>(eng::PrimitiveType::Capsule);
                // Two slots with different names let a test see which one an outfit replaced and
                // which one was left alone.
                r.materials = {eng::Material{.name = "skin"}, eng::Material{.name = "plain"}};
                (side ? computerModels : humanModels).emplace_back(r);
            }
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<eng::Canvas>();
        canvas.Add<eng::RectTransform>();
        auto text = [&](const std::string& n) {
            return eng::Ref<eng::Text>(canvas.Child(n).Add<eng::Text>());
        };
        auto image = [&](const std::string& n) {
            return eng::Ref<eng::Image>(canvas.Child(n).Add<eng::Image>());
        };
        // The starting state is a parameter because a test can see a panel open only if it began
        // closed.
        auto panel = [&](const std::string& n, bool active) {
            return eng::Ref<eng::GameObject>(canvas.Child(n).Active(active));
        };
        auto& clock = cam.Add<soccer::Timer>();
        clockText = text("TimerText");
        // The clock writes into a label the rig also holds, so the shown time can be read through
        // clockText.
        clock.timerLabel = clockText;
        timer = eng::Ref<soccer::Timer>(clock);

        auto& m = s.Spawn("MatchManager").Add<soccer_frontend::MatchManager>();
        mm = eng::Ref<soccer_frontend::MatchManager>(m);
        m.InGameState = flow;
        m.matchTimer = timer;
        // The tables follow the league index: 0 is the world teams, 1 to 5 are the clubs. A
        // swapped pair would show teams of the wrong league.
        m.worldTeams = soccer_frontend::LeagueTeams(0);
        m.laLigaTeams = soccer_frontend::LeagueTeams(1);
        m.PremierLeagueTeams = soccer_frontend::LeagueTeams(2);
        m.bundesLigaP1Teams = soccer_frontend::LeagueTeams(3);
        m.serieATeams = soccer_frontend::LeagueTeams(4);
        m.Ligue1 = soccer_frontend::LeagueTeams(5);
        // The number in the name is the index in the list, so the outfit worn can be read back
        // from a material's name.
        for (int i = 0; i < 5; ++i)
            m.p1Skins.push_back(eng::Material{.name = "outfit" + std::to_string(i)});
        for (int i = 0; i < 2; ++i)
            m.StadiumGrassSkins.push_back(eng::Material{.name = "grass" + std::to_string(i)});
        auto& pitch = s.Spawn("Grass");
        grass = eng::Ref<eng::MeshRenderer>(pitch.Add<eng::MeshRenderer>(eng::PrimitiveType::Plane));
        m.Grass = eng::Ref<eng::GameObject>(pitch);
        for (int i = 0; i < 2; ++i)
            m.Courts.emplace_back(s.Spawn("Court" + std::to_string(i)));
        // Rows 0 to 8 for each side, matching the row numbers of MakeMatchFacts; both lists need
        // the same length.
        for (int i = 0; i < 9; ++i) {
            m.Plyr1MatchFacts.push_back(text("P1Row" + std::to_string(i)));
            m.Plyr2MatchFacts.push_back(text("P2Row" + std::to_string(i)));
        }
        m.ScorePanel = panel("ScorePanel", true);
        m.HalfPanel = panel("HalfPanel", false);
        m.matchResult = panel("matchResult", false);
        m.GoalReactionPanel = panel("GoalReactionPanel", false);
        m.matchDuration = text("matchDuration");
        m.matchDurationMF = text("matchDurationMF");
        m.Player1FlagName = text("Player1FlagName");
        m.Player2FlagName = text("Player2FlagName");
        m.KICK_OFF_Player1FlagName = text("KICK_OFF_Player1FlagName");
        m.KICK_OFF_Player2FlagName = text("KICK_OFF_Player2FlagName");
        m.Player1MFFlagName = text("Player1MFFlagName");
        m.Player2MFFlagName = text("Player2MFFlagName");
        m.Player1ResultFlagName = text("Player1ResultFlagName");
        m.Player2ResultFlagName = text("Player2ResultFlagName");
        m.Player1GoalsResult = text("Player1GoalsResult");
        m.Player2GoalsResult = text("Player2GoalsResult");
        m.FlagPlyr1 = image("FlagPlyr1");
        m.FlagPlyr2 = image("FlagPlyr2");
        m.KICK_OFF_FlagPlyr1 = image("KICK_OFF_FlagPlyr1");
        m.KICK_OFF_FlagPlyr2 = image("KICK_OFF_FlagPlyr2");
        // The order counts: entry 0 is the start whistle and entry 1 the end whistle.
        m.RefereeAudioClips = {Clip("start", 0.5f), Clip("end", 1.f)};
        m.CrowdChants = {Clip("chant0", 3.f), Clip("chant1", 2.f)};
        m.CrowdGoalChantAudioClip = Clip("goal", 6.f);
        auto source = [&](const std::string& n) {
            return eng::Ref<eng::AudioSource>(s.Spawn(n).Add<eng::AudioSource>());
        };
        m.audioReferee = source("audioReferee");
        m.audioCrowd = source("audioCrowd");
        m.audioCrowdGoalReaction = source("audioCrowdGoalReaction");
        // The goal reaction source is the only one given a clip here; the other sources start
        // without one.
        m.audioCrowdGoalReaction->clip = Clip("roar", 2.f);
        m.audioCommentator = source("audioCommentator");
        m.inGameMusic = source("inGameMusic");
    }

    // The kick-off button as the scene binds it: the match flow kicks off and the clock starts.
    void KickOff() {
        // Needs Build first, since both handles are set there.
        mm->KICK_OFF_Match();
        timer->StartCountingKickOff();
    }
};

inline void SetInt(const shell::prefs::IntKey& key, int v) {
    shell::prefs::Set(key, v);
}

} // namespace match_test
