// The pitch volumes and the restart decisions they lead to: the goal report (score once per goal,
// the presenter's hook, kick-off side, nothing after the final whistle), the goal-line decision,
// the corner taker's offsets, the goal mouth and the nearer flag, strays sent home, and the
// dive volumes' names and tags.
#include <gtest/gtest.h>

#include "engine_interface/animation/Animator.h"
#include "soccer/Band_Script.h"
#include "soccer/Corner_Script.h"
#include "soccer/GoalKeeperJump.h"
#include "soccer/GoalKeeperJump_Down.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/Goal_Script.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using testing_support::SceneFixture;

// Checks the decisions behind the pitch volumes, from plain functions of a name or position up to
// volumes wired to a small match. The volumes are not reached by physics: a test sets the flow's
// state, places the ball, then calls ReportGoal or BodyEntered itself and reads the result from
// the flow. That order matters, because the decision depends on the state and the ball position at
// the moment of the call. GoalRig and BuildGoals add two goals with their keepers for the goal
// tests, while the line tests spawn a single volume.
TEST(GoalLineDecision, TriggerTagLastToucherAndPosition) {
    SceneFixture f;
    GameObject* oponentLine = nullptr;
    GameObject* humanLine = nullptr;
    GameObject *human = nullptr, *computer = nullptr, *keeper = nullptr, *computerKeeper = nullptr;
    f.Build([&](Scene& s) {
        oponentLine = &s.Spawn("GoalLineVolume_Oponent").Tag("Corner_Oponent");
        humanLine = &s.Spawn("GoalLineVolume_Human").Tag("Corner_Human");
        human = &s.Spawn("playerTeam_7").Tag("PlayerTeam1");
        computer = &s.Spawn("OponentPlayer_7").Tag("OponentTeam");
        keeper = &s.Spawn("Keeper_1").Tag("GoalKeeper");
        computerKeeper = &s.Spawn("Keeper_2").Tag("GoalKeeper_Oponent");
    });
    struct Case {
        GameObject* trigger;
        GameObject* toucher;
        Vector3 ball;
        bool goalKick;
    };
    // With a volume, its tag says whose line was crossed, and a last touch by the other side gives
    // the goal kick: the human player over Corner_Oponent is true, the computer player over the
    // same line is false. An unknown toucher gives false. Without a volume the ball must also be
    // far enough out, so the human touch that gives true at z = -77 gives false at z = -70.
    const Case cases[] = {
        {oponentLine, human, {20.f, 1.5f, 71.f}, true},     // human put it over the computer's line
        {oponentLine, computer, {20.f, 1.5f, 71.f}, false}, // corner for the human side
        // A keeper counts for its own side: a long clearance over the far line is a goal kick.
        {oponentLine, keeper, {20.f, 1.5f, 71.f}, true},
        {humanLine, computerKeeper, {-20.f, 1.5f, -71.f}, true},
        {humanLine, keeper, {-20.f, 1.5f, -71.f}, false}, // a save turned round its own post
        {nullptr, keeper, {0.f, 1.5f, -77.f}, true},      // as the human side itself, below
        {humanLine, computer, {-20.f, 1.5f, -71.f}, true},
        {humanLine, human, {-20.f, 1.5f, -71.f}, false},
        {humanLine, nullptr, {-20.f, 1.5f, -71.f}, false},
        // No volume reported (the sanity check): by the ball's end and the toucher.
        {nullptr, human, {0.f, 1.5f, -77.f}, true},
        {nullptr, computer, {0.f, 1.5f, -77.f}, false},
        {nullptr, computer, {0.f, 1.5f, 87.f}, true},
        {nullptr, human, {0.f, 1.5f, 87.f}, false},
        {nullptr, human, {0.f, 1.5f, -70.f}, false},
    };
    for (const Case& c : cases) {
        // Both pointers are null in some rows, so the trace text needs a fallback for each.
        SCOPED_TRACE(std::string(c.trigger ? c.trigger->tag : "none") + " / " +
                     (c.toucher ? c.toucher->name : "none") + " z=" + std::to_string(c.ball.z));
        EXPECT_EQ(GivesGoalKick(c.trigger, c.toucher, c.ball), c.goalKick);
    }
}

