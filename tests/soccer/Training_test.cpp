// The training pitch: the flow's scene gate, its kick-off and reduced restarts, the sanity check
// with the camera's pick, the training camera keeping the ball and the player in view, and whole sessions
// with no input, with scripted keys and with the autoplayer (repeatable for the same seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"
#include "soccer/Band_Script.h"
#include "soccer/Camera_Training.h"
#include "soccer/InGameState_Training.h"
#include "soccer/MatchStats.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SceneFixture.h"

using namespace soccer;
using testing_support::SceneFixture;

namespace {

// Brings up the real training scene in a headless fixture and drives it by game time, so each test
// starts from the flow's own kick-off. Load fills a Training with pointers found in the loaded
// scene, and StepUntil or StepSeconds then advances the frames. The scene owns the objects behind
// those pointers, so the fixture has to outlive the struct. Tests that need open play first wait
// for PLAYING, and only then write the flow, ball or camera fields they are about.
struct Training {
    InGameState_Training* flow = nullptr;
    Camera_Training* cam = nullptr;
    MatchStats* stats = nullptr;
    SoccerBallController* ball = nullptr;
};

Training Load(SceneFixture& f, bool autoplay = false, bool cardSeen = true) {
    f.engine().settings().autoplay = autoplay;
    if (cardSeen) eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Training"), 1);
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

// Gives up after a span of game seconds, so the limit means the same at any frame time. The
// condition is tested before the deadline: one that already holds costs no frame, and one met on
// the last frame still counts. A timeout only returns false, so the caller has to assert the
// result.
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
        // The inner block destroys this fixture before the second scene is built.
        SceneFixture f;
        Training t = Load(f);
        ASSERT_TRUE(t.flow);
        // A positive value closes the gate for the whole run: after 20 s the kick-off has not even
        // been marked as started.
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
    f.StepSeconds(3.1f);
    const eng::Vector3 p = t.ball->transform().position();
    EXPECT_NEAR(p.x, 0.f, 1.f);
    EXPECT_NEAR(p.z, 0.f, 1.f);
    EXPECT_EQ(t.flow->state, InGameState::PLAYING); // the check never changes the state
    EXPECT_FALSE(f.log().Contains("state : "));     // told once per state, not at every check
    ASSERT_TRUE(t.ball->inputPlayer);
    EXPECT_TRUE(t.ball->inputPlayer->CompareTag("PlayerTeam1"));
}

// Running, turning about with the ball and passing by the keys: the camera keeps the ball and the
// controlled player on screen (the ease may lag a few frames, never longer) and slides there
// without a jump.
TEST(Training, TheCameraKeepsTheBallAndTheControlledPlayerOnScreenThroughTurnsAndPasses) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    eng::Camera* lens = t.cam->GetComponent<eng::Camera>();
    ASSERT_TRUE(lens);
    auto onScreen = [&](const eng::GameObject* o) {
        const eng::Vector3 v = lens->WorldToViewportPoint(o->transform().position());
        return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
    };
    const eng::KeyCode runs[] = {eng::KeyCode::D, eng::KeyCode::S, eng::KeyCode::A,
                                 eng::KeyCode::W, eng::KeyCode::S, eng::KeyCode::D};
    int frames = 0, offFrames = 0, offRun = 0, longestOffRun = 0;
    float longestStep = 0.f;
    for (int leg = 0; leg < 12; ++leg) {
        const eng::KeyCode run = runs[leg % 6];
        f.input().KeyEvent(run, true);
        if (leg % 4 == 3) f.input().KeyEvent(eng::KeyCode::J, true);
        for (double until = f.engine().time().gameTime + 1.5; f.engine().time().gameTime < until;) {
            const eng::Vector3 before = t.cam->transform().position();
            f.Step();
            f.input().KeyEvent(eng::KeyCode::J, false);
            if (t.flow->state != InGameState::PLAYING) continue;
            longestStep = std::max(longestStep, eng::Distance(before, t.cam->transform().position()));
            const eng::GameObject* you = t.ball->inputPlayer.Get();
            if (!you) continue; // the first second of play, before anybody is chosen
            ++frames;
            const bool seen = onScreen(&t.ball->gameObject()) && onScreen(you);
            offFrames += seen ? 0 : 1;
            offRun = seen ? 0 : offRun + 1;
            longestOffRun = std::max(longestOffRun, offRun);
        }
        f.input().KeyEvent(run, false);
    }
    ASSERT_GT(frames, 600);
    EXPECT_LE(longestOffRun, 15) << offFrames << " of " << frames << " frames lost the ball or the player";
    EXPECT_LT(longestStep, 3.f) << "the camera cut instead of sliding";
}

