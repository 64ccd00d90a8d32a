// The ball: which human-side player is controlled, which computer-side players chase, the button
// requests and their expiry, and carrying the ball in front of its holder.
#include <gtest/gtest.h>

#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using soccer_test::PlayerSpec;
using testing_support::SceneFixture;

namespace {

std::vector<PlayerSpec> ThreeASide() {
    return {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -30.f}},
            {"playerTeam_3", true, TypePlayer::DEFENDER, {0.f, 0.f, -10.f}},
            {"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, -50.f}},
            {"OponentPlayer_2", false, TypePlayer::DEFENDER, {30.f, 0.f, 30.f}},
            {"OponentPlayer_3", false, TypePlayer::DEFENDER, {10.f, 0.f, 10.f}},
            {"OponentPlayer_4", false, TypePlayer::DEFENDER, {-30.f, 0.f, 30.f}}};
}

GameObject* Obj(SoccerPlayerController* p) {
    return &p->gameObject();
}

} // namespace

TEST(HumanSelection, KeepsThePlayerWithin20mAndOtherwiseTakesTheNearest) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    ball.transform().SetPosition({0.f, 0.11f, 0.f});

    // Nobody controlled: the nearest member (measured from the ball) is taken.
    ball.ActivateNearestPlayer();
    EXPECT_EQ(ball.inputPlayer.Get(), Obj(m.humans[1]));
    EXPECT_EQ(m.humans[1]->state, Player_State::CONTROLLING);
    EXPECT_EQ(m.humans[0]->state, Player_State::MOVE_AUTOMATIC);
    // The marker stands 0.1 m above the controlled player.
    EXPECT_NEAR(
        Distance(m.marker->transform().position(), m.humans[1]->transform().position() + Vector3(0, 0.1f, 0)),
        0.f, 1e-5f);

    // 19 m away and a team-mate nearer: the controlled player stays.
    m.humans[1]->transform().SetPosition({0.f, 0.11f, -19.f});
    m.humans[0]->transform().SetPosition({0.f, 0.11f, -5.f});
    ball.ActivateNearestPlayer();
    EXPECT_EQ(ball.inputPlayer.Get(), Obj(m.humans[1]));
    // 21 m away: the nearest takes over; the previous one is remembered.
    m.humans[1]->transform().SetPosition({0.f, 0.11f, -21.f});
    ball.ActivateNearestPlayer();
    EXPECT_EQ(ball.inputPlayer.Get(), Obj(m.humans[0]));
    EXPECT_EQ(ball.lastInputPlayer.Get(), Obj(m.humans[1]));
    EXPECT_EQ(ball.candidatePlayer.Get(), Obj(m.humans[0]));

    // A human-side holder is always the controlled one, wherever the others are.
    ball.owner = Obj(m.humans[2]);
    ball.ActivateNearestPlayer();
    EXPECT_EQ(ball.inputPlayer.Get(), Obj(m.humans[2]));
    EXPECT_EQ(m.humans[0]->state, Player_State::MOVE_AUTOMATIC);

    // Going home is left alone; an action under way keeps the controlled player's state.
    m.humans[1]->state = Player_State::GO_ORIGIN;
    m.humans[2]->state = Player_State::SHOOTING;
    m.humans[0]->state = Player_State::RESTING;
    ball.ActivateNearestPlayer();
    EXPECT_EQ(m.humans[2]->state, Player_State::SHOOTING);
    EXPECT_EQ(m.humans[1]->state, Player_State::GO_ORIGIN);
    EXPECT_EQ(m.humans[0]->state, Player_State::RESTING); // the others are not touched when it stops
}

// Control moves off a far player only to a team-mate clearly nearer the ball, so it does not hop
// between players at much the same range.
TEST(HumanSelection, SwitchesOnlyToAClearlyNearerTeamMate) {
    struct Case {
        float currentZ, otherZ;
        bool switches;
    };
    for (const Case& c : {Case{-24.f, -21.f, false}, Case{-24.f, -20.f, false}, Case{-24.f, -18.f, true},
                          Case{-40.f, -30.f, true}}) {
        SceneFixture f;
        MiniMatch m = BuildMiniMatch(f, ThreeASide());
        SoccerBallController& ball = *m.ball;
        ball.transform().SetPosition({0.f, 0.11f, 0.f});
        m.humans[2]->transform().SetPosition({0.f, 0.11f, -60.f});
        m.humans[1]->transform().SetPosition({0.f, 0.11f, c.currentZ});
        m.humans[0]->transform().SetPosition({0.f, 0.11f, c.otherZ});
        ball.inputPlayer = Obj(m.humans[1]);
        for (int i = 0; i < 3; ++i)
            ball.ActivateNearestPlayer();
        EXPECT_EQ(ball.inputPlayer.Get(), Obj(c.switches ? m.humans[0] : m.humans[1]))
            << "current at " << c.currentZ << ", other at " << c.otherZ;
    }
}

