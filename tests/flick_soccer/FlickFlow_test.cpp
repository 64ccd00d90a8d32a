// The game flow around the shots: formation glides, goals counted once with the restart in
// formation, and the shoot-out's kick record.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/FlickSoccer.h"
#include "kits/FlickFormations.h"
#include "kits/FlickOpponent.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/flick_soccer/FlickRig.h"

using eng::Vector3;
using kits::FlickFormations;

using testing_support::SceneFixture;

namespace {

// Runs routines for the test on an object of its own.
class Host : public eng::Component {};

// Answers false both for a switched-off collider and for an object that has none. The glide tests
// therefore look twice at the same unit, false during the glide and true after it, to show that
// the collider exists and came back on.
bool Collidable(const eng::GameObject& o) {
    auto* c = o.GetComponent<eng::Collider>();
    return c && c->enabled();
}

} // namespace

TEST(FlickGlide, TakesOneOverSpeedSecondsMirrorsXAndPassesThroughWhileGliding) {
    // Two speeds show that the duration is 1 / speed: one second for 1, about 1.67 seconds for
    // 0.6. A glide with a fixed duration would fail one of the two passes.
    for (float speed : {1.f, 0.6f}) {
        SceneFixture f;
        auto b = flick_test::BuildBoard(f, {{"Player_2", {0.f, 0.f, -0.5f}}, {"Player_2", {0.f, 2.f, -0.5f}}},
                                        {0.f, -6.f, -0.5f}, 1);
        Host* host = nullptr;
        f.Build([&](eng::Scene& s) { host = &s.Spawn("Host").Add<Host>(); });
        // The callback writes to this local by reference, so the glide has to finish within the
        // same pass of the loop; the steps below run past its end.
        bool done = false;
        std::vector<eng::Ref<eng::GameObject>> team{b.units[0], b.units[1]};
        host->StartCoroutine(kits::FormationGlide(team, speed, 0, -1, [&] { done = true; }));
        // No frame has been stepped since the start call, so the collider must already be off at
        // that moment and not one frame later.
        EXPECT_FALSE(Collidable(*b.units[0]));
        const float seconds = 1.f / speed;
        // Stops a tenth of a second short of the end, at 0.9 s for speed 1 and about 1.57 s for
        // 0.6, where the units must still be gliding.
        f.StepSeconds(seconds - 0.1f);
        EXPECT_FALSE(done);
        EXPECT_FALSE(Collidable(*b.units[1]));
        // Two frames beyond the nominal end absorb the rounding of the duration to whole frames.
        f.StepSeconds(0.1f + 2.f * f.frameSeconds());
        EXPECT_TRUE(done) << speed;
        EXPECT_TRUE(Collidable(*b.units[0]));
        // The keeper of formation 0 for the side defending positive x stands at (15, -0.75).
        EXPECT_NEAR(b.units[0]->transform().position().x, 15.f, 1e-4f);
        EXPECT_NEAR(b.units[0]->transform().position().y, -0.75f, 1e-4f);
        // Formation 0 puts unit 1 at (-10, 4.25). The side argument -1 flips x to 10 and leaves y
        // as it is.
        EXPECT_NEAR(b.units[1]->transform().position().x, 10.f, 1e-4f);
        EXPECT_NEAR(b.units[1]->transform().position().y, 4.25f, 1e-4f);
    }
}

