// The match statistics the headless summary reports, each checked against something the test
// knows apart from the counter: duels staged with known strengths, a position made non-finite by
// hand, and goals told apart by where the ball is when the match stops for them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Engine.h"
#include "scenes/Scenes.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "tests/soccer/MatchFixture.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::Enter;
using soccer_test::MiniMatch;
using testing_support::SceneFixture;

namespace {

GameObject* Obj(SoccerPlayerController* p) {
    return &p->gameObject();
}

} // namespace

// A challenger far stronger than the holder always takes the ball, a far weaker one never does;
// both are tackles, only the first is a duel won, and only for the challenger's side.
TEST(MatchCounters, DuelsWonCountTheStagedDuelsTheChallengerWins) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -1.f}},
                                     {"OponentPlayer_2", false, TypePlayer::DEFENDER, {0.f, 0.f, 1.f}}});
    f.Step(); // the players find the statistics at their start
    auto* stats = FindObjectOfType<MatchStats>();
    ASSERT_NE(stats, nullptr);
    stats->sides = {};
    SoccerPlayerController* challenger = m.humans[0];
    SoccerPlayerController* holder = m.cpus[0];
    m.flow->state = InGameState::PLAYING;
    m.ball->inputPlayer = Obj(challenger); // the person's player: it may challenge again at once
    struct Duel {
        float strength;
        bool wins;
    } duels[] = {{100.f, true}, {-100.f, false}, {100.f, true}};
    int won = 0, tackles = 0;
    for (const Duel& d : duels) {
        m.ball->owner = Obj(holder);
        challenger->Strong = d.strength;
        holder->Strong = 1.f;
        challenger->state = Player_State::MOVE_AUTOMATIC;
        challenger->OnBallTouched();
        ASSERT_EQ(m.ball->owner.Get() == Obj(challenger), d.wins);
        won += d.wins ? 1 : 0;
        ++tackles;
        EXPECT_EQ(stats->sides[0].duelsWon, won);
        EXPECT_EQ(stats->sides[0].tackles, tackles);
    }
    EXPECT_EQ(stats->sides[1].duelsWon, 0);
    EXPECT_EQ(stats->Entries().at("duels_won"), "{\"human\":2,\"computer\":0}");
}

class MatchSceneCounters : public ::testing::Test {
protected:
    void Load(unsigned seed) {
        f = std::make_unique<SceneFixture>(1.f / 60.f, seed);
        f->engine().settings().autoplay = true;
        scenes::RegisterAll(f->engine());
        ASSERT_TRUE(f->engine().LoadSceneNow("Match"));
        flow = FindObjectOfType<InGameState_Script>();
        stats = FindObjectOfType<MatchStats>();
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(stats, nullptr);
    }
    std::unique_ptr<SceneFixture> f;
    InGameState_Script* flow = nullptr;
    MatchStats* stats = nullptr;
};

// The detector sees a player whose position stops being a number, once per frame it lasts.
TEST_F(MatchSceneCounters, APositionThatIsNotANumberIsCountedEveryFrame) {
    Load(2);
    f->StepSeconds(20.f);
    ASSERT_EQ(stats->nonFiniteFrames, 0);
    ASSERT_GT(flow->oponents.size(), 3u);
    GameObject* player = flow->oponents[3].Get();
    ASSERT_NE(player, nullptr);
    const Vector3 kept = player->transform().position();
    player->transform().SetPosition({kept.x, std::numeric_limits<float>::quiet_NaN(), kept.z});
    f->Step();
    player->transform().SetPosition(kept); // put right before physics or play could spread it
    EXPECT_EQ(stats->nonFiniteFrames, 1);
    EXPECT_EQ(stats->Entries().at("nonfinite_frames"), "1");
    f->Step(3);
    EXPECT_EQ(stats->nonFiniteFrames, 1) << "finite again: no more frames counted";
}

// Every time play stops for a goal, the ball's end of the pitch says who scored (the human side
// attacks +z); the score, the summary's goals and the presenter's hook all agree with that.
TEST_F(MatchSceneCounters, GoalsAgreeWithTheEndTheBallWasIn) {
    Load(4);
    int hookHuman = 0, hookComputer = 0;
    auto presenter = flow->onGoal;
    flow->onGoal = [&, presenter](Side side) {
        (side == Side::Human ? hookHuman : hookComputer) += 1;
        if (presenter) presenter(side);
    };
    int atPlusZ = 0, atMinusZ = 0;
    InGameState last = flow->state;
    for (int frame = 0; frame < 300 * 60; ++frame) {
        f->Step();
        if (flow->state == InGameState::GOAL && last != InGameState::GOAL && flow->ballPrefab)
            (flow->ballPrefab->transform().position().z > 0.f ? atPlusZ : atMinusZ) += 1;
        last = flow->state;
    }
    ASSERT_GT(atPlusZ + atMinusZ, 0) << "this seed scores";
    EXPECT_EQ(flow->score_eq1, atPlusZ);
    EXPECT_EQ(flow->score_eq2, atMinusZ);
    EXPECT_EQ(hookHuman, atPlusZ);
    EXPECT_EQ(hookComputer, atMinusZ);
    EXPECT_EQ(stats->Entries().at("goals"),
              "{\"human\":" + std::to_string(atPlusZ) + ",\"computer\":" + std::to_string(atMinusZ) + "}");
}