TEST(CornerTaker, OffsetsByFlagName) {
    // The sign of x follows the left or right flag and the sign of z follows the end of the pitch,
    // which puts the taker outside the corner. For a Corner_1 flag at x = -40, z = 70 the offset
    // leads to -41.45, 71.45. The match is exact and case-sensitive: an unknown name such as
    // Corner_5, or corner_1 in lower case, gives no offset.
    const std::pair<const char*, Vector3> cases[] = {
        {"Corner_1", {-1.45f, 0.f, 1.45f}},  {"Corner_2", {1.45f, 0.f, 1.45f}},
        {"Corner_3", {-1.45f, 0.f, -1.45f}}, {"Corner_4", {1.45f, 0.f, -1.45f}},
        {"Corner_5", {0.f, 0.f, 0.f}},       {"corner_1", {0.f, 0.f, 0.f}}};
    for (const auto& [name, offset] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CornerTakerOffset(name), offset);
    }
}

TEST(DiveVolumes, NamesAndTagsChooseTheDive) {
    const std::pair<const char*, GoalKeeper_State> named[] = {
        {"Trigger_Up_Left", GoalKeeper_State::JUMP_LEFT},
        {"Trigger_Down_Left", GoalKeeper_State::JUMP_LEFT_FLAT},
        {"Trigger_Up_Right", GoalKeeper_State::JUMP_RIGHT},
        {"Trigger_Down_Right", GoalKeeper_State::JUMP_RIGHT_FLAT}};
    for (const auto& [name, dive] : named) {
        // Reset for each name, so a dive left from the previous row cannot satisfy the check.
        GoalKeeper_State got = GoalKeeper_State::RESTING;
        EXPECT_TRUE(GoalKeeperJump::DiveFor(name, got)) << name;
        EXPECT_EQ(got, dive) << name;
    }
    GoalKeeper_State got = GoalKeeper_State::RESTING;
    // A lower-case "left" is enough to miss, and the name used by the other dive class is refused
    // too. The two classes accept separate sets of names, as the last check of this test shows
    // from the other side.
    EXPECT_FALSE(GoalKeeperJump::DiveFor("Trigger_Up_left", got));
    EXPECT_FALSE(GoalKeeperJump::DiveFor("GoalKeeper_Jump_Left", got));
    EXPECT_TRUE(GoalKeeperJump_Down::DiveFor("GoalKeeper_Jump_Left", got));
    EXPECT_EQ(got, GoalKeeper_State::JUMP_LEFT_FLAT);
    // The variable still holds the left dive here, so the right one must really be written.
    EXPECT_TRUE(GoalKeeperJump_Down::DiveFor("GoalKeeper_Jump_Right", got));
    EXPECT_EQ(got, GoalKeeper_State::JUMP_RIGHT_FLAT);
    EXPECT_FALSE(GoalKeeperJump_Down::DiveFor("Trigger_Down_Right", got));
}

