// The foul rule on the whole match scene: a slide tackle that reaches the holder from behind is a
// foul and gives the fouled side a free kick where it happened; inside the offender's own penalty
// area it is a penalty from the spot. A tackle from the front, or out of reach, is no foul. A
// tackle that reaches an opponent just after it let go of the ball is late: a foul from any side.
// With the keys: a computer foul gives the human side a free kick taken on J, and J finds the mate
// in front (a completed pass).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer_frontend/KickOffPanel.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

namespace {

struct Pitch {
    InGameState_Script* flow = nullptr;
    SoccerBallController* ball = nullptr;
    MatchStats* stats = nullptr;
};

Pitch LoadMatch(SceneFixture& f) {
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    Pitch p{FindObjectOfType<InGameState_Script>(), FindObjectOfType<SoccerBallController>(),
            FindObjectOfType<MatchStats>()};
    if (auto* kickOff = FindObjectOfType<soccer_frontend::KickOffPanel>()) kickOff->KickOffPressed();
    for (int i = 0; i < 60 * 60 && p.flow && p.flow->state != InGameState::PLAYING; ++i)
        f.Step();
    f.StepSeconds(2.f);
    return p;
}

bool StepUntil(SceneFixture& f, float seconds, const std::function<bool()>& done) {
    for (float t = 0.f; t < seconds && !done(); t += f.frameSeconds())
        f.Step();
    return done();
}

// A computer holder at `at` running towards the human goal (-z), and the controlled human player
// `behind` metres behind it (negative: in front of it), tackling.
void Tackle(SceneFixture& f, Pitch& p, const Vector3& at, float behind) {
    GameObject* holder = p.flow->oponents.at(0).Get();
    GameObject* tackler = p.flow->players.at(0).Get();
    holder->transform().SetPosition(at);
    holder->transform().LookAt(at + Vector3(0.f, 0.f, -1.f));
    PlayerOf(holder)->state = Player_State::OPONENT_ATTACK;
    p.ball->owner = holder;
    tackler->transform().SetPosition(at + Vector3(0.f, 0.f, behind));
    PlayerOf(tackler)->state = Player_State::CONTROLLING;
    p.ball->inputPlayer = tackler;
    p.ball->TackleButtonClicked();
    f.Step(2);
}

// Play stopped for the free kick: being set up, or its taker waiting.
bool FreeKick(const InGameState_Script& flow) {
    return flow.state == InGameState::FAULT || flow.state == InGameState::FAULT_AIMING;
}

// A computer player at `at` that held the ball and let it go (the ball sent 8 m up-field) `after`
// seconds before the controlled human player, `apart` metres in front of it, tackles.
void LateTackle(SceneFixture& f, Pitch& p, const Vector3& at, float after, float apart) {
    GameObject* holder = p.flow->oponents.at(0).Get();
    GameObject* tackler = p.flow->players.at(0).Get();
    holder->transform().SetPosition(at);
    holder->transform().LookAt(at + Vector3(0.f, 0.f, -1.f));
    PlayerOf(holder)->state = Player_State::OPONENT_ATTACK;
    p.ball->owner = holder;
    f.Step();
    p.ball->owner.Reset();
    p.ball->PlaceAt(at + Vector3(0.f, 0.f, -8.f));
    p.ball->SetVelocity(Vector3(0.f, 0.f, -6.f));
    f.StepSeconds(after);
    const Vector3 now = holder->transform().position();
    tackler->transform().SetPosition(now + Vector3(0.f, 0.f, -apart));
    tackler->transform().LookAt(now);
    PlayerOf(tackler)->state = Player_State::CONTROLLING;
    p.ball->inputPlayer = tackler;
    p.ball->TackleButtonClicked();
    f.Step(2);
}

} // namespace