TEST(FlickGlide, TheSpotGlideMovesOnlyTheFirstUnitAndKeepsItsDepth) {
    SceneFixture f;
    auto b = flick_test::BuildBoard(f, {{"Player", {-5.f, 0.f, -0.5f}}, {"Player", {-5.f, 4.f, -0.5f}}},
                                    {0.f, -6.f, -0.5f});
    Host* host = nullptr;
    f.Build([&](eng::Scene& s) { host = &s.Spawn("Host").Add<Host>(); });
    // The target's depth of -3 differs from the units' -0.5 on purpose: if the glide copied z from
    // the target, the first check below would fail.
    host->StartCoroutine(kits::SpotGlide({b.units[0], b.units[1]}, 1.f, {0.f, -1.f, -3.f}));
    f.StepSeconds(1.1f);
    // An exact comparison, so the glide has to end on the target itself and not merely close to
    // it.
    EXPECT_EQ(b.units[0]->transform().position(), Vector3(0.f, -1.f, -0.5f));
    EXPECT_EQ(b.units[1]->transform().position(), Vector3(-5.f, 4.f, -0.5f));
    EXPECT_TRUE(Collidable(*b.units[0]));
    EXPECT_TRUE(f.log().Contains(" position is fixed."));
}

// A match with stored choices: the sides glide into their formations, a ball wholly in a goal
// counts once, and play restarts in formation with the conceding side to move.
TEST(FlickMatch, AGoalCountsOnceAndPlayRestartsInFormation) {
    SceneFixture f;
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // a returning player
    eng::PlayerPrefs::SetInt("PlayerFormation", 3);
    eng::PlayerPrefs::SetInt("OpponentFormation", 1);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Soccer1"));
    f.Step();
    auto* cpu = eng::FindObjectOfType<kits::FlickOpponent>();
    ASSERT_NE(cpu, nullptr);
    cpu->thinkSeconds = 1000.f; // the computer holds still for this test
    f.StepSeconds(1.2f);
    auto* flow = kits::FlickGameController::Find();
    ASSERT_NE(flow, nullptr);
    auto players = eng::FindGameObjectsWithTag("Player");
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(players[0]->name, "PlayerUnit-1");
    EXPECT_EQ(players[0]->GetComponent<flick::playerController>()->unitIndex, 1);
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(players[i]->transform().position(), FlickFormations::Position(3, static_cast<int>(i)));

    // The ball at rest wholly inside the computer's goal.
    eng::GameObject* ball = flow->ball.Get();
    ball->transform().SetPosition({17.9f, -0.75f, -0.5f});
    f.StepSeconds(0.3f);
    EXPECT_EQ(flow->playerGoals, 1);
    EXPECT_TRUE(flow->goalHappened);
    EXPECT_FALSE(flow->canShoot);
    f.StepSeconds(0.2f);
    EXPECT_EQ(flow->playerGoals, 1) << "counted once";
    // Meanwhile the units are knocked about; the restart glides them back at 0.6.
    players[2]->transform().SetPosition({5.f, 5.f, -0.5f});
    f.StepSeconds(3.f);
    EXPECT_FALSE(flow->goalHappened);
    EXPECT_EQ(flow->playerGoals, 1);
    EXPECT_EQ(flow->otherGoals, 0);
    EXPECT_NEAR(ball->transform().position().x, 0.f, 1e-3f);
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(players[i]->transform().position(), FlickFormations::Position(3, static_cast<int>(i)));
    auto opponents = eng::FindGameObjectsWithTag("Opponent");
    const Vector3 keeper = FlickFormations::Position(1, 0);
    EXPECT_EQ(opponents[0]->transform().position(), Vector3(-keeper.x, keeper.y, keeper.z));
    EXPECT_TRUE(flow->opponentsTurn); // the side that conceded starts
    flow->ReportSummary();
    EXPECT_EQ(f.engine().report()["score"], "[1,0]");
}

