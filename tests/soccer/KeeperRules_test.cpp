// The keeper's distance rules, for both keepers, at a ball somebody holds: coming out (5-10 m from any state,
// 5-20 m from RESTING), the clearance inside 2 m, giving up beyond 15 m while coming out, the 29 m leash from
// home with the walk back to within 21 m, and the corner that sends it back to rest; a catch is
// counted for the catching keeper's own side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/animation/Animator.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/GoalKeeper_State.h"
#include "soccer/MatchStats.h"
#include "soccer/SoccerBallController.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using testing_support::SceneFixture;

namespace {

constexpr float kHomeZ = 68.f; // metres: each keeper's home spot on its goal line

struct KeeperRig {
    MiniMatch m;
    GoalKeeper_Script* keeper = nullptr;
    Vector3 home{0.f};
    Vector3 toPitch{0.f}; // unit: from the keeper's goal towards the centre spot
};

// One keeper at its home spot, started (home recorded) with the ball far away, and the match flow
// held in `flowState`. `physics`: the ball has its body (throws and kicks move it).
void BuildKeeper(SceneFixture& f, KeeperRig& rig, bool human, InGameState flowState, bool physics = false,
                 const std::vector<soccer_test::PlayerSpec>& outfield = {}) {
    rig.m = BuildMiniMatch(f, outfield, physics);
    rig.home = Vector3(0.f, GoalKeeper_Script::kHeight, human ? -kHomeZ : kHomeZ);
    rig.toPitch = Vector3(0.f, 0.f, human ? 1.f : -1.f);
    f.Build([&](Scene& s) {
        GameObject& k = s.Spawn(human ? "Keeper_1" : "Keeper_Oponent_1")
                            .Tag(human ? "GoalKeeper" : "GoalKeeper_Oponent")
                            .At(rig.home);
        k.Add<Animator>()
            .AddState("Idle", 1.f, true)
            .AddState("goalkeeper_lifts_ball", 0.8f, false, "Idle")
            .AddState("goalkeeper_serve_high_hand", 1.f, false, "Idle")
            .AddState("corner_kick", 1.f, false, "Idle");
        rig.keeper = &k.Add<GoalKeeper_Script>();
        rig.keeper->sphere = rig.m.ball;
        rig.keeper->inGame = rig.m.flow;
    });
    rig.m.flow->state = flowState;
    rig.m.flow->timeToChangeState = 1e6f; // the flow keeps its state for the whole test
    rig.m.ball->PlaceAt(rig.home + Vector3(200.f, 0.f, 0.f));
    f.Step();
}

// Puts the keeper `out` metres from home towards the pitch, facing the pitch.
void PlaceKeeper(KeeperRig& rig, float out) {
    Transform& t = rig.keeper->transform();
    t.SetPosition(rig.home + rig.toPitch * out);
    t.LookAt(t.position() + rig.toPitch);
}

} // namespace