// A ball over a goal line is the goal kick of that end's keeper, taken from its own end (the
// goal-line volume names both); with neither named it is the computer keeper's.
TEST(Training, ABallOverAGoalLineIsTheGoalKickOfThatEndsKeeperFromItsOwnEnd) {
    struct Case {
        const char* what;
        const char* keeperTag; // "" : the volume named nobody
        const char* spot;
        const char* expectedTag;
    } cases[] = {
        {"the human side's line", "GoalKeeper", "ThrowGate_Human", "GoalKeeper"},
        {"the computer side's line", "GoalKeeper_Oponent", "ThrowGate_Oponent", "GoalKeeper_Oponent"},
        {"named by nobody", "", "", "GoalKeeper_Oponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        Training t = Load(f);
        ASSERT_TRUE(StepUntil(
            f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
        t.flow->goalKeeper.Reset(*c.keeperTag ? f.scene().FindWithTag(c.keeperTag) : nullptr);
        t.flow->throw_goal.Reset(*c.spot ? f.scene().Find(c.spot) : nullptr);
        t.flow->state = InGameState::CORNER;
        f.Step();
        EXPECT_EQ(t.flow->state, InGameState::THROW_GATE);
        ASSERT_TRUE(t.flow->goalKeeper);
        EXPECT_TRUE(t.flow->goalKeeper->CompareTag(c.expectedTag));
        const float end = t.flow->goalKeeper->transform().position().z;
        EXPECT_TRUE(StepUntil(
            f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
        EXPECT_GT(t.flow->goalKeeper->transform().position().z * end, 0.f) << "the keeper stayed at its end";
    }
    // Free kicks have no handler here: the state stays as it was written.
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    t.flow->state = InGameState::FAULT;
    f.StepSeconds(2.f);
    EXPECT_EQ(t.flow->state, InGameState::FAULT);
}

// A ball over a touch line off a human player is the computer side's throw-in in a match; here
// that side has nobody, so the human side throws it in: the prompt says so, and the throw goes on
// PASS or, with no key, by itself after five seconds.
TEST(Training, ABallOverATouchLineIsTheHumanSidesThrowInOnThePromptOrAfterFiveSeconds) {
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "PASS pressed" : "no key");
        SceneFixture f;
        Training t = Load(f);
        ASSERT_TRUE(StepUntil(
            f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
        f.StepSeconds(1.f);
        eng::GameObject* human = t.flow->players.at(3).Get();
        ASSERT_TRUE(human);
        t.flow->lastTouched.Reset(human);
        t.ball->owner.Reset();
        t.ball->PlaceAt({soccer::pitch::kHalfWidth + 1.f, soccer::pitch::kGround + 0.2f, 10.f});
        auto bands = f.scene().FindObjectsOfType<Band_Script>();
        ASSERT_FALSE(bands.empty());
        bands.front()->BodyEntered(t.ball->gameObject());
        ASSERT_TRUE(StepUntil(
            f, [&] { return t.flow->state == InGameState::THROW_BAND_AIMING; }, 5.));
        ASSERT_TRUE(t.flow->candidateTothrowBand);
        EXPECT_TRUE(t.flow->candidateTothrowBand->CompareTag("PlayerTeam1"));
        f.Step();
        eng::GameObject* prompt = f.scene().Find("RestartPrompt");
        ASSERT_TRUE(prompt) << "the prompt shows";
        EXPECT_EQ(prompt->GetComponent<eng::Text>()->text.rfind("Your throw-in: press PASS", 0), 0u);
        const double asked = f.engine().time().gameTime;
        if (press) {
            f.input().KeyEvent(eng::KeyCode::J, true);
            f.Step();
            f.input().KeyEvent(eng::KeyCode::J, false);
        }
        ASSERT_TRUE(StepUntil(
            f, [&] { return t.flow->state == InGameState::PLAYING; }, 10.));
        const double waited = f.engine().time().gameTime - asked;
        if (press)
            EXPECT_LT(waited, 2.0);
        else
            EXPECT_NEAR(waited, InGameState_Script::kHumanRestartSeconds, 1.5);
        EXPECT_EQ(t.stats->restartsCompleted[1], 1);
        EXPECT_FALSE(f.scene().Find("RestartPrompt"));
    }
}

// Ten minutes with nobody at the keys and ten with scripted keys (runs, passes, shots): the ball
// never lies still ten seconds in play.
TEST(Training, TenMinutesWithNoInputOrScriptedKeysNeverLeaveTheBallStillTenSeconds) {
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "scripted keys" : "no input");
        SceneFixture f;
        Training t = Load(f);
        const eng::KeyCode runs[] = {eng::KeyCode::W, eng::KeyCode::D, eng::KeyCode::S, eng::KeyCode::A};
        for (int second = 0; second < 600; ++second) {
            if (keys) {
                const eng::KeyCode run = runs[(second / 3) % 4];
                f.input().KeyEvent(run, true);
                if (second % 4 == 1) f.input().KeyEvent(eng::KeyCode::J, true);
                if (second % 9 == 5) f.input().KeyEvent(eng::KeyCode::K, true);
                f.Step();
                f.input().KeyEvent(eng::KeyCode::J, false);
                f.input().KeyEvent(eng::KeyCode::K, false);
                f.StepSeconds(1.f - f.frameSeconds());
                f.input().KeyEvent(run, false);
            } else {
                f.StepSeconds(1.f);
            }
        }
        EXPECT_LT(t.stats->longestStillSeconds, 10.f);
        if (!keys) EXPECT_GT(t.stats->sides[0].passes, 10) << "the idle pitch passes the ball on";
        EXPECT_EQ(t.stats->nonFiniteFrames, 0);
    }
}

// Escape pauses the session (the ball and the clock of play stand still) behind the shared panel,
// which has the settings and the controls card and leads back to the soccer menu.
TEST(Training, EscapePausesThePitchAndThePanelLeadsToSettingsHelpAndTheSoccerMenu) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    auto key = [&](eng::KeyCode k) {
        f.input().KeyEvent(k, true);
        f.Step();
        f.input().KeyEvent(k, false);
        f.Step();
    };
    key(eng::KeyCode::Escape);
    ASSERT_TRUE(eng::Time::paused());
    const eng::Vector3 ball = t.ball->transform().position();
    const double gameTime = f.engine().time().gameTime;
    f.StepSeconds(3.f);
    EXPECT_EQ(t.ball->transform().position(), ball);
    EXPECT_EQ(f.engine().time().gameTime, gameTime);
    for (const char* name : {"ResumeButton", "SettingsButton", "HowToPlayButton", "MenuButton"})
        EXPECT_TRUE(f.scene().Find(name)) << name;
    key(eng::KeyCode::Escape);
    EXPECT_FALSE(eng::Time::paused());
    key(eng::KeyCode::Escape);
    f.scene().Find("MenuButton")->GetComponent<eng::Button>()->Click();
    f.Step(2);
    EXPECT_EQ(f.engine().ActiveSceneName(), "SoccerMenu");
    EXPECT_FALSE(eng::Time::paused());
}

// The first visit opens the training's own card (what the pitch is for, how to shoot); closed, it
// stays closed on the next visit.
TEST(Training, TheFirstVisitShowsTheTrainingCard) {
    SceneFixture f;
    Load(f, false, false);
    f.Step(2);
    const auto* card = f.scene().FindObjectOfType<shell::HowToPlayCard>(true);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->mode, "Training");
    EXPECT_TRUE(card->isOpen());
    const shell::HowToPlayText* text = shell::HowToPlayFor("Training");
    ASSERT_TRUE(text);
    EXPECT_NE(text->keyboard.find("shoots"), std::string::npos);
    EXPECT_NE(text->goal.find("keeper"), std::string::npos);
    f.input().KeyEvent(eng::KeyCode::Escape, true);
    f.Step();
    f.input().KeyEvent(eng::KeyCode::Escape, false);
    f.Step();
    EXPECT_FALSE(card->isOpen());
    EXPECT_FALSE(eng::Time::paused()) << "Escape that closes the card does not also pause";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey("Training"), 0), 1);
}