TEST(FlickMatch, PauseStopsTheClockAndResumesRestartsOrQuits) {
    SceneFixture f;
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // a returning player
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Soccer1"));
    f.Step();
    auto* flow = kits::FlickGameController::Find();
    eng::Find("PauseButton")->GetComponent<eng::Button>()->Click();
    const float clock = flow->clockLeft;
    f.StepSeconds(2.f);
    EXPECT_FLOAT_EQ(flow->clockLeft, clock);
    EXPECT_TRUE(eng::Find("PausePanel")->activeSelf());
    eng::Find("ResumeButton")->GetComponent<eng::Button>()->Click();
    f.StepSeconds(2.f); // past the opening glides, when the clock starts
    EXPECT_LT(flow->clockLeft, clock);
    eng::Find("PauseButton")->GetComponent<eng::Button>()->Click();
    eng::Find("RestartButton")->GetComponent<eng::Button>()->Click();
    f.Step(2);
    flow = kits::FlickGameController::Find();
    EXPECT_FLOAT_EQ(flow->clockLeft, flow->matchSeconds); // a fresh match
    EXPECT_FALSE(eng::Time::paused());
    eng::Find("PauseButton")->GetComponent<eng::Button>()->Click();
    eng::Find("QuitButton")->GetComponent<eng::Button>()->Click();
    f.Step(2);
    EXPECT_EQ(f.engine().ActiveSceneName(), scenes::flick::FlickHome());
    EXPECT_FALSE(eng::Time::paused());
}

// What the end of a game pays against the computer: a win 100 and a win counted, a drawn match 25,
// a shoot-out only for a win; at the top of the range the wallet and the wins stay there.
TEST(FlickMatch, TheEndPaysByResultAndHoldsAtTheTopOfTheRange) {
    constexpr int kTop = std::numeric_limits<std::int32_t>::max();
    struct Case {
        bool penalty;
        int goals, against, money, wins;
        int moneyAfter, winsAfter;
    } cases[] = {
        {false, 2, 1, 10, 0, 110, 1},        {false, 1, 1, 10, 0, 35, 0},
        {false, 0, 1, 10, 0, 10, 0},         {true, 0, 0, 0, 0, 0, 0},
        {true, 3, 2, 0, 0, 100, 1},          {false, 2, 1, kTop - 40, kTop, kTop, kTop},
        {false, 1, 1, kTop - 5, 0, kTop, 0}, {true, 4, 3, kTop, 7, kTop, 8},
    };
    for (const Case& c : cases) {
        SceneFixture f;
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        eng::PlayerPrefs::SetInt("PlayerMoney", c.money);
        eng::PlayerPrefs::SetInt("PlayerWins", c.wins);
        kits::FlickGameController* flow = nullptr;
        f.Build([&](eng::Scene& s) {
            flow = &s.Spawn("GameController").Tag("GameController").Add<kits::FlickGameController>();
            flow->penaltyMode = c.penalty;
        });
        f.Step();
        flow->playerGoals = c.goals;
        flow->otherGoals = c.against;
        flow->EndGame();
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerMoney"), c.moneyAfter) << c.penalty << " " << c.money;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerWins"), c.winsAfter) << c.penalty << " " << c.wins;
    }
}

namespace {

// Plain pointers into the fixture's scene: they own nothing and are good for as long as that scene
// is loaded.
struct PenaltyRig {
    kits::FlickGameController* flow = nullptr;
    flick::PenaltyController* pen = nullptr;
    eng::GameObject* playerGoal = nullptr;
    eng::GameObject* opponentGoal = nullptr;
};

// Builds a shoot-out with neither ball nor units: the flow, the kick record, five lights a side
// and the two goal triggers. Everything is wired up before the step that runs the starts.
PenaltyRig BuildPenalty(SceneFixture& f) {
    PenaltyRig r;
    f.Build([&](eng::Scene& s) {
        auto& o = s.Spawn("GameController").Tag("GameController");
        r.flow = &o.Add<kits::FlickGameController>();
        r.flow->penaltyMode = true;
        r.pen = &o.Add<flick::PenaltyController>();
        eng::Material m0, m1, m2;
        m0.name = "none";
        m1.name = "scored";
        m2.name = "missed";
        // The order matters, as it differs from the result codes: a result of 1 shows material 1
        // (scored), but a result of 0 shows material 2 (missed), since material 0 marks a kick not
        // yet taken.
        r.pen->resultMat = {m0, m1, m2};
        for (int i = 0; i < 5; ++i) {
            auto& a = s.Spawn("P" + std::to_string(i));
            a.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere);
            r.pen->player1Lights.emplace_back(&a);
            auto& b = s.Spawn("O" + std::to_string(i));
            b.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere);
            r.pen->player2Lights.emplace_back(&b);
        }
        r.playerGoal = &scenes::flick::BuildGoalTrigger(s, "PlayerGoalTrigger", 1, true);
        r.opponentGoal = &scenes::flick::BuildGoalTrigger(s, "OpponentGoalTrigger", 1, false);
        r.pen->playerGoalTrigger.Reset(r.playerGoal);
        r.pen->opponentGoalTrigger.Reset(r.opponentGoal);
    });
    f.Step();
    return r;
}