TEST(KeeperRules, DistanceThresholdsDecideTheNextState) {
    using S = GoalKeeper_State;
    struct Case {
        const char* what;
        S from;
        float out;  // metres from home, towards the pitch
        float ball; // metres from the keeper, further towards the pitch, at the keeper's height
        InGameState flow;
        S expected;
    };
    const InGameState P = InGameState::PLAYING;
    const Case cases[] = {
        // Coming out from any state: 5 < d < 10.
        {"7 m, any state", S::CONTROLLING, 0.f, 7.f, P, S::STOLE_BALL},
        {"just inside 5 m", S::CONTROLLING, 0.f, 5.1f, P, S::STOLE_BALL},
        {"just outside 5 m", S::CONTROLLING, 0.f, 4.9f, P, S::CONTROLLING},
        {"just inside 10 m", S::CONTROLLING, 0.f, 9.9f, P, S::STOLE_BALL},
        {"just outside 10 m", S::CONTROLLING, 0.f, 10.1f, P, S::CONTROLLING},
        // From RESTING the reach is 5 < d < 20.
        {"12 m, resting", S::RESTING, 0.f, 12.f, P, S::STOLE_BALL},
        {"12 m, not resting", S::CONTROLLING, 0.f, 12.f, P, S::CONTROLLING},
        {"resting, just inside 20 m", S::RESTING, 0.f, 19.9f, P, S::STOLE_BALL},
        {"resting, just outside 20 m", S::RESTING, 0.f, 20.1f, P, S::RESTING},
        {"resting, just inside 5 m", S::RESTING, 0.f, 4.9f, P, S::RESTING},
        // Within 2 m: the clearance kick, unless the keeper has the ball in its hands.
        {"just inside 2 m", S::RESTING, 0.f, 1.9f, P, S::THROW_BALL},
        {"just inside 2 m, holding it", S::GET_BALL_DOWN, 0.f, 1.9f, P, S::UP_WITH_BALL},
        {"just outside 2 m", S::RESTING, 0.f, 2.1f, P, S::RESTING},
        // Coming out, it gives up on a ball more than 15 m away (16 m: gone).
        {"coming out, 14.9 m", S::STOLE_BALL, 0.f, 14.9f, P, S::STOLE_BALL},
        {"coming out, 15.1 m", S::STOLE_BALL, 0.f, 15.1f, P, S::RESTING},
        {"coming out, 16 m", S::STOLE_BALL, 0.f, 16.f, P, S::RESTING},
        {"coming out at a corner", S::STOLE_BALL, 0.f, 7.f, InGameState::CORNER_AIMING, S::RESTING},
        // The leash: beyond 29 m from home it walks back, over any ball rule.
        {"29.1 m from home, ball at 7 m", S::RESTING, 29.1f, 7.f, P, S::GO_ORIGIN},
        {"29.1 m from home, ball at 1.9 m", S::STOLE_BALL, 29.1f, 1.9f, P, S::GO_ORIGIN},
        {"28.9 m from home, ball at 7 m", S::RESTING, 28.9f, 7.f, P, S::STOLE_BALL},
        // Walking home it stops within 21 m.
        {"walking home, 21.1 m", S::GO_ORIGIN, 21.1f, 40.f, P, S::GO_ORIGIN},
        {"walking home, 20.9 m", S::GO_ORIGIN, 20.9f, 40.f, P, S::RESTING},
    };
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human keeper: " : "computer keeper: ") + c.what);
            SceneFixture f;
            KeeperRig rig;
            BuildKeeper(f, rig, human, c.flow);
            PlaceKeeper(rig, c.out);
            rig.keeper->state = c.from;
            rig.m.ball->PlaceAt(rig.keeper->transform().position() + rig.toPitch * c.ball);
            // A ball somebody has at his feet: a loose one in the box is simply picked up (below).
            rig.m.ball->owner = rig.m.camera;
            f.Step();
            EXPECT_EQ(rig.keeper->state, c.expected);
        }
    }
}

// A keeper beyond the leash walks home (a fixed step per frame, turning towards home) until it is
// within 21 m and rests there, whichever way it faced when it set off.
TEST(KeeperRules, BeyondTheLeashWalksBackToWithin21MetresThenRests) {
    struct Case {
        const char* what;
        float yaw; // degrees the keeper is turned from facing the pitch
    };
    const Case cases[] = {{"facing away from home", 0.f}, {"facing sideways", 90.f}, {"facing home", 180.f}};
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human keeper: " : "computer keeper: ") + c.what);
            SceneFixture f;
            KeeperRig rig;
            BuildKeeper(f, rig, human, InGameState::PLAYING);
            PlaceKeeper(rig, 35.f);
            rig.keeper->transform().Rotate(Vector3(0.f, c.yaw, 0.f));
            rig.keeper->state = GoalKeeper_State::GO_ORIGIN;
            int frames = 0;
            for (; frames < 600 && rig.keeper->state != GoalKeeper_State::RESTING; ++frames)
                f.Step();
            const float h = Distance(rig.keeper->transform().position(), rig.home);
            EXPECT_EQ(rig.keeper->state, GoalKeeper_State::RESTING) << "after " << frames << " frames";
            EXPECT_LE(h, GoalKeeper_Script::kHomeReach);
            EXPECT_GT(h, GoalKeeper_Script::kHomeReach - 2.f * rig.keeper->Speed);
        }
    }
}