namespace {

// The goals are named after the side that defends them, so a report from goalHuman is a point for
// the computer side. The hook counters go by the scoring side instead. The scene owns all the
// pointed-to objects.
struct GoalRig {
    MiniMatch m;
    Goal_Script* goalOponent = nullptr; // the computer side's goal (the human side scores here)
    Goal_Script* goalHuman = nullptr;
    GoalKeeper_Script* keeperOponent = nullptr;
    GameObject* gateOponent = nullptr;
    int humanHooks = 0, computerHooks = 0;
};

// The goal hook keeps a reference to the rig, so the rig must stay alive and in place for as long
// as goals can be reported.
void BuildGoals(SceneFixture& f, GoalRig& rig) {
    rig.m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, -40.f}}});
    f.Build([&](Scene& s) {
        // One pass per end: the human keeper stands at z = -68 and the computer keeper at z = 68,
        // and each goal is given its own keeper and its own throw point.
        for (bool human : {true, false}) {
            GameObject& k = s.Spawn(human ? "Keeper_1" : "Keeper_Oponent_1")
                                .Tag(human ? "GoalKeeper" : "GoalKeeper_Oponent")
                                .At({0.f, 1.45f, human ? -68.f : 68.f});
            k.Add<Animator>().AddState("Idle", 1.f, true);
            auto& ks = k.Add<GoalKeeper_Script>();
            GameObject& gate = s.Spawn(human ? "ThrowGate_Human" : "ThrowGate_Oponent");
            auto& g = s.Spawn(human ? "GoalVolume_Human" : "GoalVolume_Oponent").Add<Goal_Script>();
            g.goalKeeper = &k;
            g.ingame = rig.m.flow;
            g.point_throw_gate = &gate;
            (human ? rig.goalHuman : rig.goalOponent) = &g;
            // Only the computer end's keeper and gate are remembered, because the hand-over of the
            // goal kick is checked at that end.
            if (!human) {
                rig.keeperOponent = &ks;
                rig.gateOponent = &gate;
            }
        }
    });
    rig.m.flow->onGoal = [&rig](Side side) { ++(side == Side::Human ? rig.humanHooks : rig.computerHooks); };
    // One frame runs with everything wired before a test starts writing states.
    f.Step();
}

} // namespace

TEST(GoalVolume, CountsOnceOnTheRightSideAndHandsTheGoalKickToThisGoalsKeeper) {
    SceneFixture f;
    GoalRig rig;
    BuildGoals(f, rig);
    InGameState_Script& flow = *rig.m.flow;
    flow.state = InGameState::PLAYING;
    // The ball is given an owner first, so that finding it free afterwards proves the goal
    // released it.
    rig.m.ball->owner = rig.m.humans[0]->gameObject();

    rig.goalOponent->ReportGoal();
    EXPECT_EQ(flow.score_eq1, 1);
    EXPECT_EQ(flow.score_eq2, 0);
    EXPECT_EQ(rig.humanHooks, 1);
    EXPECT_EQ(rig.computerHooks, 0);
    // The side that conceded kicks off next, so a human goal names the computer side, and the
    // later computer goal names PlayerTeam1.
    EXPECT_EQ(flow.teamToKickOff, "OponentTeam");
    EXPECT_EQ(flow.state, InGameState::GOAL);
    EXPECT_FLOAT_EQ(flow.timeToChangeState, 2.f);
    EXPECT_FALSE(rig.m.ball->owner);
    EXPECT_EQ(flow.throw_goal.Get(), rig.gateOponent);
    EXPECT_EQ(flow.goalKeeper.Get(), &rig.keeperOponent->gameObject());
    EXPECT_EQ(rig.keeperOponent->state, GoalKeeper_State::THROW_GATE);

    // A second report while the match is still in GOAL adds nothing but restarts the pause.
    flow.timeToChangeState = 0.3f;
    // The timer was lowered to 0.3, so reading 2 again shows that this report restarted the pause,
    // while the score and the hook stay at one.
    rig.goalOponent->ReportGoal();
    EXPECT_EQ(flow.score_eq1, 1);
    EXPECT_EQ(rig.humanHooks, 1);
    EXPECT_FLOAT_EQ(flow.timeToChangeState, 2.f);

    // The computer side scores after play restarted.
    flow.state = InGameState::PLAYING;
    // Play has to be back in PLAYING for this to count; in GOAL the report would be taken as a
    // repeat.
    rig.goalHuman->ReportGoal();
    EXPECT_EQ(flow.score_eq2, 1);
    EXPECT_EQ(rig.computerHooks, 1);
    EXPECT_EQ(flow.teamToKickOff, "PlayerTeam1");

    // After the final whistle a ball rolling in changes nothing.
    flow.state = InGameState::MetaEnded;
    rig.goalHuman->ReportGoal();
    EXPECT_EQ(flow.score_eq2, 1);
    EXPECT_EQ(rig.computerHooks, 1);
    EXPECT_EQ(flow.state, InGameState::MetaEnded);
}

