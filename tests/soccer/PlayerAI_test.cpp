// The outfield players: shirt numbers, steering, supporting runs, chasing, duels, the contact
// rules, the computer holder's run and the 4-second refresh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/core/Random.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using soccer_test::PlayerSpec;
using testing_support::SceneFixture;

namespace {

GameObject* Obj(SoccerPlayerController* p) {
    return &p->gameObject();
}

// Sets the pose directly, without going through the movement code. Only the literal 180.f takes
// the exact branch: a half turn built from an angle leaves a tiny sideways part in the forward
// vector, and the supporting-run test needs its target to lie exactly behind the player.
void Face(SoccerPlayerController* p, Vector3 position, float yawDegrees) {
    p->transform().SetPosition(position);
    if (yawDegrees == 180.f)
        p->transform().SetRotation(Quaternion(0.f, 0.f, 1.f, 0.f)); // exactly about, no rounding
    else
        p->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
}

} // namespace

TEST(ShirtNumber, IsTheDecimalAfterTheFirstUnderscore) {
    // Zero stands for "no number". Digits may be followed by another underscore (x_12_y gives 12)
    // but not by a letter (7a gives 0, not 7), and a number too large for an int gives 0 instead
    // of a wrapped value.
    const std::pair<const char*, int> cases[] = {
        {"playerTeam_7", 7}, {"OponentPlayer_10", 10}, {"x_12_y", 12},       {"playerTeam", 0},
        {"playerTeam_", 0},  {"playerTeam_7a", 0},     {"a_99999999999", 0}, {"_3", 3},
    };
    for (auto& [name, number] : cases)
        EXPECT_EQ(SoccerPlayerController::ParseShirtNumber(name), number) << name;
}

// The steer is the sideways offset divided by the distance to the target, and the player turns by
// 20 degrees per unit of it. An offset of (-3, 4) is 5 m away, so the steer is -3/5 = -0.6 and the
// turn is -12 degrees.
TEST(Steering, TurnsByTheSideOffsetOverTheDistanceTimes20Degrees) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -40.f}}});
    SoccerPlayerController* p = m.humans[0];
    struct Case {
        Vector3 target; // relative to the player, which faces +z
        float steer;
    };
    const Case cases[] = {
        {{1.f, 0.f, 1.f}, std::sqrt(0.5f)},
        {{-3.f, 0.f, 4.f}, -0.6f},
        {{0.f, 0.f, 5.f}, 0.f},
        {{0.f, 0.f, -5.f}, 10.f}, // straight behind: turns about rather than running away for ever
        {{0.f, 0.f, 0.f}, 0.f},   // on the target: no turn, and nothing undefined
    };
    for (const Case& c : cases) {
        // SteerTowards turns the player, so the pose is reset for each case; otherwise the turns
        // would add up and the offsets would no longer be relative to a player facing +z.
        Face(p, {0.f, 0.f, -40.f}, 0.f);
        p->SteerTowards(Vector3(0.f, 0.f, -40.f) + c.target);
        EXPECT_NEAR(p->inputSteer, c.steer, 1e-5f);
        const float yaw = SignedAngle(vec::forward, p->transform().forward(), vec::up);
        // Both angles are wrapped before comparing, because a steer of 10 means 200 degrees while
        // SignedAngle reports the same heading as -160.
        EXPECT_NEAR(DeltaAngle(0.f, yaw), DeltaAngle(0.f, c.steer * 20.f), 1e-3f);
        // A target on the player has zero distance, where a plain division would give NaN and
        // spoil the rotation from then on.
        EXPECT_TRUE(IsFinite(p->transform().rotation()));
    }
}