TEST(KeeperRules, ACatchIsCountedForTheKeepersOwnSide) {
    for (bool human : {true, false}) {
        SCOPED_TRACE(human ? "human keeper" : "computer keeper");
        SceneFixture f;
        KeeperRig rig;
        BuildKeeper(f, rig, human, InGameState::PLAYING);
        auto* stats = FindObjectOfType<MatchStats>();
        ASSERT_NE(stats, nullptr);
        rig.keeper->state = GoalKeeper_State::RESTING;
        rig.keeper->BallContactBegan();
        EXPECT_EQ(rig.keeper->state, GoalKeeper_State::GET_BALL_DOWN);
        EXPECT_EQ(stats->keeperCatches[static_cast<size_t>(Side::Human)], human ? 1 : 0);
        EXPECT_EQ(stats->keeperCatches[static_cast<size_t>(Side::Computer)], human ? 0 : 1);
    }
}

// A caught ball rests in the keeper's hands, the keeper's, through the lift, until the hand throw
// sends it up-field; nothing in between kicks it away.
TEST(KeeperRules, ACaughtBallIsHeldUntilTheHandThrowSendsItUpField) {
    for (bool human : {true, false}) {
        SCOPED_TRACE(human ? "human keeper" : "computer keeper");
        SceneFixture f;
        KeeperRig rig;
        BuildKeeper(f, rig, human, InGameState::PLAYING, true);
        PlaceKeeper(rig, 0.f);
        auto* stats = FindObjectOfType<MatchStats>();
        SoccerBallController& ball = *rig.m.ball;
        ball.PlaceAt(rig.keeper->transform().position() + rig.toPitch * 0.5f);
        ball.SetVelocity(rig.toPitch * -20.f); // a shot at the keeper
        rig.keeper->BallContactBegan();
        bool threw = false;
        for (int i = 0; i < 60 * 3 && !threw; ++i) {
            f.Step();
            threw = !rig.keeper->HoldsBall();
            if (threw) break;
            EXPECT_NE(rig.keeper->state, GoalKeeper_State::THROW_BALL);
            EXPECT_EQ(ball.owner.Get(), &rig.keeper->gameObject());
            EXPECT_LT(Distance(ball.transform().position(), rig.keeper->transform().position()), 1.f);
        }
        ASSERT_TRUE(threw);
        EXPECT_EQ(rig.keeper->state, GoalKeeper_State::PASS_HAND);
        f.Step(3);
        EXPECT_FALSE(ball.owner);
        EXPECT_GT(Dot(ball.velocity(), rig.toPitch), 5.f) << "thrown towards the pitch, m/s";
        EXPECT_EQ(stats->keeperThrows[static_cast<size_t>(human ? Side::Human : Side::Computer)], 1);
        EXPECT_EQ(stats->keeperCatches[static_cast<size_t>(human ? Side::Human : Side::Computer)], 1);
    }
}

// The clearance kick: only a ball at the keeper's feet is kicked, and a keeper facing its own goal
// kicks it up-field all the same. The keeper stands at the edge of its box, the ball just beyond
// (one inside would be picked up).
TEST(KeeperRules, TheClearanceKicksOnlyABallItTouchesAndNeverTowardsItsOwnGoal) {
    struct Case {
        const char* what;
        float ballAt;  // metres from the keeper, towards the pitch
        bool backward; // the keeper faces its own goal
        bool kicked;
    };
    const Case cases[] = {{"at its feet, facing the pitch", 0.6f, false, true},
                          {"at its feet, facing its own goal", 0.6f, true, true},
                          {"1.9 m off", 1.9f, false, false}};
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human keeper: " : "computer keeper: ") + c.what);
            SceneFixture f;
            KeeperRig rig;
            BuildKeeper(f, rig, human, InGameState::PLAYING, true);
            PlaceKeeper(rig, 20.5f); // the box ends 20 m out
            Transform& t = rig.keeper->transform();
            if (c.backward) t.LookAt(t.position() - rig.toPitch);
            SoccerBallController& ball = *rig.m.ball;
            rig.keeper->state = GoalKeeper_State::THROW_BALL;
            float along = 0.f;
            for (int i = 0; i < 70; ++i) { // the kick lands after 0.87 of the 1 s "corner_kick"
                ball.PlaceAt(t.position() + rig.toPitch * c.ballAt);
                ball.SetVelocity(Vector3(0.f));
                rig.keeper->state = GoalKeeper_State::THROW_BALL;
                f.Step();
                along = std::max(along, std::fabs(Dot(ball.velocity(), rig.toPitch)));
                if (Dot(ball.velocity(), rig.toPitch) < -1.f) ADD_FAILURE() << "kicked towards its own goal";
            }
            if (c.kicked) {
                EXPECT_GT(along, 5.f);
            } else {
                EXPECT_LT(along, 1.f);
            }
        }
    }
}

