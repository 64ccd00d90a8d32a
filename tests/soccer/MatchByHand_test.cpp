// The whole match scene without the autoplayer on the pitch: once with a human side that touches
// nothing (only the panels' buttons are pressed, as a player must to start and to go on), once
// driven by scripted key presses. The match must go on either way: a loose ball is fetched, every
// restart is taken, full time arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchPanelsAutoplayer.h"
#include "tests/soccer/MatchKeys.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

namespace {

// How long the ball has lain still (within half a metre) in open play, at most.
struct StillnessProbe {
    Vector3 anchor{0.f};
    float still = 0.f;
    float longest = 0.f;
    void Observe(const InGameState_Script& flow, const SoccerBallController& ball, float dt) {
        const Vector3 at = ball.transform().position();
        if (flow.state != InGameState::PLAYING || Distance(at, anchor) > 0.5f) {
            anchor = at;
            still = 0.f;
            return;
        }
        still += dt;
        longest = std::max(longest, still);
    }
};

struct Pitch {
    InGameState_Script* flow = nullptr;
    SoccerBallController* ball = nullptr;
    MatchStats* stats = nullptr;
    soccer_frontend::MatchManager* manager = nullptr;
};

Pitch LoadMatch(SceneFixture& f) {
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    Pitch p{FindObjectOfType<InGameState_Script>(), FindObjectOfType<SoccerBallController>(),
            FindObjectOfType<MatchStats>(), FindObjectOfType<soccer_frontend::MatchManager>()};
    // Only the kick-off and statistics panels' buttons are pressed for the player.
    f.scene().Spawn("PanelsAutoplayer").Add<soccer_frontend::MatchPanelsAutoplayer>();
    return p;
}

} // namespace

// The person's team-mates defend on their own, so an idle person's player can win the ball and
// stand with it until a computer chaser arrives; this seed's chasers arrive in time.
TEST(MatchByHand, AnIdleHumanSideStillGetsAWholeMatchThatTheComputerSidePlays) {
    SceneFixture f(1.f / 60.f, 1);
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats && p.manager);
    StillnessProbe probe;
    bool fullTime = false;
    int computerGoals = 0;
    // A five-minute match with its walk-out, half-time panel and celebrations fits in ten minutes.
    for (int i = 0; i < 60 * 600 && !fullTime; ++i) {
        f.Step();
        if (!FindObjectOfType<InGameState_Script>()) break; // back at the menu
        probe.Observe(*p.flow, *p.ball, f.frameSeconds());
        computerGoals = p.flow->score_eq2;
        fullTime = p.manager->fullTimeHandled();
    }
    EXPECT_TRUE(fullTime);
    EXPECT_LT(probe.longest, 10.f) << "the ball lay still in open play";
    EXPECT_GT(computerGoals, 0);
}

TEST(MatchByHand, TheKeysAloneClaimALooseBallPassShootAndTakeAThrowInAndACorner) {
    SceneFixture f(1.f / 60.f, 3);
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats && p.manager);
    soccer_test::KeyPlayer keys(f);
    const Vector3 theirGoal(0.f, 0.f, 70.f);
    bool claimed = false;
    int passes = 0, shots = 0;
    float holding = 0.f;
    GameObject* lastOwner = nullptr;
    // Open play: run at the ball; with it, run at the goal, pass the first time and shoot the next.
    for (int i = 0; i < 60 * 240 && !(claimed && passes > 0 && shots > 0); ++i) {
        GameObject* me = p.ball->inputPlayer.Get();
        GameObject* owner = p.ball->owner.Get();
        if (p.flow->state == InGameState::PLAYING && me) {
            if (owner == me) {
                claimed = claimed || lastOwner == nullptr;
                holding += f.frameSeconds();
                keys.Run(theirGoal - me->transform().position());
                if (holding > 0.5f) {
                    keys.Tap(passes == 0 ? KeyCode::J : KeyCode::K);
                    holding = 0.f;
                }
            } else {
                holding = 0.f;
                keys.Run(p.ball->transform().position() - me->transform().position());
            }
        } else {
            keys.Stop();
        }
        lastOwner = owner;
        keys.Step();
        passes = p.stats->sides[0].passes;
        shots = p.stats->sides[0].shots;
    }
    EXPECT_TRUE(claimed) << "the controlled player never took a loose ball by running onto it";
    EXPECT_GT(passes, 0);
    EXPECT_GT(shots, 0);
    keys.Stop();

    // A ball the computer side put out: over the touch line, then over the far goal line. Each
    // restart is the human side's and waits for its key.
    struct Out {
        Vector3 at;
        MatchStats::Restart kind;
        InGameState aiming;
        const char* prompt;
    };
    GameObject* computerPlayer = p.flow->oponents.at(0).Get();
    for (const Out& out : {Out{{43.f, 1.6f, 10.f},
                               MatchStats::Restart::ThrowIn,
                               InGameState::THROW_BAND_AIMING,
                               "Your throw-in: press PASS"},
                           Out{{20.f, 1.6f, 72.5f},
                               MatchStats::Restart::Corner,
                               InGameState::CORNER_AIMING,
                               "Your corner: press PASS or SHOOT"}}) {
        SCOPED_TRACE(out.kind == MatchStats::Restart::ThrowIn ? "throw-in" : "corner");
        for (int i = 0; i < 60 * 30 && p.flow->state != InGameState::PLAYING; ++i)
            keys.Step();
        ASSERT_EQ(p.flow->state, InGameState::PLAYING);
        const int taken = p.stats->restartsCompleted[static_cast<size_t>(out.kind)];
        p.ball->owner = nullptr;
        p.flow->lastTouched = computerPlayer;
        p.ball->SetVelocity(Vector3(0.f));
        p.ball->PlaceAt(out.at);
        bool aimed = false;
        for (int i = 0; i < 60 * 20 && !aimed; ++i) {
            keys.Step();
            aimed = p.flow->state == out.aiming;
        }
        ASSERT_TRUE(aimed);
        ASSERT_TRUE(p.flow->candidateTothrowBand);
        EXPECT_TRUE(p.flow->candidateTothrowBand->CompareTag("PlayerTeam1"));
        keys.StepSeconds(2.f);
        EXPECT_EQ(p.flow->state, out.aiming) << "a human restart waits for its key";
        // It says so, and the pass key takes it.
        const GameObject* prompt = f.scene().Find("RestartPrompt");
        ASSERT_TRUE(prompt && prompt->activeInHierarchy());
        EXPECT_EQ(prompt->GetComponent<Text>()->text.rfind(out.prompt, 0), 0u)
            << prompt->GetComponent<Text>()->text;
        keys.Tap(KeyCode::J);
        for (int i = 0; i < 60 * 10 && p.flow->state != InGameState::PLAYING; ++i)
            keys.Step();
        EXPECT_EQ(p.flow->state, InGameState::PLAYING);
        EXPECT_EQ(p.stats->restartsCompleted[static_cast<size_t>(out.kind)], taken + 1);
    }
}