TEST(Training, WithNoInputAtAllTheSessionGoesOnAndStaysFinite) {
    SceneFixture f;
    Training t = Load(f);
    f.StepSeconds(120.f);
    EXPECT_EQ(t.flow->state, InGameState::PLAYING);
    EXPECT_EQ(t.stats->nonFiniteFrames, 0);
    // This is the computer side's score, and that side has no outfield players here.
    EXPECT_EQ(t.flow->score_eq2, 0);
}

TEST(Training, TheShootKeyStrikesTheBallTheHolderIsGiven) {
    SceneFixture f;
    Training t = Load(f);
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.flow->state == InGameState::PLAYING; }, 30.));
    // The tag matters as well as the owner: a keeper may hold the ball too, and the key is meant
    // for an outfield player of the human side.
    ASSERT_TRUE(StepUntil(
        f, [&] { return t.ball->owner && t.ball->owner->CompareTag("PlayerTeam1"); }, 10.));
    const eng::Vector3 before = t.ball->transform().position();
    // The key is down for exactly one frame, since the release is sent only after the step.
    f.input().KeyEvent(eng::KeyCode::K, true);
    f.Step();
    f.input().KeyEvent(eng::KeyCode::K, false);
    f.StepSeconds(2.f);
    EXPECT_GE(t.stats->sides[0].shots, 1);
    // The distance shows that the ball really travelled, which the shot counter alone would not.
    EXPECT_GT(eng::Distance(t.ball->transform().position(), before), 5.f);
}

TEST(Training, TheAutoplayerScoresAndRestartsAndTheSessionRepeatsExactly) {
    auto run = [](unsigned seed) {
        SceneFixture f(1.f / 60.f, seed);
        Training t = Load(f, true);
        f.StepSeconds(240.f);
        // The report is written before it is read below, so the comparison covers the statistics
        // of the whole session.
        t.stats->WriteReport();
        EXPECT_EQ(t.stats->nonFiniteFrames, 0);
        // Requiring a goal and a completed goal kick keeps the equality below from being met by
        // two sessions in which nothing happened.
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
    // The keys are looked up because two empty or truncated lines would also be equal.
    for (const char* key :
         {"\"scene\":\"Training\"", "\"score\":", "\"states\":", "\"shots\":", "\"restarts\":"})
        EXPECT_NE(first.find(key), std::string::npos) << key << " missing from " << first;
}