TEST(SupportingRun, ShirtSevenKeeps16mToMinusXAnd7mAheadEightKeeps17mToPlusXAnd8m) {
    struct Case {
        int number;
        Vector3 offset; // from the ball
    };
    for (const Case c : {Case{7, {-16.f, 0.f, 7.f}}, Case{8, {17.f, 0.f, 8.f}}}) {
        SceneFixture f;
        MiniMatch m =
            BuildMiniMatch(f, {{"playerTeam_" + std::to_string(c.number), true, TypePlayer::ATTACKER, {}},
                               {"playerTeam_9", true, TypePlayer::ATTACKER, {}}});
        SoccerPlayerController* runner = m.humans[0];
        // A team-mate holds the ball, at the origin, so the run's target equals the case's offset.
        m.ball->owner = Obj(m.humans[1]);
        m.ball->transform().SetPosition({0.f, 0.f, 0.f});
        // Stand 3 m short of the target along z, facing away from it: the target is exactly
        // behind, which the run answers with a steer of 10.
        const Vector3 target = c.offset;
        // For shirt 7 the target is (-16, 0, 7), so the runner stands at (-16, 0, 4) looking
        // towards -z. The side offset is then exactly zero and only the straight-behind rule can
        // produce the steer.
        Face(runner, target - Vector3(0.f, 0.f, 3.f), 180.f);
        runner->initialPosition = runner->transform().position();
        runner->actualVelocityPlayer = Vector3(0.1f, 0.f, 0.f);
        runner->state = Player_State::MOVE_AUTOMATIC;
        runner->BehaviorNotHavingBall();
        // The sideways distance comes from the shirt number plus 9, with the sign choosing the
        // side: 7 gives -16 and 8 gives +17.
        EXPECT_EQ(runner->distanceFromPlayer, c.offset.x > 0 ? c.number + 9 : -(c.number + 9));
        EXPECT_FLOAT_EQ(runner->inputSteer, 10.f);
        // The step is added in world axes, so turning about does not redirect it: shirt 7 goes
        // from x = -16 to -15.9.
        EXPECT_NEAR(runner->transform().position().x, target.x + 0.1f, 1e-5f); // one automatic step
        EXPECT_EQ(runner->state, Player_State::MOVE_AUTOMATIC);
    }
}

TEST(Chasing, OnlyOnePlayerPerSideChasesAtATime) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -10.f}},
                                     {"playerTeam_3", true, TypePlayer::DEFENDER, {5.f, 0.f, -10.f}},
                                     {"OponentPlayer_2", false, TypePlayer::DEFENDER, {0.f, 0.f, 10.f}}});
    m.humans[0]->state = Player_State::RESTING;
    m.humans[1]->state = Player_State::STOLE_BALL;
    m.cpus[0]->state = Player_State::RESTING;
    // Refused, because the team-mate is already in STOLE_BALL; the caller's state is left as it
    // was.
    m.humans[0]->steelBall();
    EXPECT_EQ(m.humans[0]->state, Player_State::RESTING);
    m.cpus[0]->steelBall(); // the other side's chaser does not count
    EXPECT_EQ(m.cpus[0]->state, Player_State::STOLE_BALL);
    // Once the team-mate leaves STOLE_BALL the same request succeeds, so the rule depends on the
    // current states and not on who asked first.
    m.humans[1]->state = Player_State::GO_ORIGIN;
    m.humans[0]->steelBall();
    EXPECT_EQ(m.humans[0]->state, Player_State::STOLE_BALL);
}

// The duel draws the challenger's number first (Strong + 0.3..1.5), then the holder's
// (Strong + 0.3..1). Replaying the generator makes the draws known in advance.
class DuelTest : public ::testing::Test {
protected:
    static constexpr unsigned kSeed = 77;
    // The order and the ranges must match the duel's own draws. If either changes there, these
    // values no longer predict the outcome and the strengths worked out from them are wrong.
    void Draws(float& r1, float& r2) {
        Random::InitState(kSeed);
        r1 = Random::Range(0.3f, 1.5f);
        r2 = Random::Range(0.3f, 1.f);
    }
    // A challenger strength whose sum with r1 equals 1 + r2 exactly (or falls just short).
    static float StrengthFor(float r1, float r2, bool equal) {
        // The 1 is the holder's Strong, which the test sets to the same value. With r1 = 0.9 and
        // r2 = 0.6 the holder totals 1.6 and the challenger needs 0.7.
        const float holder = 1.f + r2;
        float s = holder - r1;
        // The subtraction rounds, so adding r1 back can miss the total by a last digit.
        // Neighbouring floats are tried until the sum matches exactly; 10 and -10 only give the
        // direction, as the strength stays between about -0.2 and 1.7.
        for (int i = 0; i < 64 && s + r1 != holder; ++i)
            s = std::nextafter(s, s + r1 < holder ? 10.f : -10.f);
        // For the losing case the strength drops one float at a time until the sum is just below
        // the holder's, which tests the comparison right at its edge.
        if (!equal)
            while (s + r1 >= holder)
                s = std::nextafter(s, -10.f);
        return s;
    }
};

