// The training pitch: the flow's scene gate, its kick-off and reduced restarts, the sanity check
// with the camera's pick, the training camera's periodic look, and whole sessions with no input,
// with scripted keys and with the autoplayer (repeatable for the same seed).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "scenes/Scenes.h"
#include "soccer/Camera_Training.h"
#include "soccer/InGameState_Training.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneFixture.h"

using namespace soccer;
using testing_support::SceneFixture;

namespace {

struct Training {
    InGameState_Training* flow = nullptr;
    Camera_Training* cam = nullptr;
    MatchStats* stats = nullptr;
    SoccerBallController* ball = nullptr;
};

Training Load(SceneFixture& f, bool autoplay = false) {
    f.engine().settings().autoplay = autoplay;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Training"));
    Training t;
    t.flow = f.scene().FindObjectOfType<InGameState_Training>();
    t.cam = f.scene().FindObjectOfType<Camera_Training>();
    t.stats = f.scene().FindObjectOfType<MatchStats>();
    t.ball = f.scene().FindObjectOfType<SoccerBallController>();
    EXPECT_TRUE(t.flow && t.cam && t.stats && t.ball);
    return t;
}

template <class F> bool StepUntil(SceneFixture& f, F done, double seconds) {
    const double until = f.engine().time().gameTime + seconds;
    while (!done()) {
        if (f.engine().time().gameTime >= until) return false;
        f.Step();
    }
    return true;
}

} // namespace

TEST(Training, TheCreationGateKeepsTheFlowIdleANegativeOneRunsIt) {
    {
        SceneFixture f;
        Training t = Load(f);
        ASSERT_TRUE(t.flow);
        t.flow->timeToChangeState = 0.5f; // the creation default
        f.StepSeconds(20.f);
        EXPECT_EQ(t.flow->state, InGameState::KICK_OFF0);
        EXPECT_FALSE(t.flow->KICK_OFF0Started);
    }
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(t.flow);
    EXPECT_LT(t.flow->timeToChangeState, 0.f);
    // Only the human side walks out; the computer side has no outfield players here.
    EXPECT_TRUE(t.flow->oponents.empty());
    EXPECT_EQ(t.flow->players.size(), 10u);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::KICK_OFF2; }, 20.));
    // The receiver has the ball at once, without waiting for the kicker's animation.
    f.Step();
    EXPECT_EQ(t.ball->owner.Get(), t.flow->players[1].Get());
    EXPECT_EQ(t.flow->teamToKickOff, "OponentTeam");
    EXPECT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 3.));
}

TEST(Training, ABallOutsideThePitchComesBackAndTheCameraPicksThePlayer) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    f.StepSeconds(16.f); // the checks run from 15 s on, every 3 s
    t.ball->owner = nullptr;
    t.ball->PlaceAt({60.f, 2.f, 10.f}); // beyond x = 55
    EXPECT_TRUE(f.log().Contains("state : PLAYING | "));
    f.log().Clear();
    t.cam->target = nullptr;
    f.StepSeconds(3.1f);
    const eng::Vector3 p = t.ball->transform().position();
    EXPECT_NEAR(p.x, 0.f, 1.f);
    EXPECT_NEAR(p.z, 0.f, 1.f);
    EXPECT_EQ(t.flow->state, InGameState::PLAYING); // the check never changes the state
    EXPECT_FALSE(f.log().Contains("state : "));     // told once per state, not at every check
    ASSERT_TRUE(t.cam->target);
    EXPECT_TRUE(t.cam->target->CompareTag("PlayerTeam1"));
}

TEST(Training, TheCameraLooksAtTheHolderOrTheLooseBallViewAndNeverLiftsIt) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    eng::GameObject* holder = t.flow->players[3].Get();
    t.ball->owner = holder;
    t.cam->checkEveryThingOK();
    EXPECT_EQ(t.cam->target.Get(), holder);
    EXPECT_TRUE(f.log().Contains("target=>" + holder->name));
    const eng::Vector3 before = t.cam->targetAll->transform().position();
    t.ball->owner = nullptr;
    t.cam->checkEveryThingOK();
    EXPECT_EQ(t.cam->target.Get(), t.cam->targetAll.Get());
    EXPECT_EQ(t.cam->targetAll->transform().position(), before);
    EXPECT_TRUE(f.log().Contains("targetAll=>"));
}

TEST(Training, ACornerBecomesTheComputerKeepersGoalKickAndPlayGoesOn) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    t.flow->state = InGameState::CORNER;
    f.Step();
    EXPECT_EQ(t.flow->state, InGameState::THROW_GATE);
    EXPECT_EQ(t.flow->goalKeeper.Get(), t.flow->keeper_oponent.Get());
    EXPECT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    // Free kicks have no handler here: the state stays as it was written.
    t.flow->state = InGameState::FAULT;
    f.StepSeconds(2.f);
    EXPECT_EQ(t.flow->state, InGameState::FAULT);
}

TEST(Training, WithNoInputAtAllTheSessionGoesOnAndStaysFinite) {
    SceneFixture f;
    Training t = Load(f);
    f.StepSeconds(120.f);
    EXPECT_EQ(t.flow->state, InGameState::PLAYING);
    EXPECT_EQ(t.stats->nonFiniteFrames, 0);
    EXPECT_EQ(t.flow->score_eq2, 0);
}

TEST(Training, TheShootKeyStrikesTheBallTheHolderIsGiven) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.ball->owner && t.ball->owner->CompareTag("PlayerTeam1"); }, 10.));
    const eng::Vector3 before = t.ball->transform().position();
    f.input().KeyEvent(eng::KeyCode::K, true);
    f.Step();
    f.input().KeyEvent(eng::KeyCode::K, false);
    f.StepSeconds(2.f);
    EXPECT_GE(t.stats->sides[0].shots, 1);
    EXPECT_GT(eng::Distance(t.ball->transform().position(), before), 5.f);
}

TEST(Training, TheAutoplayerScoresAndRestartsAndTheSessionRepeatsExactly) {
    auto run = [](unsigned seed) {
        SceneFixture f(1.f / 60.f, seed);
        Training t = Load(f, true);
        f.StepSeconds(240.f);
        t.stats->WriteReport();
        EXPECT_EQ(t.stats->nonFiniteFrames, 0);
        EXPECT_GE(t.flow->score_eq1, 1);
        EXPECT_GE(t.stats->restartsCompleted[3], 1); // goal kicks after the goals
        return f.engine().report();
    };
    const auto a = run(2);
    EXPECT_EQ(a, run(2));
}

TEST(Training, TheHeadlessSummaryLineRepeatsForTheSameSeed) {
    auto game = [](const std::string& args) { return testing_support::RunGame(args).line; };
    const std::string args = "--headless --scene Training --autoplay --seconds 60 --seed 4 --prefs :memory:";
    const std::string first = game(args);
    EXPECT_EQ(first, game(args));
    for (const char* key :
         {"\"scene\":\"Training\"", "\"score\":", "\"states\":", "\"shots\":", "\"restarts\":"})
        EXPECT_NE(first.find(key), std::string::npos) << key << " missing from " << first;
}