TEST(Fouls, ATackleJustAfterTheOpponentLetGoIsLate) {
    struct Case {
        const char* what;
        float after, apart;
        bool foul;
    };
    const Case cases[] = {{"0.2 s after, from the front", 0.2f, 1.5f, true},
                          {"1.5 s after", 1.5f, 1.5f, false},
                          {"0.2 s after, out of reach", 0.2f, 3.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(1.f / 60.f, 4);
        Pitch p = LoadMatch(f);
        ASSERT_TRUE(p.flow && p.ball && p.stats);
        ASSERT_EQ(p.flow->state, InGameState::PLAYING);
        LateTackle(f, p, {5.f, 1.45f, 0.f}, c.after, c.apart);
        EXPECT_EQ(p.stats->fouls[static_cast<size_t>(Side::Human)], c.foul ? 1 : 0);
        EXPECT_EQ(FreeKick(*p.flow), c.foul) << InGameStateName(p.flow->state);
        if (c.foul) {
            ASSERT_TRUE(StepUntil(f, 3.f, [&] { return p.flow->state == InGameState::FAULT_AIMING; }));
            GameObject* taker = p.flow->candidateTothrowBand.Get();
            EXPECT_TRUE(taker && taker->CompareTag("OponentTeam")); // the fouled side
        }
    }
}

TEST(Fouls, OnlyATackleFromBehindWithinReachIsAFoul) {
    struct Case {
        const char* what;
        float behind; // metres behind the holder (negative: in front)
        bool foul;
    };
    const Case cases[] = {{"from behind, 1.5 m", 1.5f, true},
                          {"from the front, 1.5 m", -1.5f, false},
                          {"from behind, out of reach", 3.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(1.f / 60.f, 4);
        Pitch p = LoadMatch(f);
        ASSERT_TRUE(p.flow && p.ball && p.stats);
        ASSERT_EQ(p.flow->state, InGameState::PLAYING);
        Tackle(f, p, {5.f, 1.45f, 0.f}, c.behind);
        EXPECT_EQ(p.stats->fouls[static_cast<size_t>(Side::Human)], c.foul ? 1 : 0);
        EXPECT_EQ(FreeKick(*p.flow), c.foul) << InGameStateName(p.flow->state);
    }
}

TEST(Fouls, AFreeKickForTheFouledSideIsTakenWhereItHappened) {
    SceneFixture f(1.f / 60.f, 4);
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats);
    const Vector3 at(5.f, 1.45f, 0.f);
    Tackle(f, p, at, 1.5f);
    ASSERT_TRUE(FreeKick(*p.flow)) << InGameStateName(p.flow->state);
    EXPECT_FALSE(p.flow->penaltyKick);
    ASSERT_TRUE(StepUntil(f, 3.f, [&] { return p.flow->state == InGameState::FAULT_AIMING; }));
    GameObject* taker = p.flow->candidateTothrowBand.Get();
    ASSERT_TRUE(taker);
    EXPECT_TRUE(taker->CompareTag("OponentTeam")); // the fouled side
    f.Step();
    const GameObject* said = f.scene().Find("RestartPrompt");
    ASSERT_TRUE(said) << "the foul is not told on screen";
    EXPECT_EQ(said->GetComponent<Text>()->text, "Foul! Their free kick");
    const Vector3 ball = p.ball->transform().position();
    EXPECT_NEAR(ball.x, at.x, 0.5f);
    EXPECT_NEAR(ball.z, at.z, 0.5f);
    EXPECT_LT(Distance(taker->transform().position(), ball), 2.f);
    ASSERT_TRUE(StepUntil(f, 8.f, [&] { return p.flow->state == InGameState::PLAYING; }));
    EXPECT_EQ(p.stats->restartsCompleted[static_cast<size_t>(MatchStats::Restart::FreeKick)], 1);
}

TEST(Fouls, InTheOffendersOwnAreaItIsAPenaltyFromTheSpot) {
    SceneFixture f(1.f / 60.f, 4);
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats);
    Tackle(f, p, {6.f, 1.45f, -60.f}, 1.5f); // inside the human side's area
    ASSERT_TRUE(FreeKick(*p.flow)) << InGameStateName(p.flow->state);
    EXPECT_TRUE(p.flow->penaltyKick);
    EXPECT_EQ(p.stats->penalties[static_cast<size_t>(Side::Computer)], 1);
    ASSERT_TRUE(StepUntil(f, 3.f, [&] { return p.flow->state == InGameState::FAULT_AIMING; }))
        << InGameStateName(p.flow->state);
    const Vector3 spot = p.ball->transform().position();
    EXPECT_NEAR(spot.x, 0.f, 1e-3f);
    EXPECT_NEAR(spot.z, -59.f, 1e-3f);
    GameObject* taker = p.flow->candidateTothrowBand.Get();
    ASSERT_TRUE(taker && taker->CompareTag("OponentTeam"));
    // Everyone but the taker waits outside the area.
    for (auto* side : {&p.flow->players, &p.flow->oponents})
        for (auto& member : *side)
            if (member.Get() != taker) {
                EXPECT_GE(member->transform().position().z, -48.f) << member->name;
            }
    ASSERT_TRUE(StepUntil(f, 8.f, [&] { return p.flow->state == InGameState::PLAYING; }));
    const Vector3 v = p.ball->velocity();
    EXPECT_LT(v.z, -10.f) << "struck at the goal";
    EXPECT_LT(v.y, 5.f) << "kept under the bar";
    EXPECT_FALSE(p.flow->penaltyKick);
}