TEST(ButtonRequests, PassNeedsAHumanHolderAndLivesUntilTheNextSelectionShotExpiresAfter3s) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    m.flow->lastTouched = Obj(m.humans[0]);
    m.humans[0]->state = Player_State::RESTING;

    // No holder: the pass request does nothing, and the next selection run clears it.
    ball.PassButtonClicked();
    f.Step();
    EXPECT_NE(m.humans[0]->state, Player_State::PASSING);
    ball.ActivateNearestPlayer();
    EXPECT_FALSE(ball.bPassButton);

    // With a human holder, the last toucher is sent to pass.
    ball.owner = Obj(m.humans[1]);
    ball.PassButtonClicked();
    f.Step();
    EXPECT_EQ(m.humans[0]->state, Player_State::PASSING);
}

TEST(ButtonRequests, AShotRequestNobodyActsOnExpires3sAfterThePress) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    ball.ShootButtonClicked();
    f.StepSeconds(2.9f);
    EXPECT_TRUE(ball.bShootButton);
    EXPECT_FLOAT_EQ(ball.timeShootButtonPressed, 0.f); // no human holder: nothing held
    f.StepSeconds(0.2f);
    EXPECT_FALSE(ball.bShootButton);
}

// A keeper pressed against the holder touches the ball every frame, so it is the last toucher; the
// shot is still the holder's, and the ball leaves it.
TEST(ButtonRequests, AShotGoesToTheHolderWhenSomebodyElseTouchedTheBallLast) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    m.flow->timeToChangeState = 1000.f; // no walk-out
    m.flow->state = InGameState::PLAYING;
    ball.owner = Obj(m.humans[0]);
    ball.inputPlayer = Obj(m.humans[0]);
    m.humans[0]->state = Player_State::PICK_BALL;
    m.flow->lastTouched = m.marker;
    ball.ShootButtonClicked();
    f.Step();
    EXPECT_TRUE(m.humans[0]->state == Player_State::SHOOTING || ball.owner.Get() != Obj(m.humans[0]));
    f.StepSeconds(1.f);
    EXPECT_NE(ball.owner.Get(), Obj(m.humans[0])) << "the holder still has the ball a second after K";
}

TEST(ButtonRequests, TackleSendsTheControlledPlayerWhenSomeoneElseHoldsTheBall) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    ball.inputPlayer = Obj(m.humans[0]);
    m.humans[0]->state = Player_State::RESTING;
    ball.owner = Obj(m.humans[0]);
    ball.TackleButtonClicked();
    ball.Update();
    EXPECT_EQ(m.humans[0]->state, Player_State::RESTING); // its own ball: no tackle
    ball.owner = Obj(m.cpus[1]);
    ball.Update();
    EXPECT_EQ(m.humans[0]->state, Player_State::TACKLE);

    // One slide tackle per press: the request is used up, and the player is under control again
    // (not sent back into the tackle on every frame while the other side keeps the ball).
    m.flow->timeToChangeState = 1000.f; // no walk-out
    f.Step(10);
    EXPECT_FALSE(ball.bTackle);
    EXPECT_EQ(m.humans[0]->state, Player_State::CONTROLLING);
    EXPECT_EQ(f.log().Count("TACKLE : "), 1);
}

TEST(ButtonRequests, ATackleAskedForWhileHoldingTheBallIsDroppedAndTheHolderPlaysOn) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    m.flow->timeToChangeState = 1000.f; // no walk-out
    ball.inputPlayer = Obj(m.humans[0]);
    ball.owner = Obj(m.humans[0]);
    m.humans[0]->state = Player_State::CONTROLLING;
    ball.TackleButtonClicked();
    f.Step(5);
    EXPECT_FALSE(ball.bTackle);
    EXPECT_EQ(m.humans[0]->state, Player_State::CONTROLLING);
    EXPECT_EQ(ball.owner.Get(), Obj(m.humans[0]));
    // The request did not linger: once the other side holds the ball, no tackle comes of it.
    ball.owner = Obj(m.cpus[1]);
    f.Step(5);
    EXPECT_NE(m.humans[0]->state, Player_State::TACKLE);
    EXPECT_EQ(f.log().Count("TACKLE : "), 0);
}