TEST_F(DuelTest, EqualDrawsGoToTheChallengerALowerOneStepsBack) {
    float r1 = 0, r2 = 0;
    Draws(r1, r2);
    for (bool equal : {true, false}) {
        for (bool byVolume : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (equal ? "equal" : "lower") << (byVolume ? " volume" : " contact"));
            SceneFixture f(1.f / 60.f, kSeed);
            MiniMatch m =
                BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -1.f}},
                                   {"OponentPlayer_2", false, TypePlayer::DEFENDER, {0.f, 0.f, 1.f}}});
            SoccerPlayerController* challenger = m.humans[0];
            SoccerPlayerController* holder = m.cpus[0];
            holder->Strong = 1.f;
            challenger->Strong = StrengthFor(r1, r2, equal);
            // Checks the setup itself: if no float gave the wanted sum, the case stops here
            // instead of blaming the duel.
            ASSERT_EQ(challenger->Strong + r1 == 1.f + r2, equal);
            m.ball->owner = Obj(holder);
            challenger->state = Player_State::MOVE_AUTOMATIC;
            // Seeded again right before the duel, so that numbers drawn while building the scene
            // cannot shift the two draws.
            Random::InitState(kSeed);
            if (byVolume)
                challenger->OnVolumeEntered(m.ball->gameObject());
            else
                challenger->OnBallTouched();
            // The touch is recorded whether the duel is won or lost.
            EXPECT_EQ(m.flow->lastTouched.Get(), Obj(challenger));
            if (equal) {
                EXPECT_EQ(m.ball->owner.Get(), Obj(challenger));
                EXPECT_EQ(challenger->state, Player_State::PICK_BALL);
                EXPECT_FLOAT_EQ(challenger->timeToBeSelectable, 2.f);
            } else {
                EXPECT_EQ(m.ball->owner.Get(), Obj(holder));
                EXPECT_EQ(challenger->state, Player_State::ONE_STEP_BACK);
                EXPECT_FLOAT_EQ(challenger->timeToBeSelectable, 0.5f);
                EXPECT_EQ(challenger->animator->currentState(), "Running_Backward");
                // Both routes settle a lost duel alike, but only the volume route writes this
                // line. The trailing space is part of the text looked for.
                EXPECT_EQ(f.log().Contains("joueur en possession plus fort "), byVolume);
            }
        }
    }
}