// Both ways, in a match: the human's clean slide (from the front) knocks the ball loose; a
// computer player's slide from behind on the human holder is its foul, the human side's free kick
// is asked for on screen and goes on the pass key.
TEST(Fouls, ACleanSlideKnocksTheBallLooseAndAComputerFoulGivesYourFreeKick) {
    SceneFixture f(1.f / 60.f, 4);
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1); // no card over the keys
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats);
    const int won = p.stats->sides[0].duelsWon;
    Tackle(f, p, {5.f, 1.45f, 0.f}, -1.5f);
    EXPECT_FALSE(p.ball->owner) << "the ball was knocked loose";
    EXPECT_GT(Magnitude(p.ball->velocity()), 3.f);
    EXPECT_EQ(p.stats->sides[0].duelsWon, won + 1);
    EXPECT_FALSE(FreeKick(*p.flow));

    // A computer slide from behind on the human holder.
    f.StepSeconds(1.f);
    GameObject* holder = p.flow->players.at(2).Get();
    GameObject* slider = p.flow->oponents.at(2).Get();
    const Vector3 at(-5.f, 1.45f, 10.f);
    holder->transform().SetPosition(at);
    holder->transform().LookAt(at + Vector3(0.f, 0.f, 1.f));
    p.ball->owner = holder;
    PlayerOf(holder)->state = Player_State::CONTROLLING;
    slider->transform().SetPosition(at + Vector3(0.f, 0.f, -1.5f));
    PlayerOf(slider)->state = Player_State::TACKLE;
    f.Step(2);
    EXPECT_EQ(p.stats->fouls[static_cast<size_t>(Side::Computer)], 1);
    ASSERT_TRUE(StepUntil(f, 4.f, [&] { return p.flow->state == InGameState::FAULT_AIMING; }));
    f.Step();
    GameObject* prompt = f.scene().Find("RestartPrompt");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->GetComponent<Text>()->text.rfind("Your free kick: press PASS or SHOOT", 0), 0u);
    f.input().KeyEvent(KeyCode::J, true);
    f.Step();
    f.input().KeyEvent(KeyCode::J, false);
    f.Step(2);
    EXPECT_EQ(p.flow->state, InGameState::FAULT_REMOVING) << "the pass key took it";
    EXPECT_TRUE(StepUntil(f, 10.f, [&] { return p.flow->state == InGameState::PLAYING; }))
        << InGameStateName(p.flow->state);
    EXPECT_EQ(p.stats->restartsCompleted[0], 1);
}

// The pass key plays the ball to the team-mate in front, who takes it: a completed pass.
TEST(KeysInAMatch, ThePassKeyFindsTheMateInFront) {
    SceneFixture f(1.f / 60.f, 4);
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
    PlayerPrefs::SetInt(shell::prefs::kSoccerStrength.name, 0); // easy: the passes stray least
    Pitch p = LoadMatch(f);
    ASSERT_TRUE(p.flow && p.ball && p.stats);
    GameObject* holder = p.flow->players.at(4).Get();
    GameObject* mate = p.flow->players.at(5).Get();
    const Vector3 at(-10.f, 1.45f, 5.f);
    holder->transform().SetPosition(at);
    holder->transform().LookAt(at + Vector3(0.f, 0.f, 1.f));
    mate->transform().SetPosition(at + Vector3(0.f, 0.f, 8.f));
    p.ball->owner = holder;
    p.flow->lastTouched = holder;
    p.ball->inputPlayer = holder;
    PlayerOf(holder)->state = Player_State::CONTROLLING;
    const int completed = p.stats->sides[0].passesCompleted;
    f.input().KeyEvent(KeyCode::J, true);
    f.Step();
    f.input().KeyEvent(KeyCode::J, false);
    EXPECT_TRUE(StepUntil(f, 3.f, [&] { return p.stats->sides[0].passesCompleted > completed; }))
        << "passes " << p.stats->sides[0].passes;
}
