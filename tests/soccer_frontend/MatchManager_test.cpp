// The presenter in a small match scene: set-up from the store (and from a damaged store), the
// reward cases, goals, pausing and the crowd.
#include <gtest/gtest.h>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/render/Texture.h"
#include "kits/AdsManager.h"
#include "soccer_frontend/UsefulMethods.h"
#include "tests/soccer_frontend/MatchRig.h"

using namespace match_test;
using soccer::InGameState;
using soccer::Timer;
namespace prefs = shell::prefs;

namespace {

class MatchManagerTest : public ::testing::Test {
protected:
    // Stored choices first, then the scene, as a match scene is entered from the menu.
    void Open() {
        f.Build([this](eng::Scene& s) { rig.Build(s); });
        f.Step();
    }
    testing_support::SceneFixture f{1.f / 60.f};
    MatchRig rig;
};

} // namespace

TEST_F(MatchManagerTest, SetUpShowsTheStoredChoices) {
    SetInt(prefs::kP1chosenSkinNumber, 2);
    SetInt(prefs::kP2chosenSkinNumber, 2);
    SetInt(prefs::kChosenStadiumNumber, 1);
    SetInt(prefs::kChosenGrassNumber, 1);
    SetInt(prefs::kChosenTime, 2);
    SetInt(prefs::kPlayerFlag, 64);
    SetInt(prefs::kPlayerLeague, 0);
    SetInt(prefs::kOpponentFlag, 10);
    SetInt(prefs::kOpponentLeague, 4);
    Open();
    auto& m = *rig.mm;

    EXPECT_EQ(m.Player1Outfit, 2);
    EXPECT_EQ(m.Player2Outfit, 3); // the clash is resolved for the opponent
    for (auto& r : rig.humanModels) {
        EXPECT_EQ(r->materials[1].name, "outfit2");
        EXPECT_EQ(r->materials[0].name, "skin"); // the other slot stays
    }
    for (auto& r : rig.computerModels)
        EXPECT_EQ(r->materials[1].name, "outfit3");
    EXPECT_EQ(rig.grass->materials[0].name, "grass1");
    EXPECT_FALSE(m.Courts[0]->activeSelf());
    EXPECT_TRUE(m.Courts[1]->activeSelf());
    EXPECT_EQ(Timer::chosenTime, 900);

    const std::string human = soccer_frontend::LeagueTeams(0)[64];
    const std::string computer = soccer_frontend::LeagueTeams(4)[10];
    EXPECT_EQ(m.Player1FlagStr, soccer_frontend::TeamDisplayName(human, 0));
    EXPECT_EQ(m.Player2FlagStr, computer);
    EXPECT_EQ(m.KICK_OFF_Player1FlagName->text, m.Player1FlagStr);
    EXPECT_EQ(m.Player1MFFlagName->text, m.Player1FlagStr);
    EXPECT_EQ(m.Player1FlagName->text, m.Player1FlagStr.substr(0, 3));
    EXPECT_EQ(m.Player2FlagName->text, computer.substr(0, 3));
    EXPECT_EQ(m.FlagPlyr1->sprite, human);
    EXPECT_EQ(m.KICK_OFF_FlagPlyr1->sprite, human);
    EXPECT_EQ(m.FlagPlyr2->sprite, computer);
    EXPECT_EQ(m.KICK_OFF_FlagPlyr2->sprite, computer);
    EXPECT_TRUE(eng::TextureLibrary::Has(human));
    EXPECT_TRUE(eng::TextureLibrary::Has(computer));

    EXPECT_EQ(m.audioReferee->clip, m.RefereeAudioClips[0]); // the start whistle
    EXPECT_TRUE(m.audioReferee->isPlaying());
    EXPECT_EQ(m.audioCrowd->clip, m.CrowdChants[0]);
    EXPECT_TRUE(m.audioCrowd->isPlaying());
    EXPECT_EQ(f.log().Lines().size(), 0u) << f.log().Lines()[0];
}

// A first match started straight into the match scene (nothing stored yet) is the soccer menu's
// default pairing in different outfits, not one team against itself.
TEST_F(MatchManagerTest, WithNothingStoredTheMenusDefaultTeamsMeetInDifferentOutfits) {
    Open();
    auto& m = *rig.mm;
    EXPECT_EQ(m.PlayerFlag, 64);
    EXPECT_EQ(m.OpponentFlag, 23);
    EXPECT_NE(m.Player1FlagStr, m.Player2FlagStr);
    EXPECT_EQ(m.Player1Outfit, 0);
    EXPECT_EQ(m.Player2Outfit, 3);
}