// The steps build on each other: the player who takes the loose ball first stays its holder until
// the ball is released for the last volume checks.
TEST(ContactRules, LooseBallsTeamMatesAndOtherBodies) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {0.f, 0.f, -1.f}},
                                     {"playerTeam_3", true, TypePlayer::DEFENDER, {3.f, 0.f, -1.f}},
                                     {"OponentPlayer_2", false, TypePlayer::DEFENDER, {0.f, 0.f, 1.f}}});
    SoccerPlayerController* a = m.humans[0];
    SoccerPlayerController* mate = m.humans[1];
    m.flow->state = InGameState::PLAYING;

    // A loose ball touched is taken.
    a->OnBallTouched();
    EXPECT_EQ(m.ball->owner.Get(), Obj(a));
    EXPECT_EQ(a->state, Player_State::PICK_BALL);
    // A team-mate's ball: nothing but the last touch.
    mate->state = Player_State::MOVE_AUTOMATIC;
    mate->OnBallTouched();
    EXPECT_EQ(m.ball->owner.Get(), Obj(a));
    EXPECT_EQ(mate->state, Player_State::MOVE_AUTOMATIC);
    EXPECT_EQ(m.flow->lastTouched.Get(), Obj(mate));

    // Another body: a player without the ball steps back, the holder does not (except at the walk-out).
    mate->OnBodyTouched();
    EXPECT_EQ(mate->state, Player_State::ONE_STEP_BACK);
    a->state = Player_State::CONTROLLING;
    a->OnBodyTouched();
    EXPECT_EQ(a->state, Player_State::CONTROLLING);
    // During the walk-out having the ball gives no exemption, so the same holder now steps back.
    m.flow->state = InGameState::KICK_OFF0;
    a->OnBodyTouched();
    EXPECT_EQ(a->state, Player_State::ONE_STEP_BACK);
    m.flow->state = InGameState::PLAYING;

    // Volumes: the holder steps back only into a team-mate in the same state; a free player
    // entering the loose ball's volume asks to chase it.
    a->state = Player_State::CONTROLLING;
    mate->state = Player_State::MOVE_AUTOMATIC;
    a->OnVolumeEntered(mate->gameObject());
    EXPECT_EQ(a->state, Player_State::CONTROLLING);
    mate->state = Player_State::CONTROLLING;
    a->OnVolumeEntered(mate->gameObject());
    EXPECT_EQ(a->state, Player_State::ONE_STEP_BACK);
    // With the ball loose and no team-mate in STOLE_BALL, nothing stops the chase that entering
    // the volume asks for.
    m.ball->owner = nullptr;
    mate->state = Player_State::MOVE_AUTOMATIC;
    mate->OnVolumeEntered(m.ball->gameObject());
    EXPECT_EQ(mate->state, Player_State::STOLE_BALL);
    EXPECT_EQ(m.flow->lastTouched.Get(), Obj(mate));
    // A player's own volume never counts.
    mate->state = Player_State::MOVE_AUTOMATIC;
    mate->OnVolumeEntered(mate->gameObject());
    EXPECT_EQ(mate->state, Player_State::MOVE_AUTOMATIC);
}

TEST(ComputerHolder, PassesOutWideShootsInTheBoxAndPassesOnItsTimer) {
    struct Case {
        Vector3 at;
        TypePlayer role;
        float timeToPass;
        Player_State expected;
    };
    // The pairs close in on the limits of the shooting area: at z = -60, x = 18.5 shoots and 19.5
    // runs on; at x = 0, z = -51 shoots and -49 runs on. An expired timer makes midfielders and
    // defenders pass, while an attacker keeps running.
    const Case cases[] = {
        {{36.f, 0.f, 0.f}, TypePlayer::ATTACKER, 10.f, Player_State::PASSING},
        {{-31.f, 0.f, 0.f}, TypePlayer::ATTACKER, 10.f, Player_State::PASSING},
        {{0.f, 0.f, -51.f}, TypePlayer::ATTACKER, 10.f, Player_State::SHOOTING},
        {{18.5f, 0.f, -60.f}, TypePlayer::ATTACKER, 10.f, Player_State::SHOOTING},
        {{19.5f, 0.f, -60.f}, TypePlayer::ATTACKER, 10.f, Player_State::OPONENT_ATTACK},
        {{0.f, 0.f, -49.f}, TypePlayer::ATTACKER, 10.f, Player_State::OPONENT_ATTACK},
        {{0.f, 0.f, 0.f}, TypePlayer::ATTACKER, 0.001f, Player_State::OPONENT_ATTACK},
        {{0.f, 0.f, 0.f}, TypePlayer::MIDDLER, 0.001f, Player_State::PASSING},
        {{0.f, 0.f, 0.f}, TypePlayer::DEFENDER, 0.001f, Player_State::PASSING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " role " << static_cast<int>(c.role));
        SceneFixture f;
        MiniMatch m = BuildMiniMatch(f, {{"OponentPlayer_9", false, c.role, {}}});
        GameObject* goal = nullptr;
        f.Build([&](Scene& s) { goal = &s.Spawn("Goal").At({0.f, 0.f, -70.f}); });
        SoccerPlayerController* p = m.cpus[0];
        p->goalPosition = goal;
        // Turned towards -z, where the goal stands, with no velocity left over, so the position,
        // role and timer decide the outcome.
        Face(p, c.at, 180.f);
        p->actualVelocityPlayer = Vector3(0.f);
        p->timeToPass = c.timeToPass;
        p->state = Player_State::OPONENT_ATTACK;
        p->Case_Oponent_Attack();
        EXPECT_EQ(p->state, c.expected);
        // Only a pass caused by the timer is checked for a new wait, drawn between 9 and 19
        // seconds; the passes from out wide start with 10 s left.
        if (c.timeToPass < 0.01f && c.role != TypePlayer::ATTACKER) {
            EXPECT_GE(p->timeToPass, 9.f);
            EXPECT_LE(p->timeToPass, 19.f);
        }
    }
}