TEST(Carrying, TheBallSits0667mAheadAnd02mAboveItsHolder) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    auto& t = m.cpus[0]->transform();
    t.SetPosition({3.f, 0.f, 4.f});
    t.SetEulerAngles({0.f, 90.f, 0.f}); // facing +x
    m.ball->owner = Obj(m.cpus[0]);
    m.ball->Update();
    const Vector3 b = m.ball->transform().position();
    EXPECT_NEAR(b.x, 3.f + 1.f / 1.5f, 1e-5f);
    EXPECT_NEAR(b.y, 0.2f, 1e-5f);
    EXPECT_NEAR(b.z, 4.f, 1e-5f);
}

TEST(ComputerChaser, StaysWithin45mAndIsReplacedBeyond) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    ball.transform().SetPosition({0.f, 0.11f, 0.f});

    // No chaser yet: the first computer player in array order within 1000 m.
    ball.ActivateNearestOponent();
    EXPECT_EQ(ball.candidateOpponentPlayer.Get(), Obj(m.cpus[0]));
    EXPECT_EQ(m.cpus[0]->state, Player_State::STOLE_BALL);

    // 44 m away: keeps chasing although others are nearer.
    m.cpus[0]->transform().SetPosition({44.f, 0.11f, 0.f});
    m.cpus[0]->state = Player_State::MOVE_AUTOMATIC;
    ball.ActivateNearestOponent();
    EXPECT_EQ(ball.candidateOpponentPlayer.Get(), Obj(m.cpus[0]));
    EXPECT_EQ(m.cpus[0]->state, Player_State::STOLE_BALL);

    // 46 m away: sent back, and the first member nearer than that takes over.
    m.cpus[0]->transform().SetPosition({46.f, 0.11f, 0.f});
    ball.ActivateNearestOponent();
    EXPECT_EQ(m.cpus[0]->state, Player_State::MOVE_AUTOMATIC);
    EXPECT_EQ(ball.candidateOpponentPlayer.Get(), Obj(m.cpus[1]));
    EXPECT_EQ(m.cpus[1]->state, Player_State::STOLE_BALL);

    // A computer-side holder: nobody is sent.
    ball.owner = Obj(m.cpus[2]);
    m.cpus[1]->state = Player_State::RESTING;
    ball.ActivateNearestOponent();
    EXPECT_EQ(m.cpus[1]->state, Player_State::RESTING);
}

TEST(ComputerChaser, SecondChaserIsTheNearestAndTheFirstStandsDown) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    ball.transform().SetPosition({0.f, 0.11f, 0.f});
    ball.candidateOpponentPlayer = Obj(m.cpus[0]);
    ball.owner = Obj(m.humans[0]);
    ball.Activate2ndNearestOponent();
    EXPECT_EQ(ball.candidatePlayer2nd.Get(), Obj(m.cpus[1]));
    EXPECT_EQ(m.cpus[1]->state, Player_State::STOLE_BALL);
    EXPECT_EQ(m.cpus[0]->state, Player_State::MOVE_AUTOMATIC);
    EXPECT_EQ(m.cpus[2]->state, Player_State::MOVE_AUTOMATIC);

    // The computer side holds it: the second chaser keeps going, nobody else is re-sent.
    ball.owner = Obj(m.cpus[2]);
    m.cpus[2]->state = Player_State::OPONENT_ATTACK;
    m.cpus[1]->state = Player_State::RESTING;
    ball.Activate2ndNearestOponent();
    EXPECT_EQ(m.cpus[1]->state, Player_State::STOLE_BALL);
    EXPECT_EQ(m.cpus[2]->state, Player_State::OPONENT_ATTACK);
}

TEST(Scheduling, SelectionAndChasersRunOnlyAfterFramesOfOpenPlay) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, ThreeASide());
    SoccerBallController& ball = *m.ball;
    m.flow->timeToChangeState = 100.f; // hold the flow: only the ball's schedule is looked at
    m.flow->state = InGameState::KICK_OFF2;
    f.StepSeconds(2.f);
    EXPECT_FALSE(ball.inputPlayer);
    m.flow->state = InGameState::PLAYING;
    f.StepSeconds(0.95f);
    EXPECT_FALSE(ball.inputPlayer);
    EXPECT_FALSE(ball.candidateOpponentPlayer);
    f.StepSeconds(0.1f);
    EXPECT_TRUE(ball.inputPlayer);
    EXPECT_FALSE(ball.candidateOpponentPlayer);
    f.StepSeconds(2.f);
    EXPECT_TRUE(ball.candidateOpponentPlayer);
}