// At the feet of an outfield holder the clearance never pushes a ball the holder keeps: a
// team-mate's is left alone, the other side's holder loses it only to a won challenge (the
// keeper's strength decides the draw here), and then the ball is loose, kicked up-field and the
// keeper's touch.
TEST(KeeperRules, TheClearanceTakesAHoldersBallOnlyByWinningItAndLeavesATeamMatesAlone) {
    struct Case {
        const char* what;
        bool rival;         // the holder plays for the other side
        float keeperStrong; // 10: every challenge won; -10: every one lost
        bool takesIt;
    };
    const Case cases[] = {{"a team-mate's ball", false, 10.f, false},
                          {"the other side's holder, challenge won", true, 10.f, true},
                          {"the other side's holder, challenge lost", true, -10.f, false}};
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human keeper: " : "computer keeper: ") + c.what);
            const bool holderHuman = c.rival ? !human : human;
            SceneFixture f;
            KeeperRig rig;
            BuildKeeper(f, rig, human, InGameState::PLAYING, true,
                        {{holderHuman ? "playerTeam_9" : "OponentPlayer_9", holderHuman, TypePlayer::ATTACKER,
                          Vector3(200.f, 0.f, 0.f)}});
            PlaceKeeper(rig, 0.f);
            rig.keeper->Strong = c.keeperStrong;
            SoccerPlayerController* holder = holderHuman ? rig.m.humans[0] : rig.m.cpus[0];
            // One metre in front of the keeper, facing it: the ball at its feet is a third of a
            // metre from the keeper.
            Transform& h = holder->transform();
            h.SetPosition(rig.keeper->transform().position() + rig.toPitch);
            h.LookAt(rig.keeper->transform().position());
            holder->state = Player_State::RESTING;
            SoccerBallController& ball = *rig.m.ball;
            ball.owner = &holder->gameObject();
            rig.m.flow->lastTouched = &holder->gameObject();
            float along = 0.f;
            for (int i = 0; i < 70 && ball.owner; ++i) { // the kick lands after 0.87 of the 1 s "corner_kick"
                f.Step();
                along = std::max(along, Dot(ball.velocity(), rig.toPitch));
            }
            f.Step(3);
            along = std::max(along, Dot(ball.velocity(), rig.toPitch));
            if (c.takesIt) {
                EXPECT_FALSE(ball.owner);
                EXPECT_GT(along, 5.f) << "cleared up-field, m/s";
                EXPECT_EQ(rig.m.flow->lastTouched.Get(), &rig.keeper->gameObject());
            } else {
                EXPECT_EQ(ball.owner.Get(), &holder->gameObject());
                EXPECT_LT(Magnitude(ball.velocity()), 1.f) << "the holder keeps a ball nothing pushed";
            }
        }
    }
}