TEST(Refresh, EveryFourSecondsAimsTheAutomaticStepAtTheBallAndSendsStraysHome) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_2", true, TypePlayer::DEFENDER, {10.f, 0.f, -10.f}},
                                     {"OponentPlayer_2", false, TypePlayer::DEFENDER, {0.f, 0.f, 66.f}},
                                     {"OponentPlayer_3", false, TypePlayer::DEFENDER, {0.f, 0.f, -76.f}}});
    m.flow->timeToChangeState = 1000.f; // the walk-out would move them
    m.ball->transform().SetPosition({10.f, 0.5f, 0.f});
    m.cpus[1]->Speed = 2.f;
    m.ball->owner = Obj(m.cpus[1]);
    for (auto* p : {m.humans[0], m.cpus[0], m.cpus[1]})
        p->state = Player_State::RESTING;
    // Just short of the first refresh the automatic step is still zero, which shows that the
    // refresh is what sets it.
    f.StepSeconds(1.9f);
    EXPECT_EQ(m.humans[0]->actualVelocityPlayer, Vector3(0.f));
    f.StepSeconds(0.2f); // first refresh 2 s after the start
    // Speed 0.4 (the default), level, towards the ball (carried by its holder meanwhile).
    const Vector3 toBall = m.ball->transform().position() - m.humans[0]->transform().position();
    // The height is dropped before normalising, so a raised ball does not shorten the level step.
    // Its length is 0.4 * 0.01 = 0.004.
    const Vector3 expected = Normalized(Vector3(toBall.x, 0.f, toBall.z)) * 0.4f * 0.01f;
    EXPECT_LT(Distance(m.humans[0]->actualVelocityPlayer, expected), 1e-5f);
    EXPECT_EQ(m.cpus[0]->state, Player_State::GO_ORIGIN);      // beyond z = 65
    EXPECT_EQ(m.cpus[1]->state, Player_State::OPONENT_ATTACK); // below z = -75 with the ball
    // The step follows each player's own Speed: 2 * 0.01 = 0.02 here.
    EXPECT_NEAR(Magnitude(m.cpus[1]->actualVelocityPlayer), 0.02f, 1e-5f);
}

// While the computer side holds the ball, the human side's two nearest players the person does not
// steer defend: the nearest closes the holder down, the next marks goal-side of him; the
// controlled player is left to the person.
TEST(HumanSideDefending, TheNearestClosesTheHolderDownTheNextMarksGoalSide) {
    SceneFixture f;
    const Vector3 holderAt(0.f, 0.f, -20.f);
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {12.f, 0.f, -12.f}},
                                     {"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, -32.f}},
                                     {"playerTeam_5", true, TypePlayer::DEFENDER, {-10.f, 0.f, -30.f}},
                                     {"OponentPlayer_10", false, TypePlayer::ATTACKER, holderAt}});
    SoccerPlayerController *controlled = m.humans[0], *nearest = m.humans[1], *next = m.humans[2];
    SoccerPlayerController* holder = m.cpus[0];
    holder->Strong = 100.f; // he keeps the ball: the test watches the runs, not the duel
    m.ball->inputPlayer = Obj(controlled);
    controlled->state = Player_State::CONTROLLING;
    for (auto* p : {nearest, next}) {
        p->state = Player_State::MOVE_AUTOMATIC;
        p->Speed = 3.6f; // a defender's, as the match sets it
    }
    soccer_test::Enter(m, InGameState::PLAYING);
    float closest = 1e9f;
    for (int i = 0; i < 60 * 3; ++i) {
        Face(holder, holderAt, 180.f);
        holder->state = Player_State::RESTING;
        m.ball->owner = Obj(holder);
        f.Step();
        const Vector3 d = nearest->transform().position() - holderAt;
        closest = std::min(closest, Magnitude(Vector3(d.x, 0.f, d.z)));
    }
    EXPECT_LT(closest, 2.f) << "metres: the nearest ran at the holder";
    const Vector3 spot = holderAt + Vector3(0.f, 0.f, -4.f); // goal-side, towards -z
    const Vector3 n = next->transform().position();
    EXPECT_LT(Magnitude(Vector3(n.x - spot.x, 0.f, n.z - spot.z)), 1.5f) << "metres from the marking spot";
    EXPECT_EQ(m.ball->inputPlayer.Get(), Obj(controlled));
    EXPECT_LT(Distance(controlled->transform().position(), Vector3(12.f, 0.f, -12.f)), 0.5f);
}

