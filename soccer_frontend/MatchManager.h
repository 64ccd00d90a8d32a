#pragma once
// The 11-a-side match scene's presenter. When the match scene opens it reads the choices the
// selection menu left in the preferences store (teams, leagues, outfits, stadium, grass, match
// length), dresses both sides, shows both names and flags, blows the start whistle and keeps the
// crowd singing. While the match runs it checks the match minute every 12.5 s of game time, opens
// the half-time and full-time statistics panels, restarts the second half, reacts to goals,
// pauses and resumes the game, writes the result at full time, and grants the profile's win
// rewards whenever a statistics panel opens with the human side ahead.
//
// The match flow (soccer::InGameState_Script) plays the match and the clock (soccer::Timer) keeps
// the minute; the goal volumes raise Player1Goals / Player2Goals and call crowdGoalReaction.
#include <array>
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "shell/PrefsKeys.h"

namespace soccer {
class InGameState_Script;
class Timer;
} // namespace soccer

namespace soccer_frontend {

class MatchManager : public eng::Component {
public:
    static constexpr float kFirstMinuteCheck = 10.9f;    // seconds of game time after the set-up
    static constexpr float kMinuteCheckInterval = 12.5f; // seconds of game time between checks
    static constexpr float kCrowdCheckInterval = 0.5f;   // seconds of game time
    static constexpr float kGoalBannerSeconds = 5.f;
    static constexpr float kHalfTimeMinute = 45.f;
    static constexpr float kFullTimeMinute = 90.f;
    // The second half starts where the first ended, at 45 : 00 (the clock never runs backwards).
    static constexpr float kSecondHalfClockUnits = 5400.f;
    static constexpr int kSkinSlot = 1;  // material slot of a player model that carries the outfit
    static constexpr int kGrassSlot = 0; // material slot of the pitch that carries the grass look
    static constexpr const char* kPlayerModelName = "SM_T-pose 1"; // a player's dressed model
    // Full time and "Quit match" lead back to the soccer menu, the match's home.
    static constexpr const char* kLeaveScene = "SoccerMenu";
    // A surviving object left by a match played to full time in an autoplayed run: the soccer
    // menu's autoplayer then starts no second match.
    static constexpr const char* kMatchPlayedMarker = "AutoplayedMatchOver";

    // --- match flow and clock ---
    eng::Ref<soccer::InGameState_Script> InGameState; // players, oponents and the match-flow state
    eng::Ref<soccer::Timer> matchTimer; // held while a statistics panel is open (the break is no play)

    // --- the six team tables (picture names), league 0 to 5 ---
    std::vector<std::string> worldTeams, laLigaTeams, PremierLeagueTeams, bundesLigaP1Teams, serieATeams,
        Ligue1;

    // --- the two sides, as read from the store and counted in the match ---
    int PlayerFlag = 0, PlayerLeague = 0, OpponentFlag = 0, OpponentLeague = 0;
    int Player1Goals = 0;                       // human side; raised by the goal volumes
    int Player2Goals = 0;                       // computer side
    int Player1Outfit = 0, Player2Outfit = 0;   // indices into p1Skins
    int StadiumGrass = 0;                       // index into StadiumGrassSkins
    std::string Player1FlagStr, Player2FlagStr; // the two teams' shown names
    bool halfTmeBreakEnded = false;             // the half-time panel has been shown

    // --- looks ---
    std::vector<eng::Material> p1Skins;            // outfits, shared by both sides
    std::vector<eng::Material> StadiumGrassSkins;  // grass looks
    eng::Ref<eng::GameObject> Grass;               // the pitch surface
    std::vector<eng::Ref<eng::GameObject>> Courts; // the stadiums; exactly one is active

    // --- panels and texts ---
    std::vector<eng::Ref<eng::Text>> Plyr1MatchFacts, Plyr2MatchFacts; // nine statistics rows a side
    eng::Ref<eng::GameObject> ScorePanel, HalfPanel, matchResult, GoalReactionPanel;
    eng::Ref<eng::Text> matchDuration;                    // result panel: the match length
    eng::Ref<eng::Text> matchDurationMF;                  // statistics panel: the minute mark
    eng::Ref<eng::Text> matchFactsTitle;                  // statistics panel: "HALF TIME" / "MATCH FACTS"
    eng::Ref<eng::GameObject> leadBonusNote;              // statistics panel: "Half-time lead bonus"
    eng::Ref<eng::Text> Player1FlagName, Player2FlagName; // score strip: three-letter names
    eng::Ref<eng::Text> KICK_OFF_Player1FlagName, KICK_OFF_Player2FlagName;
    eng::Ref<eng::Text> Player1MFFlagName, Player2MFFlagName;
    eng::Ref<eng::Text> Player1ResultFlagName, Player2ResultFlagName, Player1GoalsResult, Player2GoalsResult;
    eng::Ref<eng::Image> FlagPlyr1, FlagPlyr2, KICK_OFF_FlagPlyr1, KICK_OFF_FlagPlyr2;

    // --- sound ---
    std::vector<eng::AudioClipRef> RefereeAudioClips; // 0 the start whistle, 1 the end whistle
    std::vector<eng::AudioClipRef> CrowdChants;       // played one after another
    eng::AudioClipRef CrowdGoalChantAudioClip;
    eng::Ref<eng::AudioSource> audioReferee, audioCrowd, audioCrowdGoalReaction, audioCommentator,
        inGameMusic;
    int currentMusic = 0; // index of the next crowd chant

    // Match lengths in seconds, by the stored "ChosenTime" index.
    std::array<int, 5> availableTimes = shell::prefs::kMatchLengthSeconds;

    // The match flow fills its team lists when it is created, so the set-up runs before the
    // first frame, once every object of the scene exists.
    void Start() override;

    void SetUpMatch();
    // The team table of league 0..5; null for any other league.
    const std::vector<std::string>* chooseLeague(int ChosenLeague) const;
    void setUpPlayersOutfit();
    void setStadiumGrassSkins();

    void KICK_OFF_Match(); // the kick-off button: the match flow sets up a kick-off
    void WatchMatchTime(); // the minute check: half time and full time
    void showMatchFactStats();
    void ContinueNext(); // the continue button of the statistics and result panels
    void PauseGame();
    void ResumeGame();
    void PauseCrowdAudio();
    void AutoNextCrowdAudio();
    void crowdGoalReaction(); // the goal volumes, on every goal
    void deactivateGoalReactionPanel();
    void RefereeInteractionStartMatch();
    void RefereeInteractionFinishtMatch();
    void LoadXScene(const std::string& sceneName);

    bool fullTimeHandled() const { return m_fullTimeHandled; }
    int rewardsGranted() const {
        return m_rewardsGranted;
    } // statistics panels opened with the human side ahead

private:
    void ReadTeams();
    void ShowTeamTexts();
    void ShowFlags();
    void PlayReferee(size_t clip);
    void ShowBanner();
    void HideBanner();

    std::string m_player1Picture, m_player2Picture; // picture names of the two teams
    bool m_fullTimeHandled = false;
    int m_rewardsGranted = 0;
};

} // namespace soccer_frontend