// With a strength a keeper gets a hand to a ball coming at its goal within its reach (the
// computer's keeper 2 m at normal, the human side's 0.8 m), not to one going away or beyond it;
// under the exact rules only what touches its body counts.
TEST(KeeperRules, WithAStrengthTheKeeperReachesABallComingAtItsGoal) {
    struct Case {
        const char* what;
        bool human;       // the human side's keeper
        bool strength;    // the match plays normal
        float beside;     // metres from the keeper across the goal
        float towardGoal; // m/s (slow enough to be held, not parried)
        bool reached;
    };
    const Case cases[] = {{"1.5 m beside, coming in", false, true, 1.5f, 7.f, true},
                          {"2.5 m beside", false, true, 2.5f, 7.f, false},
                          {"1.5 m beside, going away", false, true, 1.5f, -7.f, false},
                          {"the exact rules", false, false, 1.5f, 7.f, false},
                          {"the human side's keeper, 1.5 m", true, true, 1.5f, 7.f, false},
                          {"the human side's keeper, 0.6 m", true, true, 0.6f, 7.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        KeeperRig rig;
        BuildKeeper(f, rig, c.human, InGameState::PLAYING, true);
        rig.m.flow->strengthApplies = c.strength;
        rig.m.flow->strength = Strength::Normal;
        PlaceKeeper(rig, 3.f);
        SoccerBallController& ball = *rig.m.ball;
        ball.PlaceAt(rig.keeper->transform().position() + Vector3(c.beside, 0.2f, 0.f));
        ball.SetVelocity(rig.toPitch * -c.towardGoal);
        f.Step();
        EXPECT_EQ(rig.keeper->HoldsBall(), c.reached);
        EXPECT_EQ(ball.owner.Get() == &rig.keeper->gameObject(), c.reached);
    }
}

// In open play a loose, slow ball in the keeper's own box is picked up promptly, however near it
// lies (a ball between the clearance's reach and the coming-out distance used to lie there for
// good), also by a keeper walking back after its goal kick; a ball somebody holds, one outside the
// box and a hard one still follow the distance rules.
TEST(KeeperRules, ALooseSlowBallInItsOwnBoxIsPickedUp) {
    using S = GoalKeeper_State;
    struct Case {
        const char* what;
        S from;
        Vector3 ball;  // from the keeper's home: x across, z towards the pitch
        float rolling; // m/s across the pitch
        bool held;     // an outfield player of the other side stands on it
        bool gathered;
    };
    const Case cases[] = {
        {"1.6 m off, still", S::RESTING, {0.f, 0.f, 1.6f}, 0.f, false, true},
        {"3.5 m off, still", S::RESTING, {2.f, 0.f, 3.f}, 0.f, false, true},
        {"after its goal kick, 2.5 m off", S::GO_ORIGIN, {1.f, 0.f, 2.3f}, 0.f, false, true},
        {"mid-clearance, 1.5 m off", S::THROW_BALL, {0.f, 0.f, 1.5f}, 0.f, false, true},
        {"18 m out by the box's side", S::RESTING, {14.f, 0.f, 17.f}, 0.f, false, true},
        {"rolling slowly across", S::RESTING, {-3.f, 0.f, 6.f}, 2.f, false, true},
        {"held by an attacker 3.5 m off", S::RESTING, {2.f, 0.f, 3.f}, 0.f, true, false},
        {"outside the box", S::RESTING, {0.f, 0.f, 25.f}, 0.f, false, false},
    };
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human keeper: " : "computer keeper: ") + c.what);
            SceneFixture f;
            KeeperRig rig;
            BuildKeeper(f, rig, human, InGameState::PLAYING, true,
                        {{human ? "OponentPlayer_9" : "playerTeam_9", !human, TypePlayer::ATTACKER,
                          Vector3(200.f, 0.f, 0.f)}});
            PlaceKeeper(rig, 0.f);
            rig.keeper->state = c.from;
            SoccerBallController& ball = *rig.m.ball;
            const Vector3 at = rig.home + Vector3(c.ball.x, 0.f, 0.f) + rig.toPitch * c.ball.z;
            ball.PlaceAt(at);
            ball.SetVelocity(Vector3(c.rolling, 0.f, 0.f));
            SoccerPlayerController* attacker = human ? rig.m.cpus[0] : rig.m.humans[0];
            if (c.held) {
                attacker->transform().SetPosition(at + rig.toPitch * 0.4f);
                attacker->state = Player_State::RESTING;
                ball.owner = &attacker->gameObject();
            }
            int frames = 0;
            for (; frames < 60 * 6 && !rig.keeper->HoldsBall(); ++frames) {
                if (c.held) ball.PlaceAt(at);
                f.Step();
            }
            EXPECT_EQ(rig.keeper->HoldsBall(), c.gathered) << "after " << frames << " frames";
            f.Step();
            if (c.gathered) EXPECT_EQ(ball.owner.Get(), &rig.keeper->gameObject());
        }
    }
}