// Passes and shots are counted for the side that kicked, once per ball released; a kick whose
// animation has not reached the ball yet releases nothing and counts nothing.
TEST(MatchCounters, PassesAndShotsCountTheKicksThatReleaseTheBall) {
    SceneFixture f(0.02f);
    MiniMatch m = BuildMiniMatch(f,
                                 {{"playerTeam_6", true, TypePlayer::MIDDLER, {0.f, 0.f, 0.f}},
                                  {"playerTeam_8", true, TypePlayer::ATTACKER, {-1.f, 0.f, 12.f}},
                                  {"OponentPlayer_9", false, TypePlayer::ATTACKER, {5.f, 0.f, 0.f}},
                                  {"OponentPlayer_7", false, TypePlayer::ATTACKER, {5.f, 0.f, -12.f}}},
                                 true);
    f.Step();
    auto* stats = FindObjectOfType<MatchStats>();
    ASSERT_NE(stats, nullptr);
    stats->sides = {};
    struct Kick {
        SoccerPlayerController* who;
        Player_State kind; // PASSING or SHOOTING
        float animationAt; // normalised time of the kick's animation
        bool releases;
    } kicks[] = {
        {m.humans[0], Player_State::PASSING, 0.5f, true},   {m.humans[0], Player_State::PASSING, 0.1f, false},
        {m.humans[0], Player_State::SHOOTING, 0.25f, true}, {m.cpus[0], Player_State::SHOOTING, 0.25f, true},
        {m.cpus[0], Player_State::SHOOTING, 0.1f, false},   {m.cpus[0], Player_State::PASSING, 0.5f, true},
    };
    std::array<MatchStats::PerSide, 2> expected{};
    for (const Kick& k : kicks) {
        const bool shot = k.kind == Player_State::SHOOTING;
        SCOPED_TRACE(testing::Message() << k.who->gameObject().name << (shot ? " shoots" : " passes")
                                        << " at " << k.animationAt);
        m.ball->owner = Obj(k.who);
        k.who->state = k.kind;
        k.who->animator->Play(shot ? "shoot" : "pass", k.animationAt);
        k.who->BehaviorHavingBall();
        ASSERT_EQ(!m.ball->owner, k.releases);
        auto& side = expected[k.who->gameObject().CompareTag("PlayerTeam1") ? 0 : 1];
        if (k.releases) ++(shot ? side.shots : side.passes);
        for (size_t s : {0u, 1u}) {
            EXPECT_EQ(stats->sides[s].passes, expected[s].passes) << "side " << s;
            EXPECT_EQ(stats->sides[s].shots, expected[s].shots) << "side " << s;
        }
    }
    EXPECT_EQ(stats->Entries().at("passes"), "{\"human\":1,\"computer\":1}");
    EXPECT_EQ(stats->Entries().at("shots"), "{\"human\":1,\"computer\":1}");
}

// A ball over a goal line for a goal kick is counted, and as a wide shot when nobody held the
// ball since the last shot: a pass or a holder in between makes it another goal kick.
TEST(MatchCounters, GoalKicksFromTheLineTellAWideShotFromAnyOtherBall) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, 40.f}}});
    GameObject* line = nullptr;
    f.Build([&](Scene& s) { line = &s.Spawn("GoalLineVolume_Oponent").Tag("Corner_Oponent"); });
    f.Step();
    auto* stats = FindObjectOfType<MatchStats>();
    ASSERT_NE(stats, nullptr);
    InGameState_Script& flow = *m.flow;
    struct Case {
        const char* what;
        std::function<void()> before; // what happened to the ball before it went out
        int afterShot, other;         // the counts after it
    };
    SoccerPlayerController* shooter = m.humans[0];
    const Case cases[] = {
        {"a wide shot", [&] { stats->CountShot(Side::Human); }, 1, 0},
        {"a shot somebody then held",
         [&] {
             stats->CountShot(Side::Human);
             m.ball->owner = Obj(shooter);
             f.Step();
             m.ball->owner = nullptr;
         },
         1, 1},
        {"a shot, then a pass",
         [&] {
             stats->CountShot(Side::Human);
             stats->CountPass(Side::Human);
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flow.state = InGameState::PLAYING;
        c.before();
        flow.lastTouched = Obj(shooter);
        flow.cornerTrigger = line;
        m.ball->PlaceAt({20.f, 1.5f, 71.f});
        Enter(m, InGameState::CORNER);
        f.Step();
        EXPECT_EQ(flow.state, InGameState::THROW_GATE);
        EXPECT_EQ(stats->goalKicksAfterShot, c.afterShot);
        EXPECT_EQ(stats->goalKicksFromLine - stats->goalKicksAfterShot, c.other);
    }
    EXPECT_EQ(stats->Entries().at("goal_kicks_from_line"), "{\"after_shot\":1,\"other\":2}");
}