// The index must be below the number of lights, and the object needs a renderer; neither is
// checked here.
std::string Light(const std::vector<eng::Ref<eng::GameObject>>& lights, size_t i) {
    return lights[i]->GetComponent<eng::MeshRenderer>()->material().name;
}

} // namespace

TEST(FlickPenalty, RoundsLightsTriggersAndTheEndAfterTenKicks) {
    SceneFixture f;
    eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // a returning player
    PenaltyRig r = BuildPenalty(f);
    auto trigger = [](eng::GameObject* g) { return g->GetComponent<eng::Collider>()->enabled(); };
    // The round is static and survives from one shoot-out to the next, so a new one has to start
    // again from 1.
    EXPECT_EQ(flick::PenaltyController::penaltyRound, 1);
    EXPECT_TRUE(f.log().Contains("Penalty Round: 1"));
    EXPECT_EQ(Light(r.pen->player1Lights, 0), "none");
    EXPECT_FALSE(trigger(r.playerGoal)); // the human kicks first: only the goal for the human counts
    EXPECT_TRUE(trigger(r.opponentGoal));

    const int results[10] = {1, 0, 0, 1, 1, 1, 0, 0, 1, 0}; // human kicks 1, 3, 5, 7, 9
    for (int kick = 0; kick < 10; ++kick) {
        const bool human = kick % 2 == 0;
        r.flow->StartCoroutine(r.pen->updateResultArray(human ? "Player" : "Opponent", results[kick]));
        f.Step();
        // The round starts at 1 and grows by one with each kick: 2 after the first (kick 0), 11
        // after the tenth (kick 9).
        EXPECT_EQ(flick::PenaltyController::penaltyRound, kick + 2);
        if (kick == 0) {
            // The human has kicked and the computer is next, so the two triggers have swapped
            // their states.
            EXPECT_TRUE(trigger(r.playerGoal));
            EXPECT_FALSE(trigger(r.opponentGoal));
            EXPECT_EQ(Light(r.pen->player1Lights, 0), "scored");
            EXPECT_EQ(Light(r.pen->player1Lights, 1), "none");
            EXPECT_EQ(Light(r.pen->player2Lights, 0), "none");
        }
        if (kick == 1) {
            EXPECT_EQ(Light(r.pen->player2Lights, 0), "missed");
        }
        if (kick < 9) {
            EXPECT_FALSE(r.flow->gameFinished);
        }
    }
    r.flow->StartCoroutine(r.pen->updateResultArray("Referee", 1)); // unknown tags record nothing
    // The even places of the results above, in order; the odd places make up the other side's
    // list. The unknown tag has added to neither.
    EXPECT_EQ(flick::PenaltyController::p1ResultArray, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(flick::PenaltyController::p2ResultArray, (std::vector<int>{0, 1, 1, 0, 0}));
    // The tenth kick is recorded but the match is still open: the end follows a short moment
    // later, within the quarter second stepped next.
    EXPECT_FALSE(r.flow->gameFinished);
    f.StepSeconds(0.25f);
    EXPECT_TRUE(r.flow->gameFinished);
    EXPECT_EQ(f.engine().report()["finished"], "true");
}
