// Kicks and touches through the physics layer: the pass and shot speeds, the ball dropped on a
// change of direction, a rolling ball claimed by the player it runs into, blocks and headers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/physics/Physics.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using testing_support::SceneFixture;

namespace {

// Ball ownership, candidates and last touches refer to game objects, while the mini match hands
// out controllers; this bridges the two in comparisons.
GameObject* Obj(SoccerPlayerController* p) {
    return &p->gameObject();
}

// Uses the straight-line distance, so the errors on the three axes count together against `eps`.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return Distance(a, b) < eps;
}

} // namespace

TEST(Passing, HumanPassGoesToTheMateInFrontWithTheLeastSidewaysOffset) {
    SceneFixture f(0.02f);
    // The passer faces +z from the origin. Mates: 10 m ahead 3 m aside, 12 m ahead 1 m aside
    // (the one), 5 m behind, and 20 m ahead (too far).
    MiniMatch m = BuildMiniMatch(f,
                                 {{"playerTeam_6", true, TypePlayer::MIDDLER, {0.f, 0.f, 0.f}},
                                  {"playerTeam_7", true, TypePlayer::ATTACKER, {3.f, 0.f, 10.f}},
                                  {"playerTeam_8", true, TypePlayer::ATTACKER, {-1.f, 0.f, 12.f}},
                                  {"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -5.f}},
                                  {"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, 20.f}}},
                                 true);
    // Players keep the order of the list above within their side, so humans[2] is playerTeam_8.
    SoccerPlayerController* passer = m.humans[0];
    m.ball->owner = Obj(passer);
    passer->state = Player_State::PASSING;
    passer->animator->Play("pass", 0.5f);
    // Called directly, with no frame stepped: state, clip position and owner are set by hand, and
    // the release, the choice of mate and the kick must all happen within this one call.
    passer->BehaviorHavingBall();
    EXPECT_FALSE(m.ball->owner);
    ASSERT_EQ(passer->bestCandidatePlayer.Get(), Obj(m.humans[2]));
    // The offset is stored without its sign: the chosen mate stands at x = -1. The mates 5 m
    // behind and 20 m ahead have an offset of 0, so they would win if the choice did not rule them
    // out first.
    EXPECT_FLOAT_EQ(passer->bestCandidateCoord, 1.f);
    const Vector3 to = m.humans[2]->transform().position() - passer->transform().position();
    // For the offset (-1, 0, 12) the distance is about 12.04 m and the speed 13.25 m/s. Adding a
    // third of that as lift gives a velocity of about (-1.1, 4.42, 13.2), so longer passes are
    // both faster and higher.
    const float speed = Magnitude(to) * 1.1f;
    const Vector3 expected = Normalized(to) * speed + Vector3(0.f, speed / 3.f, 0.f);
    EXPECT_TRUE(Near(m.ball->velocity(), expected)) << m.ball->velocity().x << " " << m.ball->velocity().z;
    EXPECT_TRUE(f.log().Contains("distanceBall: "));
}

TEST(Passing, HumanPassWithNobodyInFrontReleasesTheBallWhereItIs) {
    SceneFixture f(0.02f);
    // One mate is behind and the other 16 m ahead. Together with the 12 m pass above, this puts
    // the forward limit somewhere between the two.
    MiniMatch m = BuildMiniMatch(f,
                                 {{"playerTeam_6", true, TypePlayer::MIDDLER, {0.f, 0.f, 0.f}},
                                  {"playerTeam_7", true, TypePlayer::ATTACKER, {0.f, 0.f, -8.f}},
                                  {"playerTeam_8", true, TypePlayer::ATTACKER, {2.f, 0.f, 16.f}}},
                                 true);
    SoccerPlayerController* passer = m.humans[0];
    m.ball->owner = Obj(passer);
    // A small marker velocity: finding it unchanged afterwards shows that the ball was neither
    // kicked nor stopped, just let go.
    m.ball->SetVelocity(Vector3(0.5f, 0.f, 0.f));
    passer->state = Player_State::PASSING;
    passer->animator->Play("pass", 0.5f);
    passer->BehaviorHavingBall();
    EXPECT_FALSE(m.ball->owner);
    EXPECT_FALSE(passer->bestCandidatePlayer);
    EXPECT_TRUE(Near(m.ball->velocity(), Vector3(0.5f, 0.f, 0.f)));
    // This line is logged when a pass is struck to a mate, as the test above checks, so its
    // absence confirms that no kick was worked out.
    EXPECT_FALSE(f.log().Contains("distanceBall: "));
}

TEST(Shooting, HumanShotsRiseAt5MetresPerSecondComputerShotsAt4To10) {
    for (bool human : {true, false}) {
        SCOPED_TRACE(human ? "human" : "computer");
        SceneFixture f(0.02f);
        MiniMatch m = BuildMiniMatch(
            f, {{human ? "playerTeam_9" : "OponentPlayer_9", human, TypePlayer::ATTACKER, {0.f, 0.f, 0.f}}},
            true);
        SoccerPlayerController* p = human ? m.humans[0] : m.cpus[0];
        // Turned 30 degrees so that the shot has to follow the player's facing: 30 m/s along (0.5,
        // 0, 0.87) is about 15 m/s in x and 26 m/s in z.
        p->transform().SetEulerAngles({0.f, 30.f, 0.f});
        m.ball->owner = Obj(p);
        p->state = Player_State::SHOOTING;
        p->animator->Play("shoot", 0.25f);
        p->BehaviorHavingBall();
        EXPECT_FALSE(m.ball->owner);
        EXPECT_EQ(p->state, Player_State::MOVE_AUTOMATIC);
        const Vector3 v = m.ball->velocity();
        const Vector3 fwd = p->transform().forward();
        EXPECT_NEAR(v.x, fwd.x * 30.f, 1e-3f);
        EXPECT_NEAR(v.z, fwd.z * 30.f, 1e-3f);
        if (human) {
            EXPECT_NEAR(v.y, 5.f, 1e-4f);
        } else {
            EXPECT_GE(v.y, 4.f);
            EXPECT_LE(v.y, 10.f);
            // The computer's lift is not a fixed number, so it is bounded above and then matched
            // with the value the player kept in valueRndY.
            EXPECT_FLOAT_EQ(v.y, p->valueRndY);
        }
    }
}

TEST(ChangeOfDirection, ReversingWithTheBallDropsItWithA700NewtonPushTheOldWay) {
    SceneFixture f(0.02f); // one physics step per frame
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_6", true, TypePlayer::MIDDLER, {0.f, 0.f, 0.f}}}, true);
    SoccerPlayerController* p = m.humans[0];
    SoccerBallController& ball = *m.ball;
    m.flow->timeToChangeState = 1000.f; // no walk-out
    ball.owner = Obj(p);
    p->state = Player_State::CONTROLLING;
    // The camera looks along -x: the stick's right is +z.
    const Vector3 right = m.camera->transform().right();
    // The first input sets the way the player is moving; without it the opposite input below would
    // have nothing to reverse.
    ball.fHorizontal = 1.f;
    p->Case_Controlling();
    EXPECT_GT(Dot(p->actualVelocityPlayer, right), 0.f);
    EXPECT_EQ(p->state, Player_State::CONTROLLING);
    ball.Update(); // carry
    // Carrying may leave the ball with a speed of its own. Zeroing it makes the velocity measured
    // later the result of the push alone.
    ball.SetVelocity(Vector3(0.f));

    ball.fHorizontal = -1.f;
    p->Case_Controlling();
    EXPECT_EQ(p->state, Player_State::CHANGE_DIRECTION);
    EXPECT_FALSE(ball.owner);
    EXPECT_EQ(p->animator->currentState(), "change_sense");
    // The camera may be tilted, so its right axis is flattened to the ground before it is compared
    // with headings.
    const Vector3 oldWay = Normalized(Vector3(right.x, 0.f, right.z));
    EXPECT_GT(Dot(p->transform().forward(), oldWay), 0.99f); // turned about, facing the old way

    // The push is a force, so it shows in the velocity only once physics has run. Exactly one step
    // matters: 700 N x 0.02 s / 10 kg = 1.4 m/s, and a second step under the same force would
    // double it.
    f.Step(); // one physics step of the 700 N force on the 10 kg ball (no gravity, no drag here)
    const Vector3 v = ball.velocity();
    EXPECT_NEAR(Magnitude(v), 700.f * 0.02f / 10.f, 1e-3f);
    EXPECT_GT(Dot(Normalized(v), oldWay), 0.999f);

    // When "change_sense" has played, the player turns about again and is under control.
    f.StepSeconds(0.6f);
    EXPECT_EQ(p->state, Player_State::CONTROLLING);
    // The sign is reversed from the check above: after the second turn the player faces the way
    // the stick is still pushed, within about 8 degrees.
    EXPECT_LT(Dot(p->transform().forward(), oldWay), -0.99f);
}

TEST(Touching, ARollingBallIsClaimedByThePlayerItRunsInto) {
    SceneFixture f(0.02f);
    MiniMatch m =
        BuildMiniMatch(f, {{"OponentPlayer_4", false, TypePlayer::DEFENDER, {0.f, 0.f, 5.f}}}, true);
    f.Build([](Scene& s) { s.Spawn("Ground").Add<PlaneCollider>(); });
    SoccerPlayerController* p = m.cpus[0];
    p->state = Player_State::RESTING;
    // Facing +z, the player has its back to the ball, which comes from z = 0 towards z = 5. The
    // claim therefore comes from contact and does not need the player to face the ball.
    p->transform().SetRotation(kIdentity);
    m.flow->timeToChangeState = 1000.f; // no walk-out
    m.ball->transform().SetPosition({0.f, 0.5f, 0.f});
    m.ball->SetVelocity(Vector3(0.f, 0.f, 6.f));
    // At 6 m/s the 5 m gap takes under 0.84 s, so 1.5 s leaves room for the ball to slow down on
    // its way.
    f.StepSeconds(1.5f);
    EXPECT_EQ(m.ball->owner.Get(), Obj(p));
    // The touch is also recorded in the match flow, apart from the ball's own owner.
    EXPECT_EQ(m.flow->lastTouched.Get(), Obj(p));
}

// On target is a flight that crosses the attacked goal line inside the posts and under the bar,
// followed under gravity and the ball's drag; one that comes down on the grass first counts as
// under the bar. Both ends: the human side attacks +z.
TEST(Shooting, OnTargetIsAFlightThatCrossesTheLineBetweenThePostsAndUnderTheBar) {
    struct Case {
        const char* what;
        float fromX, fromZ; // metres, the human side's end (mirrored for the computer's)
        Vector3 velocity;   // m/s, towards +z
        bool onTarget;
    };
    const Case cases[] = {
        {"low and straight from 15 m", 0.f, 55.f, {0.f, 3.f, 30.f}, true},
        {"wide of the post", 0.f, 55.f, {12.f, 3.f, 30.f}, false},
        {"over the bar from 12 m", 0.f, 58.f, {0.f, 10.f, 30.f}, false},
        {"dipping onto the grass before the line", 0.f, 40.f, {0.f, 3.f, 20.f}, true},
        {"struck away from the goal", 0.f, 55.f, {0.f, 3.f, -30.f}, false},
    };
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human side: " : "computer side: ") + c.what);
            const float s = human ? 1.f : -1.f;
            const Vector3 from(c.fromX, 1.65f, s * c.fromZ);
            const Vector3 v(c.velocity.x, c.velocity.y, s * c.velocity.z);
            EXPECT_EQ(AimsAtGoalMouth(from, v, human, 0.5f), c.onTarget);
        }
    }
}

// Wide in the attacking third, with a strength, a pass is a cross: lofted at the team-mate in the
// box, both ends. Under the exact rules the human side's same pass finds nobody within reach in
// front and the ball is released where it is.
TEST(Passing, WideInTheAttackingThirdAPassIsACrossAtTheMateInTheBox) {
    for (bool human : {true, false}) {
        for (bool strength : {true, false}) {
            if (!human && !strength) continue; // the computer's plain pass also finds that mate
            SCOPED_TRACE(std::string(human ? "human side" : "computer side") +
                         (strength ? ", normal" : ", exact rules"));
            const float s = human ? 1.f : -1.f;
            SceneFixture f(0.02f);
            const char* passerName = human ? "playerTeam_7" : "OponentPlayer_7";
            const char* mateName = human ? "playerTeam_9" : "OponentPlayer_9";
            MiniMatch m = BuildMiniMatch(f,
                                         {{passerName, human, TypePlayer::ATTACKER, {30.f, 0.f, s * 50.f}},
                                          {mateName, human, TypePlayer::ATTACKER, {2.f, 0.f, s * 60.f}}},
                                         true);
            m.flow->strengthApplies = strength;
            m.flow->strength = Strength::Normal;
            SoccerPlayerController* passer = human ? m.humans[0] : m.cpus[0];
            SoccerPlayerController* mate = human ? m.humans[1] : m.cpus[1];
            passer->transform().LookAt(passer->transform().position() + Vector3(0.f, 0.f, s));
            m.ball->owner = Obj(passer);
            m.ball->SetVelocity(Vector3(0.f));
            passer->state = Player_State::PASSING;
            passer->animator->Play("pass", 0.5f);
            passer->BehaviorHavingBall();
            EXPECT_FALSE(m.ball->owner);
            const Vector3 v = m.ball->velocity();
            if (!strength) {
                EXPECT_TRUE(Near(v, Vector3(0.f))) << "released where it is";
                continue;
            }
            const Vector3 to = mate->transform().position() - passer->transform().position();
            EXPECT_GE(v.y, 6.f) << "lofted";
            EXPECT_GT(Dot(Normalized(Vector3(v.x, 0.f, v.z)), Normalized(Vector3(to.x, 0.f, to.z))),
                      std::cos(20.f * kDeg2Rad))
                << "at the mate, within the stray";
        }
    }
}

// With a strength, a ball an opponent struck hard is blocked by the player it hits (that player's
// touch), not trapped; a softer one, a team-mate's, or any under the exact rules is taken.
TEST(Touching, WithAStrengthAHardBallFromAnOpponentIsBlockedNotTrapped) {
    struct Case {
        const char* what;
        bool strength;
        bool fromOpponent;
        float speed; // m/s
        bool taken;
    };
    const Case cases[] = {{"a hard shot from an opponent", true, true, 25.f, false},
                          {"a soft ball from an opponent", true, true, 10.f, true},
                          {"a hard pass from a team-mate", true, false, 25.f, true},
                          {"a hard shot under the exact rules", false, true, 25.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(0.02f);
        MiniMatch m = BuildMiniMatch(f,
                                     {{"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, -30.f}},
                                      {"playerTeam_6", true, TypePlayer::MIDDLER, {10.f, 0.f, -30.f}},
                                      {"OponentPlayer_9", false, TypePlayer::ATTACKER, {0.f, 0.f, -20.f}}},
                                     true);
        m.flow->state = InGameState::PLAYING;
        m.flow->strengthApplies = c.strength;
        SoccerPlayerController* defender = m.humans[0];
        m.ball->owner = nullptr;
        m.ball->lastHolder = Obj(c.fromOpponent ? m.cpus[0] : m.humans[1]);
        m.ball->SetVelocity(Vector3(0.f, 0.f, -c.speed));
        defender->OnBallTouched();
        EXPECT_EQ(m.ball->owner.Get() == Obj(defender), c.taken);
        EXPECT_EQ(m.flow->lastTouched.Get(), Obj(defender)) << "the touch is the defender's either way";
    }
}

// With a strength, a high ball the other side played that comes down on a player's head is headed
// away from that player's goal; a team-mate's ball, one already off somebody, one over the head, or
// any under the exact rules is left to fly on.
TEST(Touching, WithAStrengthAHighBallFromTheOtherSideIsHeadedAway) {
    struct Case {
        const char* what;
        bool strength;
        bool fromOpponent;
        bool touchedSince; // somebody else touched it after it was struck
        float height;      // metres above the player's origin
        bool headed;
    };
    const Case cases[] = {{"a long ball from an opponent", true, true, false, 1.6f, true},
                          {"a team-mate's ball", true, false, false, 1.6f, false},
                          {"a ball already off another player", true, true, true, 1.6f, false},
                          {"a ball over its head", true, true, false, 3.5f, false},
                          {"the exact rules", false, true, false, 1.6f, false}};
    for (bool human : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(human ? "human side: " : "computer side: ") + c.what);
            const float up = human ? 1.f : -1.f; // the human side attacks +z
            SceneFixture f(0.02f);
            MiniMatch m = BuildMiniMatch(f,
                                         {{"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, -30.f}},
                                          {"playerTeam_6", true, TypePlayer::MIDDLER, {10.f, 0.f, -10.f}},
                                          {"OponentPlayer_4", false, TypePlayer::DEFENDER, {0.f, 0.f, 30.f}},
                                          {"OponentPlayer_6", false, TypePlayer::MIDDLER, {10.f, 0.f, 10.f}}},
                                         true);
            m.flow->state = InGameState::PLAYING;
            m.flow->strengthApplies = c.strength;
            SoccerPlayerController* header = human ? m.humans[0] : m.cpus[0];
            SoccerPlayerController* striker = (human == c.fromOpponent) ? m.cpus[1] : m.humans[1];
            SoccerPlayerController* other =
                human ? m.humans[1] : m.cpus[1]; // striker only when !fromOpponent
            m.ball->owner = nullptr;
            m.ball->lastHolder = Obj(striker);
            m.flow->lastTouched = Obj(c.touchedSince ? other : striker); // a team-mate of the header
            const Vector3 falling(0.f, -3.f, -up * 12.f);
            m.ball->PlaceAt(header->transform().position() + Vector3(0.4f, c.height, 0.f));
            m.ball->SetVelocity(falling);
            header->Update();
            const Vector3 v = m.ball->velocity();
            EXPECT_FALSE(m.ball->owner);
            if (!c.headed) {
                EXPECT_TRUE(Near(v, falling)) << "flies on";
                continue;
            }
            EXPECT_EQ(m.flow->lastTouched.Get(), Obj(header));
            EXPECT_GT(v.z * up, 0.f) << "away from its own goal";
            EXPECT_GT(v.y, 0.f) << "up off the head";
            EXPECT_GE(Magnitude(Vector3(v.x, 0.f, v.z)), 9.f - 1e-3f);
        }
    }
}

// With a strength a shot keeps its pace: it flies with the lighter damping until somebody touches
// or takes it, or play stops; under the exact rules it has the ball's usual damping throughout.
TEST(Shooting, WithAStrengthAShotFliesWithLighterDampingUntilItIsTouched) {
    enum class Then { Nothing, Touched, Held, Stopped };
    struct Case {
        const char* what;
        bool strength;
        Then then;
        float damping;
    };
    const Case cases[] = {{"in flight", true, Then::Nothing, SoccerBallController::kShotDamping},
                          {"touched by a defender", true, Then::Touched, SoccerBallController::kPlayDamping},
                          {"taken by a player", true, Then::Held, SoccerBallController::kPlayDamping},
                          {"out of play", true, Then::Stopped, SoccerBallController::kPlayDamping},
                          {"the exact rules", false, Then::Nothing, SoccerBallController::kPlayDamping}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f(0.02f);
        MiniMatch m = BuildMiniMatch(f,
                                     {{"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, 40.f}},
                                      {"OponentPlayer_4", false, TypePlayer::DEFENDER, {0.f, 0.f, 55.f}}},
                                     true);
        m.flow->state = InGameState::PLAYING;
        m.flow->strengthApplies = c.strength;
        m.ball->SetLinearDamping(SoccerBallController::kPlayDamping);
        SoccerPlayerController* p = m.humans[0];
        m.ball->owner = Obj(p);
        m.flow->lastTouched = Obj(p);
        p->state = Player_State::SHOOTING;
        p->animator->Play("shoot", 0.25f);
        p->BehaviorHavingBall();
        ASSERT_FALSE(m.ball->owner);
        m.ball->Update();
        if (c.then == Then::Touched) m.flow->lastTouched = Obj(m.cpus[0]);
        if (c.then == Then::Held) m.ball->owner = Obj(m.cpus[0]);
        if (c.then == Then::Stopped) m.flow->state = InGameState::CORNER;
        m.ball->Update();
        EXPECT_FLOAT_EQ(m.ball->body()->drag(), c.damping);
    }
}