// At easy the computer's holder can be beaten by a person: a human player running into him wins
// the ball about a third of the time (a few in a hundred at normal), his run is slower, and an
// attacker passes after three seconds on the ball instead of running on alone.
TEST(ComputerHolder, AtEasyHeIsSlowerPassesSoonerAndShieldsWorse) {
    struct Case {
        Strength strength;
        float minWon, maxWon;  // share of the duels a human challenger wins
        float paceShare;       // metres run in a second over those at normal
        bool passesWithin3_5s; // an attacker on the ball in midfield
    };
    const Case cases[] = {{Strength::Easy, 0.25f, 0.5f, 0.7f, true},
                          {Strength::Normal, 0.f, 0.08f, 1.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(RulesOf(c.strength).name);
        SceneFixture f;
        MiniMatch m =
            BuildMiniMatch(f, {{"playerTeam_4", true, TypePlayer::DEFENDER, {0.f, 0.f, -21.f}},
                               {"OponentPlayer_10", false, TypePlayer::ATTACKER, {0.f, 0.f, -20.f}}});
        m.flow->strengthApplies = true;
        m.flow->strength = c.strength;
        SoccerPlayerController *challenger = m.humans[0], *holder = m.cpus[0];
        m.ball->inputPlayer = Obj(challenger); // the person runs into him
        challenger->Strong = 0.8f;             // the two sides' strengths in the match
        holder->Strong = 1.5f;
        Random::InitState(5);
        int won = 0;
        const int duels = 400;
        for (int i = 0; i < duels; ++i) {
            m.ball->owner = Obj(holder);
            challenger->state = Player_State::MOVE_AUTOMATIC;
            challenger->OnBallTouched();
            won += m.ball->owner.Get() == Obj(challenger) ? 1 : 0;
        }
        EXPECT_GE(won, c.minWon * duels);
        EXPECT_LE(won, c.maxWon * duels);

        // His run: one second from the centre circle straight at the goal.
        GameObject* goal = nullptr;
        f.Build([&](Scene& s) { goal = &s.Spawn("Goal").At({0.f, 0.f, -70.f}); });
        holder->goalPosition = goal;
        Face(holder, Vector3(0.f, 0.f, 0.f), 180.f);
        holder->actualVelocityPlayer = Vector3(0.f, 0.f, -0.07f); // 7 m/s x 0.01 per frame
        holder->timeToPass = 100.f;
        holder->state = Player_State::OPONENT_ATTACK;
        m.ball->owner = Obj(holder);
        for (int i = 0; i < 60; ++i)
            holder->Case_Oponent_Attack();
        EXPECT_NEAR(-holder->transform().position().z, 60 * 0.07f * c.paceShare, 0.05f);
        soccer_test::Enter(m, InGameState::PLAYING);
        holder->transform().SetPosition(Vector3(0.f));
        bool passed = false;
        for (int i = 0; i < 60 * 3.5f && !passed; ++i) {
            f.Step();
            passed = holder->state == Player_State::PASSING || !m.ball->IsOwner(Obj(holder));
            if (!passed) Face(holder, Vector3(0.f, 0.f, 0.f), 180.f);
        }
        EXPECT_EQ(passed, c.passesWithin3_5s);
    }
}
