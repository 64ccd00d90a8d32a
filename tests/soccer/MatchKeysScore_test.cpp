// A whole match against the easy computer played with the keys alone (no autoplayer on the
// pitch, nothing in the match set by hand): Enter kicks off, the policy runs, passes, shoots,
// tackles and takes its restarts on their prompts, and it scores.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer_frontend/MatchManager.h"
#include "tests/soccer/MatchKeys.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

TEST(MatchKeys, AKeyPlayerKicksOffPassesTacklesAndScoresAgainstEasy) {
    SceneFixture f(1.f / 60.f, 1);
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1); // the card was read before
    PlayerPrefs::SetInt(shell::prefs::kSoccerStrength.name, 0);      // easy
    PlayerPrefs::SetInt(shell::prefs::kChosenTime.name, 0);          // the shortest match
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    auto* flow = FindObjectOfType<InGameState_Script>();
    auto* stats = FindObjectOfType<MatchStats>();
    auto* manager = FindObjectOfType<soccer_frontend::MatchManager>();
    ASSERT_TRUE(flow && stats && manager);

    soccer_test::KeyPlayer keys(f);
    soccer_test::KeyPolicy policy(f, keys);
    bool kickedOff = false, fullTime = false;
    int goals = 0;
    for (int i = 0; i < 60 * 600 && !fullTime; ++i) {
        policy.Decide();
        keys.Step();
        if (!FindObjectOfType<InGameState_Script>()) break; // back at the menu
        kickedOff = kickedOff || flow->state == InGameState::PLAYING;
        goals = flow->score_eq1;
        fullTime = manager->fullTimeHandled();
    }
    const MatchStats::PerSide& mine = stats->sides[static_cast<size_t>(Side::Human)];
    SCOPED_TRACE(::testing::Message()
                 << "score " << goals << "-" << flow->score_eq2 << ", shots " << mine.shots << ", passes "
                 << mine.passesCompleted << "/" << mine.passes << ", tackles won " << mine.duelsWon
                 << ", keys: shots " << policy.counts().shots << " passes " << policy.counts().passes
                 << " tackles " << policy.counts().tackles << " restarts " << policy.counts().restartPasses);
    EXPECT_TRUE(kickedOff);
    EXPECT_TRUE(fullTime);
    EXPECT_GT(mine.passesCompleted, 0);
    EXPECT_GT(mine.duelsWon, 0);
    EXPECT_GE(goals, 1) << "the keys alone scored no goal against easy";
}

// With the keys, a quarter turn with the ball (down-right, then up-right: a right angle on the
// screen) keeps it; turning about (up, then down) drops it, pushed on the way it was going.
TEST(MatchKeys, AQuarterTurnWithTheBallKeepsItAndTurningAboutDropsIt) {
    struct Case {
        const char* what;
        std::vector<KeyCode> first, then;
        bool kept;
    };
    const Case cases[] = {
        {"quarter turn",
         {KeyCode::DownArrow, KeyCode::RightArrow},
         {KeyCode::UpArrow, KeyCode::RightArrow},
         true},
        {"about turn", {KeyCode::UpArrow}, {KeyCode::DownArrow}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(1.f / 60.f, 4);
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
        auto* flow = FindObjectOfType<InGameState_Script>();
        auto* ball = FindObjectOfType<SoccerBallController>();
        ASSERT_TRUE(flow && ball);
        soccer_test::KeyPlayer keys(f);
        keys.Tap(KeyCode::Return); // KICK OFF
        for (int i = 0; i < 60 * 60 && flow->state != InGameState::PLAYING; ++i)
            keys.Step();
        keys.StepSeconds(2.f);
        GameObject* me = flow->players.at(4).Get();
        me->transform().SetPosition({-25.f, 1.45f, -40.f}); // clear of the opponents
        ball->owner = me;
        ball->inputPlayer = me;
        flow->lastTouched = me;
        PlayerOf(me)->state = Player_State::CONTROLLING;
        for (KeyCode k : c.first)
            f.input().KeyEvent(k, true);
        keys.StepSeconds(0.6f);
        ASSERT_EQ(ball->owner.Get(), me) << "running on with the ball";
        for (KeyCode k : c.first)
            f.input().KeyEvent(k, false);
        for (KeyCode k : c.then)
            f.input().KeyEvent(k, true);
        keys.StepSeconds(0.6f);
        EXPECT_EQ(ball->owner.Get() == me, c.kept) << (ball->owner ? ball->owner->name : std::string("loose"))
                                                   << " state " << static_cast<int>(PlayerOf(me)->state);
    }
}
