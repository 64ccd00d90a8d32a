// The match as the presenter follows it: minute checks, statistics and result panels, the
// second-half restart, goals, pausing, the referee and the crowd.
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "kits/AdsManager.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchRules.h"
#include "soccer_frontend/MenuManager.h"

namespace soccer_frontend {

namespace prefs = shell::prefs;
using soccer::Timer;

namespace {

// The presenter's references may be unset. An unset one is skipped, so the rest of the flow runs
// without it.
void SetText(const eng::Ref<eng::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void SetActive(const eng::Ref<eng::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// Rows without a value keep the text the scene gave them, which is how rows 5 and 6 of MatchFacts
// stay as laid out. The loop ends at the shorter of the two lists, so a panel with fewer text
// fields is filled as far as it goes.
void WriteRows(const std::vector<eng::Ref<eng::Text>>& rows,
               const std::array<std::optional<std::string>, kMatchFactRows>& values) {
    for (size_t i = 0; i < values.size() && i < rows.size(); ++i)
        if (values[i]) SetText(rows[i], *values[i]);
}

} // namespace

void MatchManager::KICK_OFF_Match() {
    if (!InGameState) return;
    InGameState->state = soccer::InGameState::KICK_OFF;
}

void MatchManager::WatchMatchTime() {
    if (Timer::Realtime >= kHalfTimeMinute && !halfTmeBreakEnded) {
        showMatchFactStats();
        halfTmeBreakEnded = true;
    } else if (Timer::Realtime >= kFullTimeMinute && halfTmeBreakEnded && !m_fullTimeHandled) {
        m_fullTimeHandled = true;
        showMatchFactStats();
        SetText(Player1ResultFlagName, Player1FlagStr);
        SetText(Player2ResultFlagName, Player2FlagStr);
        // The length chosen in the soccer menu, shown as the menu shows it ("GameTime" is the
        // flick game's, 0 here).
        const int length = prefs::kMatchLengthSeconds[static_cast<std::size_t>(
            prefs::GetIndex(prefs::kChosenTime, prefs::kMatchLengthCount))];
        SetText(matchDuration, ShownCount(length / 60) + " Min");
        prefs::Set(prefs::kEufaWonLastMatch, Player1Goals > Player2Goals ? 1 : 0);
        MenuManager::RecordTournamentScore(Player1Goals, Player2Goals); // for the chart
        eng::PlayerPrefs::Save(); // the tournament chart reads it after the scene change
        SetText(Player1GoalsResult, ShownCount(Player1Goals));
        SetText(Player2GoalsResult, ShownCount(Player2Goals));
        SetText(matchDurationMF, "90:00");
        SetActive(matchResult, true);
        eng::Engine::Current().report()["match_result"] =
            "{\"score\":[" + std::to_string(Player1Goals) + "," + std::to_string(Player2Goals) +
            "],\"rewards_granted\":" + std::to_string(m_rewardsGranted) + "}";
        // The match's own counts go with the result: the summary is written after the scene has
        // gone back to the menu.
        if (InGameState)
            if (auto* stats = InGameState->GetComponent<soccer::MatchStats>()) stats->WriteReport();
    }
}

void MatchManager::showMatchFactStats() {
    SetActive(ScorePanel, false);
    SetActive(HalfPanel, true);
    SideFacts human, computer;
    human.goals = Player1Goals;
    computer.goals = Player2Goals;
    if (const auto* stats = InGameState ? InGameState->GetComponent<soccer::MatchStats>() : nullptr) {
        auto fill = [](SideFacts& f, const soccer::MatchStats::PerSide& s) {
            f.shots = s.shots;
            f.shotsOnTarget = s.shotsOnTarget;
            f.passes = s.passes;
            f.passesCompleted = s.passesCompleted;
            f.tackles = s.tackles;
            f.tacklesWon = s.duelsWon;
            f.possessionSeconds = s.possessionSeconds;
        };
        fill(human, stats->sides[0]);
        fill(computer, stats->sides[1]);
        human.fouls = stats->fouls[0];
        computer.fouls = stats->fouls[1];
    }
    const MatchFacts facts = MakeMatchFacts(human, computer);
    WriteRows(Plyr1MatchFacts, facts.human);
    WriteRows(Plyr2MatchFacts, facts.computer);
    RefereeInteractionFinishtMatch();
    if (InGameState) InGameState->state = soccer::InGameState::MetaEnded;
    // The break is not play: the clock waits for the second half instead of running on to
    // minute 90 while the panel is open.
    if (matchTimer) matchTimer->pauseTimer = true;
    const bool fullTime = Timer::Realtime >= kFullTimeMinute;
    // At full time the result band above says "FULL TIME"; the statistics under it are the facts.
    SetText(matchFactsTitle, fullTime ? "MATCH FACTS" : "HALF TIME");
    // A lead earns the win rewards at either whistle; at half time the panel says why.
    SetActive(leadBonusNote, !fullTime && Player1Goals > Player2Goals);
    if (Player1Goals > Player2Goals) {
        GrantWinRewards(Player1Goals);
        ++m_rewardsGranted;
    }
}

void MatchManager::ContinueNext() {
    if (Timer::Realtime >= kFullTimeMinute) {
        // An autoplayed run plays one match: the soccer menu it returns to is left alone.
        if (eng::Engine::Current().settings().autoplay && !eng::Find(kMatchPlayedMarker))
            eng::DontDestroyOnLoad(eng::CurrentScene().Spawn(kMatchPlayedMarker));
        LoadXScene(kLeaveScene);
        return;
    }
    if (Timer::Realtime < kHalfTimeMinute) return;
    SetActive(ScorePanel, true);
    SetActive(HalfPanel, false);
    auto teams = [this](int league) {
        const std::vector<std::string>* table = chooseLeague(league);
        return table ? static_cast<int>(table->size()) : 0;
    };
    PlayerFlag = StoredIndex(prefs::kPlayerFlag, kMenuPlayerFlag, teams(PlayerLeague), "teams of its league");
    OpponentFlag =
        StoredIndex(prefs::kOpponentFlag, kMenuOpponentFlag, teams(OpponentLeague), "teams of its league");
    SetText(Player1FlagName, ShortTeamName(Player1FlagStr));
    SetText(Player2FlagName, ShortTeamName(Player2FlagStr));
    if (InGameState) InGameState->state = soccer::InGameState::KICK_OFF;
    SetText(matchDurationMF, "45:00");
    Timer::Realtime = kHalfTimeMinute;
    Timer::time = kSecondHalfClockUnits;
    if (matchTimer) matchTimer->StartCounting();
    RefereeInteractionStartMatch();
    halfTmeBreakEnded = true;
    if (audioCommentator) audioCommentator->Pause();
    if (inGameMusic) inGameMusic->Pause();
    ResumeGame();
}

// The ads object is looked up by name on each call, so a scene without one simply shows no banner.
void MatchManager::ShowBanner() {
    eng::GameObject* ads = eng::Find(kits::AdsManager::kObjectName);
    if (!ads) return;
    if (auto* banner = ads->GetComponent<kits::AdsManager>()) banner->ShowBanner();
}

void MatchManager::HideBanner() {
    eng::GameObject* ads = eng::Find(kits::AdsManager::kObjectName);
    if (!ads) return;
    if (auto* banner = ads->GetComponent<kits::AdsManager>()) banner->HideBanner();
}

void MatchManager::PauseGame() {
    eng::Time::SetPaused(true);
    if (audioCrowd) audioCrowd->Pause();
    ShowBanner();
}

// The banner stands over the paused match only: in play it would cover the mini-map and the
// pass button.
void MatchManager::ResumeGame() {
    eng::Time::SetPaused(false);
    AutoNextCrowdAudio();
    HideBanner();
}

void MatchManager::PauseCrowdAudio() {
    if (audioCrowd) audioCrowd->Pause();
}

// currentMusic holds the chant to play next. With three chants it reaches 3 after the last one,
// and the next call turns that into 0. The range check comes first, so an unsuitable starting
// value is corrected even when nothing is played. A call during a chant leaves it running.
void MatchManager::AutoNextCrowdAudio() {
    if (currentMusic < 0 || currentMusic >= static_cast<int>(CrowdChants.size())) currentMusic = 0;
    if (!audioCrowd || audioCrowd->isPlaying() || CrowdChants.empty()) return;
    audioCrowd->clip = CrowdChants[static_cast<size_t>(currentMusic)];
    ++currentMusic;
    audioCrowd->Play();
}

// The goal chant takes over the crowd's own source and cuts off the current chant, while the
// second source adds its sound on top. currentMusic is not touched, so the rotation later goes on
// where it was.
void MatchManager::crowdGoalReaction() {
    if (audioCrowd && CrowdGoalChantAudioClip) {
        audioCrowd->clip = CrowdGoalChantAudioClip;
        audioCrowd->Play();
    }
    if (audioCrowdGoalReaction) audioCrowdGoalReaction->Play();
    SetActive(ScorePanel, true);
    SetActive(GoalReactionPanel, true);
    Invoke(&MatchManager::deactivateGoalReactionPanel, kGoalBannerSeconds);
}

void MatchManager::deactivateGoalReactionPanel() {
    SetActive(GoalReactionPanel, false);
}

// Clip 0 is the starting whistle and clip 1 the closing one. A shorter clip list means silence,
// not an access past its end.
void MatchManager::PlayReferee(size_t clip) {
    if (!audioReferee || clip >= RefereeAudioClips.size()) return;
    audioReferee->clip = RefereeAudioClips[clip];
    audioReferee->Play();
}

void MatchManager::RefereeInteractionStartMatch() {
    PlayReferee(0);
}
void MatchManager::RefereeInteractionFinishtMatch() {
    PlayReferee(1);
}

} // namespace soccer_frontend