TEST_F(MatchManagerTest, StoredIndicesOutsideTheirTablesFallBackToEntryZero) {
    SetInt(prefs::kP1chosenSkinNumber, 9);
    SetInt(prefs::kP2chosenSkinNumber, -3);
    SetInt(prefs::kChosenStadiumNumber, 2);
    SetInt(prefs::kChosenGrassNumber, 77);
    SetInt(prefs::kChosenTime, 5);
    SetInt(prefs::kPlayerLeague, 6);
    SetInt(prefs::kPlayerFlag, 12); // would fit the world table, read against the fallback league 0
    SetInt(prefs::kOpponentLeague, 3);
    SetInt(prefs::kOpponentFlag, 999);
    Open();
    auto& m = *rig.mm;

    EXPECT_EQ(m.Player1Outfit, 0);
    EXPECT_EQ(m.Player2Outfit, 1); // both fell back to 0: the clash rule applies
    EXPECT_TRUE(m.Courts[0]->activeSelf());
    EXPECT_FALSE(m.Courts[1]->activeSelf());
    EXPECT_EQ(rig.grass->materials[0].name, "grass0");
    EXPECT_EQ(Timer::chosenTime, 300);
    EXPECT_EQ(m.PlayerLeague, 0);
    EXPECT_EQ(m.PlayerFlag, 12);
    EXPECT_EQ(m.OpponentLeague, 3);
    EXPECT_EQ(m.OpponentFlag, 0);
    EXPECT_EQ(m.Player2FlagStr, soccer_frontend::LeagueTeams(3)[0]);

    // One line per bad value, naming its key.
    EXPECT_EQ(f.log().Lines().size(), 7u);
    for (const char* key : {"P1chosenSkinNumber", "P2chosenSkinNumber", "chosenStadiumNumber",
                            "chosenGrassNumber", "ChosenTime", "PlayerLeague", "OpponentFlag"})
        EXPECT_EQ(f.log().Count(std::string("\"") + key + "\""), 1) << key;
}

