// A chaser runs at the ball where it lies now, and a computer holder runs with the ball whatever
// the chasers' orders still due.
#include <gtest/gtest.h>

#include "engine_interface/input/Input.h"
#include "soccer/Camera_Script.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using testing_support::SceneFixture;

// A chaser whose last step pointed away (it was running elsewhere, the ball has been knocked
// since) turns and takes a ball lying still 5 m off, without waiting for its next re-aim.
TEST(ChaseAndHold, AChaserRunsAtTheBallWhereItLiesNow) {
    SceneFixture f(1.f / 60.f);
    MiniMatch m = BuildMiniMatch(f, {{"OponentPlayer_9", false, TypePlayer::ATTACKER, {0.f, 0.f, 0.f}}});
    SoccerPlayerController& chaser = *m.cpus[0];
    chaser.Speed = 7.f;
    chaser.transform().SetEulerAngles({0.f, 90.f, 0.f});    // facing +x ...
    chaser.actualVelocityPlayer = Vector3(0.07f, 0.f, 0.f); // ... and running that way
    chaser.state = Player_State::STOLE_BALL;
    m.ball->transform().SetPosition({0.f, 0.11f, 5.f});
    m.ball->candidateOpponentPlayer = &chaser.gameObject();
    soccer_test::Enter(m, InGameState::PLAYING);
    f.StepSeconds(1.5f); // before the chaser's first re-aim, at 2 s
    EXPECT_EQ(m.ball->owner.Get(), &chaser.gameObject())
        << "the chaser ended " << Distance(chaser.transform().position(), m.ball->transform().position())
        << " m from the ball";
}

// One order to send the second chaser is due for every frame a chaser saw the other side with
// the ball. Once a computer player holds it, those orders neither stand it down nor send it
// chasing again: it runs on with the ball.
TEST(ChaseAndHold, AComputerHolderRunsOnWhateverChasersOrdersAreStillDue) {
    for (bool asFirst : {true, false}) {
        SCOPED_TRACE(asFirst ? "the holder was the first chaser" : "the holder was the second chaser");
        SceneFixture f(1.f / 60.f);
        MiniMatch m = BuildMiniMatch(f, {{"OponentPlayer_9", false, TypePlayer::ATTACKER, {0.f, 0.f, 0.f}},
                                         {"OponentPlayer_6", false, TypePlayer::MIDDLER, {10.f, 0.f, 10.f}},
                                         {"playerTeam_4", true, TypePlayer::DEFENDER, {-10.f, 0.f, -20.f}}});
        SoccerPlayerController& holder = *m.cpus[0];
        holder.transform().SetEulerAngles({0.f, 180.f, 0.f});
        holder.actualVelocityPlayer = Vector3(0.f, 0.f, -0.07f);
        holder.state = Player_State::OPONENT_ATTACK;
        m.ball->owner = &holder.gameObject();
        m.ball->candidateOpponentPlayer = asFirst ? &holder.gameObject() : &m.cpus[1]->gameObject();
        m.ball->candidatePlayer2nd = asFirst ? &m.cpus[1]->gameObject() : &holder.gameObject();
        soccer_test::Enter(m, InGameState::PLAYING);
        const Vector3 from = holder.transform().position();
        for (int i = 0; i < 60; ++i) {
            m.ball->Activate2ndNearestOponent();
            f.Step();
        }
        EXPECT_EQ(m.ball->owner.Get(), &holder.gameObject());
        EXPECT_GT(Distance(holder.transform().position(), from), 2.f)
            << "the holder stood still with the ball";
    }
}

// The person's player running with the keys takes a loose ball lying a step to the side of its
// path: with eight key directions a person cannot aim closer than that. A ball well off the path
// is left where it lies.
TEST(ChaseAndHold, TheControlledPlayerRunningWithTheKeysTakesABallAStepOffItsPath) {
    struct Case {
        float offPath; // metres to the side of the run, 6 m ahead
        bool taken;
    };
    for (const Case& c : {Case{0.4f, true}, Case{1.0f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.offPath);
        SceneFixture f(1.f / 60.f);
        MiniMatch m =
            BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, 0.f}},
                               {"OponentPlayer_4", false, TypePlayer::DEFENDER, {30.f, 0.f, 60.f}}});
        SoccerPlayerController& me = *m.humans[0];
        me.Speed = 4.f;
        m.ball->inputPlayer = &me.gameObject();
        me.state = Player_State::CONTROLLING;
        const KeyAxes axes = MatchKeyAxes();
        const Vector3 ahead = Normalized(axes.Aim(0.f, 1.f)), side = Normalized(axes.Aim(1.f, 0.f));
        const Vector3 start = me.transform().position();
        m.ball->transform().SetPosition(start + ahead * 6.f + side * c.offPath + Vector3(0.f, 0.11f, 0.f));
        soccer_test::Enter(m, InGameState::PLAYING);
        f.input().KeyEvent(KeyCode::UpArrow, true);
        f.StepSeconds(1.5f);
        EXPECT_EQ(m.ball->owner.Get() == &me.gameObject(), c.taken);
    }
}

// A chaser more than 45 m off is replaced by a computer player nearer the ball; with nobody
// nearer it chases on, so a human holder far from every computer player is still challenged.
TEST(ChaseAndHold, AFarChaserWithNobodyNearerChasesOn) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"OponentPlayer_9", false, TypePlayer::ATTACKER, {0.f, 0.f, 60.f}},
                                     {"OponentPlayer_4", false, TypePlayer::DEFENDER, {0.f, 0.f, 80.f}},
                                     {"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, 0.f}}});
    m.ball->transform().SetPosition({0.f, 0.11f, 0.f});
    m.ball->owner = &m.humans[0]->gameObject();
    m.ball->candidateOpponentPlayer = &m.cpus[0]->gameObject();
    m.cpus[0]->state = Player_State::MOVE_AUTOMATIC;
    m.ball->ActivateNearestOponent();
    EXPECT_EQ(m.ball->candidateOpponentPlayer.Get(), &m.cpus[0]->gameObject());
    EXPECT_EQ(m.cpus[0]->state, Player_State::STOLE_BALL);
}