TEST(GoalVolume, CelebratesTenSecondsThenFiveThenSetsUpTheGoalKick) {
    // An eighth of a second is exact in binary, so the frame times add up without rounding and the
    // boundary can be tested to the frame. The 12 s of pause and celebration are 96 frames: 95 of
    // them leave the state at GOAL, and the two steps after that reach 97, just past the end.
    SceneFixture f(0.125f);
    GoalRig rig;
    BuildGoals(f, rig);
    InGameState_Script& flow = *rig.m.flow;
    flow.state = InGameState::PLAYING;
    rig.goalOponent->ReportGoal();
    // 2 s of pause, then 10 s of celebration.
    f.StepSeconds(2.f + 9.875f);
    EXPECT_EQ(flow.state, InGameState::GOAL);
    f.Step(2);
    EXPECT_NE(flow.state, InGameState::GOAL);
    // Any restart state is accepted, since the set-up may already have moved on to a later stage
    // of the restart.
    EXPECT_TRUE(IsRestartState(flow.state)) << InGameStateName(flow.state);
    EXPECT_FLOAT_EQ(flow.timeToKickOff, 5.f); // the next celebration lasts 5 s
}

TEST(GoalLineVolume, OnlyOutsideTheGoalMouthOrOverTheBarAndFromTheNearerFlag) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {30.f, 0.f, 69.f}},
                                     {"OponentPlayer_9", false, TypePlayer::ATTACKER, {-30.f, 0.f, 69.f}}});
    Corner_Script* line = nullptr;
    GameObject *down = nullptr, *up = nullptr;
    f.Build([&](Scene& s) {
        down = &s.Spawn("Corner_1").At({-40.f, 1.45f, 70.f});
        up = &s.Spawn("Corner_2").At({40.f, 1.45f, 70.f});
        line = &s.Spawn("GoalLineVolume_Oponent").Tag("Corner_Oponent").Add<Corner_Script>();
        line->downPosition = down;
        line->upPosition = up;
    });
    f.Step();
    InGameState_Script& flow = *m.flow;
    struct Case {
        float x;
        InGameState before;
        bool reported;
        GameObject* flag;
        float y = 1.5f; // the bar is at 1.45 + 3 m
    };
    const Case cases[] = {
        {4.6f, InGameState::PLAYING, false, nullptr}, {-4.5f, InGameState::PLAYING, false, nullptr},
        {4.7f, InGameState::PLAYING, true, up},       {-20.f, InGameState::PLAYING, true, down},
        {0.f, InGameState::PLAYING, false, nullptr},  {20.f, InGameState::THROW_GATE, false, nullptr},
        {20.f, InGameState::GOAL, false, nullptr},    {0.f, InGameState::PLAYING, false, nullptr, 4.3f},
        {0.f, InGameState::PLAYING, true, down, 5.f}}; // over the bar: out of play
    for (const Case& c : cases) {
        SCOPED_TRACE("x=" + std::to_string(c.x) + " y=" + std::to_string(c.y) + " " +
                     InGameStateName(c.before));
        flow.state = c.before;
        flow.cornerTrigger = nullptr;
        flow.cornerSource = nullptr;
        m.ball->PlaceAt({c.x, c.y, 70.5f});
        line->BodyEntered(m.ball->gameObject());
        EXPECT_EQ(flow.state == InGameState::CORNER, c.reported);
        if (c.reported) {
            EXPECT_EQ(flow.cornerSource.Get(), c.flag);
            EXPECT_EQ(flow.cornerTrigger.Get(), &line->gameObject());
        }
    }
    // Exactly between the flags: the "down" one.
    // x = 0 is the goal mouth; the tie is checked beside it with flags moved symmetric about x = 10.
    flow.state = InGameState::PLAYING;
    flow.cornerSource = nullptr;
    down->transform().SetPosition({-20.f, 1.45f, 70.f});
    up->transform().SetPosition({40.f, 1.45f, 70.f});
    m.ball->PlaceAt({10.f, 1.5f, 70.5f});
    line->BodyEntered(m.ball->gameObject());
    EXPECT_EQ(flow.cornerSource.Get(), down);

    // Players running out: the one without the ball goes home, the holder does not.
    flow.state = InGameState::PLAYING;
    m.ball->owner = m.humans[0]->gameObject();
    m.humans[0]->state = Player_State::MOVE_AUTOMATIC;
    m.cpus[0]->state = Player_State::MOVE_AUTOMATIC;
    line->BodyEntered(m.humans[0]->gameObject());
    line->BodyEntered(m.cpus[0]->gameObject());
    EXPECT_EQ(m.humans[0]->state, Player_State::MOVE_AUTOMATIC);
    EXPECT_EQ(m.cpus[0]->state, Player_State::GO_ORIGIN);
    EXPECT_EQ(flow.state, InGameState::PLAYING);
}

