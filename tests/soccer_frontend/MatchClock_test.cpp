// The clock and the presenter's minute checks through a whole match at the shortest length
// (300 s): half time at the first check after minute 45, the break, the second-half restart,
// full time at the first check after minute 90, and the way back to the menu.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "tests/soccer_frontend/MatchRig.h"

using namespace match_test;
using soccer::InGameState;
using soccer::Timer;
namespace prefs = shell::prefs;

namespace {

// Steps until `done` holds (or the limit passes); returns the game time then.
template <class F> double StepUntil(testing_support::SceneFixture& f, F done, double limitSeconds) {
    const double until = f.engine().time().gameTime + limitSeconds;
    while (!done() && f.engine().time().gameTime < until)
        f.Step();
    return f.engine().time().gameTime;
}

} // namespace

TEST(MatchClock, HalvesAndMinuteChecksThroughAWholeMatch) {
    testing_support::SceneFixture f{1.f / 60.f};
    f.engine().RegisterScene("SoccerMenu", [](eng::Scene& s) { s.Spawn("MenuMarker"); });
    prefs::Set(prefs::kChosenTime, 0); // 300 s
    prefs::Set(prefs::kMoney, 1000);
    MatchRig rig;
    f.Build([&](eng::Scene& s) { rig.Build(s); });
    f.Step();
    auto& m = *rig.mm;
    ASSERT_EQ(Timer::chosenTime, 300);
    const double setUp = f.engine().time().gameTime; // the presenter's first frame

    // The clock waits for the kick-off.
    f.StepSeconds(5.f);
    EXPECT_EQ(Timer::time, 0.f);
    EXPECT_TRUE(rig.clockText->text.empty());
    rig.KickOff();
    EXPECT_EQ(rig.flow->state, InGameState::KICK_OFF);
    // ... and holds while the teams walk out and the kick-off is set up, until play opens.
    f.StepSeconds(2.f); // five ticks' worth
    EXPECT_EQ(Timer::time, 0.f);
    rig.flow->state = InGameState::PLAYING;
    const double kickOff = f.engine().time().gameTime;

    // Minute 45 after 150 s of play (within a tick); the panel at the next check.
    const double minute45 = StepUntil(
        f, [] { return Timer::Realtime >= 45.f; }, 400.);
    EXPECT_NEAR(minute45 - kickOff, 150.4,
                0.45); // 376 ticks, or one more when the float sum falls just short of 5400
    EXPECT_FALSE(m.HalfPanel->activeSelf());
    m.Player1Goals = 1; // a lead at the break
    const double halfTime = StepUntil(
        f, [&] { return m.HalfPanel->activeSelf(); }, 20.);
    EXPECT_LE(halfTime - minute45, MatchRig::kCheckInterval + 0.02);
    const double sinceFirstCheck = halfTime - setUp - soccer_frontend::MatchManager::kFirstMinuteCheck;
    const double checks = sinceFirstCheck / MatchRig::kCheckInterval;
    EXPECT_NEAR(checks, std::round(checks), 0.01) << "panels open only at a minute check";
    EXPECT_EQ(rig.flow->state, InGameState::MetaEnded);
    EXPECT_FALSE(m.ScorePanel->activeSelf());
    EXPECT_EQ(prefs::Get(prefs::kMoney), 6000);

    // The break: the clock holds, however long the panel stays open.
    const float heldAt = Timer::time;
    f.StepSeconds(200.f);
    EXPECT_EQ(Timer::time, heldAt);
    EXPECT_FALSE(m.matchResult->activeSelf());
    EXPECT_EQ(prefs::Get(prefs::kMoney), 6000);

    // The second half starts from 45 : 00, where the first ended.
    m.ContinueNext();
    EXPECT_EQ(Timer::Realtime, 45.f);
    EXPECT_EQ(Timer::time, 5400.f);
    EXPECT_EQ(Timer::Shown(5400.f), "45 : 00");
    EXPECT_EQ(rig.flow->state, InGameState::KICK_OFF);
    EXPECT_TRUE(m.ScorePanel->activeSelf());
    EXPECT_FALSE(m.HalfPanel->activeSelf());
    EXPECT_EQ(m.matchDurationMF->text, "45:00");
    EXPECT_EQ(m.audioReferee->clip, m.RefereeAudioClips[0]);
    f.StepSeconds(1.2f); // the second-half kick-off being set up: three ticks' worth, held
    EXPECT_EQ(Timer::time, 5400.f);
    rig.flow->state = InGameState::PLAYING;
    f.StepSeconds(0.45f);
    EXPECT_EQ(rig.clockText->text, "45 : 07"); // one tick of 14.4 units later
    // A goal's banner and celebration hold it too.
    const float atGoal = Timer::time;
    for (InGameState held : {InGameState::GOAL, InGameState::CELEBRATING}) {
        rig.flow->state = held;
        f.StepSeconds(1.2f);
    }
    EXPECT_EQ(Timer::time, atGoal);
    rig.flow->state = InGameState::PLAYING;
    const double secondHalf = f.engine().time().gameTime - 0.45;

    // Minute 90 after the remaining 5400 units (150 s); the result at the next check.
    m.Player2Goals = 2;
    const double minute90 = StepUntil(
        f, [] { return Timer::Realtime >= 90.f; }, 400.);
    EXPECT_NEAR(minute90 - secondHalf, (10800. - 5400.) / 36., 0.85);
    const double fullTime = StepUntil(
        f, [&] { return m.matchResult->activeSelf(); }, 20.);
    EXPECT_LE(fullTime - minute90, MatchRig::kCheckInterval + 0.02);
    EXPECT_TRUE(m.HalfPanel->activeSelf());
    EXPECT_EQ(m.Player1GoalsResult->text, "1");
    EXPECT_EQ(m.Player2GoalsResult->text, "2");
    EXPECT_EQ(prefs::Get(prefs::kEufaWonLastMatch), 0);
    EXPECT_EQ(prefs::Get(prefs::kMoney), 6000); // lost: nothing at full time

    f.StepSeconds(60.f);
    EXPECT_EQ(f.engine().ActiveSceneName(), "");
    m.ContinueNext();
    f.Step();
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
    EXPECT_NE(f.scene().Find("MenuMarker"), nullptr);
}