// Each statistics panel opens with the human side ahead or not; the profile changes accordingly,
// and the full-time result is written once however often the minute check runs afterwards.
TEST(MatchRewards, FollowTheScoreWhenAPanelOpens) {
    struct Case {
        const char* name;
        int half1, half2;  // score at half time
        int full1, full2;  // score at full time
        Profile afterHalf; // change of the profile at the half-time panel
        Profile afterFull; // change of the profile at the full-time panel
        int wonLast;
    } cases[] = {
        {"won 2:1", 0, 0, 2, 1, {0, 0, 0, 0}, {1, 1, 20, 5000}, 1},
        {"1:0 at half time, 1:1 at full time", 1, 0, 1, 1, {1, 1, 10, 5000}, {0, 0, 0, 0}, 0},
        {"led and won", 1, 0, 3, 0, {1, 1, 10, 5000}, {1, 1, 30, 5000}, 1},
        {"draw", 0, 0, 2, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"lost", 0, 1, 1, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::SceneFixture fixture{1.f / 60.f};
        MatchRig match;
        prefs::Set(prefs::kWins, 3);
        prefs::Set(prefs::kLevel, 2);
        prefs::Set(prefs::kExperience, 40);
        prefs::Set(prefs::kMoney, 100);
        prefs::Set(prefs::kGameTime, 7); // the flick game's length: not shown here
        prefs::Set(prefs::kChosenTime, 2);
        fixture.Build([&](eng::Scene& s) { match.Build(s); });
        fixture.Step();
        auto& m = *match.mm;
        auto& store = eng::PlayerPrefs::Store();
        store.CommitIfDirty();
        const Profile start = ReadProfile();
        Timer::Realtime = 44.5f;
        m.WatchMatchTime();
        EXPECT_EQ(ReadProfile(), start); // before minute 45 nothing happens
        EXPECT_FALSE(m.HalfPanel->activeSelf());

        m.Player1Goals = c.half1;
        m.Player2Goals = c.half2;
        Timer::Realtime = 45.f;
        m.WatchMatchTime();
        ASSERT_TRUE(m.halfTmeBreakEnded);
        EXPECT_TRUE(m.HalfPanel->activeSelf());
        EXPECT_FALSE(m.ScorePanel->activeSelf());
        EXPECT_FALSE(m.matchResult->activeSelf());
        EXPECT_EQ(match.flow->state, InGameState::MetaEnded);
        const Profile half = ReadProfile();
        EXPECT_EQ(half,
                  (Profile{start.wins + c.afterHalf.wins, start.level + c.afterHalf.level,
                           start.experience + c.afterHalf.experience, start.money + c.afterHalf.money}));
        EXPECT_FALSE(store.IsDirty()); // the rewards are on disk at once
        EXPECT_FALSE(prefs::Has(prefs::kEufaWonLastMatch));

        m.Player1Goals = c.full1;
        m.Player2Goals = c.full2;
        Timer::Realtime = 90.f;
        for (int check = 0; check < 4; ++check)
            m.WatchMatchTime();
        const Profile full = ReadProfile();
        EXPECT_EQ(full, (Profile{half.wins + c.afterFull.wins, half.level + c.afterFull.level,
                                 half.experience + c.afterFull.experience, half.money + c.afterFull.money}));
        EXPECT_TRUE(prefs::Has(prefs::kEufaWonLastMatch));
        EXPECT_EQ(prefs::Get(prefs::kEufaWonLastMatch), c.wonLast);
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(m.matchResult->activeSelf());
        EXPECT_EQ(m.Player1GoalsResult->text, std::to_string(c.full1));
        EXPECT_EQ(m.Player2GoalsResult->text, std::to_string(c.full2));
        EXPECT_EQ(m.Player1ResultFlagName->text, m.Player1FlagStr);
        EXPECT_EQ(m.Plyr1MatchFacts[0]->text, std::to_string(c.full1));
        EXPECT_EQ(m.matchDuration->text, "15 Min"); // the chosen length, not the flick game's key
        EXPECT_EQ(m.matchDurationMF->text, "90:00");
        EXPECT_EQ(m.audioReferee->clip, m.RefereeAudioClips[1]); // the end whistle
    }
}

TEST_F(MatchManagerTest, GoalsCrowdAndPausing) {
    Open();
    auto& m = *rig.mm;
    auto& crowd = *m.audioCrowd;
    ASSERT_EQ(crowd.clip, m.CrowdChants[0]);

    // The chants follow each other in list order and start over after the last.
    f.StepSeconds(3.7f); // the first chant (3 s) is over by the check at 3.5 s
    EXPECT_EQ(crowd.clip, m.CrowdChants[1]);
    f.StepSeconds(2.6f);
    EXPECT_EQ(crowd.clip, m.CrowdChants[0]);

    // A goal: the goal chant (6 s), the roar, the banner for 5 s; then the chants go on.
    m.ScorePanel->SetActive(false);
    m.crowdGoalReaction();
    EXPECT_EQ(crowd.clip, m.CrowdGoalChantAudioClip);
    EXPECT_TRUE(m.audioCrowdGoalReaction->isPlaying());
    EXPECT_TRUE(m.ScorePanel->activeSelf());
    EXPECT_TRUE(m.GoalReactionPanel->activeSelf());
    f.StepSeconds(4.9f);
    EXPECT_TRUE(m.GoalReactionPanel->activeSelf());
    EXPECT_EQ(crowd.clip, m.CrowdGoalChantAudioClip);
    f.StepSeconds(0.2f);
    EXPECT_FALSE(m.GoalReactionPanel->activeSelf());
    f.StepSeconds(1.5f);
    EXPECT_EQ(crowd.clip, m.CrowdChants[1]);

    // Pausing stops game time, the crowd and the minute checks; resuming restarts the crowd at once.
    auto* ads = &f.scene().Spawn("AdsManager").Add<kits::AdsManager>();
    m.PauseGame();
    EXPECT_TRUE(eng::Time::paused());
    EXPECT_FALSE(crowd.isPlaying());
    EXPECT_TRUE(ads->bannerVisible());
    Timer::Realtime = 50.f;
    f.StepSeconds(30.f);
    EXPECT_FALSE(m.HalfPanel->activeSelf()); // no minute check while paused
    EXPECT_FALSE(crowd.isPlaying());
    const auto pausedClip = crowd.clip;
    m.ResumeGame();
    EXPECT_FALSE(eng::Time::paused());
    EXPECT_TRUE(crowd.isPlaying());
    EXPECT_NE(crowd.clip, pausedClip); // the next chant
    f.StepSeconds(12.6f);
    EXPECT_TRUE(m.HalfPanel->activeSelf());
}

TEST_F(MatchManagerTest, ContinueBeforeHalfTimeDoesNothingAndAfterFullTimeLeavesForTheMenu) {
    f.engine().RegisterScene("SoccerMenu", [](eng::Scene& s) { s.Spawn("MenuMarker"); });
    Open();
    auto& m = *rig.mm;
    rig.flow->state = InGameState::PLAYING;
    Timer::Realtime = 44.5f;
    m.ContinueNext();
    EXPECT_EQ(rig.flow->state, InGameState::PLAYING);
    EXPECT_TRUE(m.ScorePanel->activeSelf());
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "");

    Timer::Realtime = 90.f;
    m.ContinueNext();
    f.Step();
    EXPECT_NE(f.scene().Find("MenuMarker"), nullptr);
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
}

TEST(UsefulMethodsLookup, FindsTheFirstActiveMatchInHierarchyOrder) {
    testing_support::SceneFixture f;
    eng::GameObject* root = nullptr;
    f.Build([&](eng::Scene& s) {
        root = &s.Spawn("Player");
        auto& hidden = root->Child("Hidden");
        hidden.Child("SM_T-pose 1 (hidden)");
        hidden.SetActive(false);
        auto& rig = root->Child("Rig");
        rig.Child("Hips").Child("SM_T-pose 1 deep");
        root->Child("SM_T-pose 1 shallow"); // later sibling: found after the first branch
    });
    using soccer_frontend::UsefulMethods;
    EXPECT_EQ(UsefulMethods::GetChildGameObject(*root, "Player"), root); // the object itself counts
    eng::GameObject* found = UsefulMethods::GetChildGameObject(*root, "SM_T-pose 1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "SM_T-pose 1 deep");
    EXPECT_EQ(UsefulMethods::GetChildGameObject(*root, "hidden"), nullptr); // below an inactive child
    EXPECT_EQ(UsefulMethods::GetChildGameObject(*root, "Nobody"), nullptr);
}