TEST(TouchLineVolume, ReportsOnceUntilTheThrowIsTaken) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {41.f, 0.f, 0.f}}});
    Band_Script* band = nullptr;
    f.Build([&](Scene& s) { band = &s.Spawn("TouchLineVolume_R").Add<Band_Script>(); });
    f.Step();
    InGameState_Script& flow = *m.flow;
    flow.state = InGameState::PLAYING;
    m.ball->PlaceAt({40.5f, 1.f, 12.f});
    band->BodyEntered(m.ball->gameObject());
    EXPECT_EQ(flow.state, InGameState::THROW_BAND);
    // The place of the throw is the ball's position at the moment of the report.
    EXPECT_EQ(flow.positionBand, Vector3(40.5f, 1.f, 12.f));
    EXPECT_FALSE(flow.CanNotifyBand);
    // Play is resumed by hand without the throw being taken, so CanNotifyBand stays false and the
    // second crossing is ignored: the stored z remains 12 and does not become 30.
    flow.state = InGameState::PLAYING;
    m.ball->PlaceAt({40.5f, 1.f, 30.f});
    band->BodyEntered(m.ball->gameObject());
    EXPECT_EQ(flow.state, InGameState::PLAYING);
    EXPECT_EQ(flow.positionBand.z, 12.f);
}

TEST(TouchLineVolume, AThrowInCutShortByTheWhistleLetsTheLineReportAgain) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {41.f, 0.f, 0.f}}});
    Band_Script* band = nullptr;
    f.Build([&](Scene& s) { band = &s.Spawn("TouchLineVolume_R").Add<Band_Script>(); });
    f.Step();
    InGameState_Script& flow = *m.flow;
    flow.state = InGameState::PLAYING;
    m.ball->PlaceAt({40.5f, 1.f, 12.f});
    band->BodyEntered(m.ball->gameObject());
    ASSERT_FALSE(flow.CanNotifyBand);
    // Each interruption takes the match out of the throw-in before the throw is made, so the throw
    // itself never gets to reopen the line.
    for (InGameState interruption : {InGameState::MetaEnded, InGameState::KICK_OFF, InGameState::CORNER}) {
        SCOPED_TRACE(InGameStateName(interruption));
        flow.state = InGameState::THROW_BAND_AIMING;
        // Closed again on every pass, so each interruption has to reopen the line by itself.
        flow.CanNotifyBand = false;
        flow.state = interruption; // the half-time whistle, a new half, the sanity check
        // This frame is what makes the difference from the previous test: the flow runs once in
        // the interrupting state and lets the line report again. Going straight back to PLAYING
        // would leave the flag false and the next crossing would be ignored.
        f.Step();
        flow.state = InGameState::PLAYING;
        m.ball->PlaceAt({40.5f, 1.f, 30.f});
        band->BodyEntered(m.ball->gameObject());
        EXPECT_EQ(flow.state, InGameState::THROW_BAND);
        EXPECT_EQ(flow.positionBand.z, 30.f);
    }
}
