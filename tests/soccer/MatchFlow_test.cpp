// The match flow: its frame gate, the walk-out, the kick-off, the celebration, the end, the
// sanity check, the nearest-player search and the mini-map.
#include <gtest/gtest.h>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/physics/ColliderShapes.h"
#include "soccer/MatchStats.h"
#include "tests/soccer/MatchFixture.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::Enter;
using soccer_test::MiniMatch;
using soccer_test::PlayerSpec;
using testing_support::SceneFixture;

namespace {

// Two a side, far from each other and from the ball, so their own rules stay quiet.
std::vector<PlayerSpec> TwoASide() {
    return {{"playerTeam_9", true, TypePlayer::ATTACKER, {-20.f, 0.f, -40.f}},
            {"playerTeam_10", true, TypePlayer::ATTACKER, {20.f, 0.f, -40.f}},
            {"OponentPlayer_9", false, TypePlayer::ATTACKER, {-20.f, 0.f, 40.f}},
            {"OponentPlayer_10", false, TypePlayer::ATTACKER, {20.f, 0.f, 40.f}}};
}

bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return Distance(a, b) < eps;
}

} // namespace

TEST(MatchFlowGate, WaitsHalfASecondAtStartAndTwoSecondsAfterATriggerReport) {
    SceneFixture f(0.125f); // exact in binary, so the timer reaches 0 exactly
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    // 0.5 s after creation (the timer at 0, not below): the walk-out lines are not placed yet.
    f.Step(3);
    EXPECT_FALSE(m.flow->KICK_OFF0Started);
    f.Step(1);
    EXPECT_TRUE(m.flow->KICK_OFF0Started);

    // A trigger's report: the new state is not handled for 2 s.
    m.flow->state = InGameState::CELEBRATING;
    m.flow->timeToChangeState = 2.f;
    m.humans[0]->state = Player_State::MOVE_AUTOMATIC;
    f.Step(16);
    EXPECT_NE(m.humans[0]->state, Player_State::RESTING);
    f.Step(1);
    EXPECT_EQ(m.humans[0]->state, Player_State::RESTING);
}

TEST(MatchFlowWalkOut, LinesStandAlongMinusXFromTheirMarkersAllFacingTheHumanMarker) {
    SceneFixture f(0.125f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    f.Step(4);
    ASSERT_TRUE(m.flow->KICK_OFF0Started);
    const Vector3 p1 = m.flow->KICK_OFF0_P1->transform().position();
    const Vector3 p2 = m.flow->KICK_OFF0_P2->transform().position();
    const Quaternion facing = m.flow->KICK_OFF0_P1->transform().rotation();
    for (int i = 0; i < 2; ++i) {
        // One frame of walking has happened since the lines were placed (along +x, the facing).
        const Vector3 h = m.humans[i]->transform().position();
        const Vector3 c = m.cpus[i]->transform().position();
        EXPECT_NEAR(h.z, p1.z, 1e-4f);
        EXPECT_NEAR(c.z, p2.z, 1e-4f);
        EXPECT_NEAR(h.x - c.x, p1.x - p2.x, 1e-4f);
        EXPECT_NEAR(Angle(m.humans[i]->transform().rotation(), facing), 0.f, 0.1f);
        EXPECT_NEAR(Angle(m.cpus[i]->transform().rotation(), facing), 0.f, 0.1f);
        EXPECT_EQ(m.humans[i]->state, Player_State::KickOFFWALKING);
    }
    EXPECT_NEAR(m.humans[0]->transform().position().x - m.humans[1]->transform().position().x, 1.f, 1e-4f);

    // The first human player within 3 m of the ball ends the walk-out.
    m.ball->transform().SetPosition(m.humans[0]->transform().position() + Vector3(2.9f, 0.f, 0.f));
    f.Step();
    EXPECT_EQ(m.flow->state, InGameState::KICK_OFF);
}

TEST(MatchFlowKickOff, TheKickingSideIsPlacedAndTheOtherSideIsMarked) {
    struct Case {
        const char* team;
        bool training;
        bool humanKicks;
        bool marksOther; // candidatePlayer and lastTouched become member 0 of the other side
    };
    const Case cases[] = {{"OponentTeam", false, false, true},
                          {"PlayerTeam1", false, true, true},
                          {"PlayerTeam1", true, true, false},
                          {"OponentTeam", true, true, false}}; // training forces the human side
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.team) + (c.training ? " training" : ""));
        SceneFixture f(0.02f);
        MiniMatch m = BuildMiniMatch(f, TwoASide());
        m.flow->teamToKickOff = c.team;
        m.flow->trainingMode = c.training;
        m.ball->owner = &m.humans[1]->gameObject();
        m.ball->transform().SetPosition({5.f, 3.f, 5.f});
        Enter(m, InGameState::KICK_OFF);
        f.Step();
        auto& k = c.humanKicks ? m.humans : m.cpus;
        auto& other = c.humanKicks ? m.cpus : m.humans;
        EXPECT_EQ(m.flow->state, InGameState::KICK_OFF2);
        EXPECT_EQ(m.flow->teamToKickOff, c.humanKicks ? "PlayerTeam1" : "OponentTeam");
        EXPECT_TRUE(Near(k[1]->transform().position(),
                         m.flow->KICK_OFFInitialPositionRotation2->transform().position()));
        EXPECT_EQ(m.ball->lastCandidatePlayer.Get(), &k[0]->gameObject());
        EXPECT_EQ(k[0]->bestCandidatePlayer.Get(), &k[1]->gameObject());
        EXPECT_EQ(k[0]->animator->currentState(), "pass");
        EXPECT_FALSE(m.ball->owner);
        EXPECT_TRUE(Near(m.ball->transform().position(), m.flow->center->transform().position()));
        if (c.marksOther) {
            EXPECT_EQ(m.ball->candidatePlayer.Get(), &other[0]->gameObject());
            EXPECT_EQ(m.flow->lastTouched.Get(), &other[0]->gameObject());
        } else {
            EXPECT_FALSE(m.flow->lastTouched);
        }
    }
}

TEST(MatchFlowKickOff, ReleasesToTheReceiverAtNinetyPercentAndOpensPlayASecondLater) {
    SceneFixture f(0.02f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    m.flow->teamToKickOff = "OponentTeam";
    Enter(m, InGameState::KICK_OFF);
    f.Step();
    ASSERT_EQ(m.flow->state, InGameState::KICK_OFF2);
    Animator& kicker = *m.cpus[0]->animator;
    kicker.Play("pass", 0.85f); // the kicker's clip is 1 s long
    f.Step(2);
    EXPECT_FALSE(m.ball->owner);
    kicker.Play("pass", 0.9f);
    f.Step();
    EXPECT_EQ(m.ball->owner.Get(), &m.cpus[1]->gameObject());
    f.StepSeconds(0.9f);
    EXPECT_EQ(m.flow->state, InGameState::KICK_OFF2);
    f.StepSeconds(0.2f);
    EXPECT_EQ(m.flow->state, InGameState::PLAYING);
    // The runs scheduled later in the kick-off still hold everybody on the formation spot.
    m.humans[0]->transform().SetPosition({0.f, 0.f, 30.f});
    f.Step();
    EXPECT_TRUE(Near(m.humans[0]->transform().position(), m.humans[0]->initialPosition, 0.2f));
    EXPECT_EQ(m.humans[0]->state, Player_State::MOVE_AUTOMATIC);
}

// The person's kick-off waits for PASS with the restart prompt's words, or goes by itself after
// the same five seconds as the person's other restarts; the computer's goes at once.
TEST(MatchFlowKickOff, ThePersonsKickOffWaitsForPassOrFiveSeconds) {
    for (bool press : {true, false}) {
        SCOPED_TRACE(press ? "PASS pressed" : "left alone");
        SceneFixture f(0.02f);
        MiniMatch m = BuildMiniMatch(f, TwoASide());
        m.flow->teamToKickOff = "PlayerTeam1";
        Enter(m, InGameState::KICK_OFF);
        f.Step();
        ASSERT_EQ(m.flow->state, InGameState::KICK_OFF2);
        f.StepSeconds(3.f);
        EXPECT_EQ(m.flow->state, InGameState::KICK_OFF2);
        EXPECT_FALSE(m.ball->owner) << "kicked off without the person";
        ASSERT_NE(m.flow->HumanRestartWaiting(), nullptr);
        EXPECT_STREQ(m.flow->HumanRestartWaiting(), "kick-off");
        if (press) m.ball->PassButtonClicked();
        f.StepSeconds(press ? 2.5f : 4.5f);
        EXPECT_EQ(m.flow->state, InGameState::PLAYING);
        EXPECT_EQ(m.ball->owner.Get(), &m.humans[1]->gameObject());
        EXPECT_EQ(m.flow->HumanRestartWaiting(), nullptr);
    }
}

TEST(MatchFlowKickOff, AThrowInReportedJustAfterPlayOpensIsNotOverwritten) {
    SceneFixture f(0.02f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    m.flow->teamToKickOff = "OponentTeam";
    Enter(m, InGameState::KICK_OFF);
    f.Step();
    ASSERT_EQ(m.flow->state, InGameState::KICK_OFF2);
    int frames = 0;
    for (; frames < 200 && m.flow->state != InGameState::PLAYING; ++frames)
        f.Step();
    ASSERT_EQ(m.flow->state, InGameState::PLAYING);
    // The ball crosses the touch line on the next frame, the way the touch-line volume reports it;
    // the runs the kick-off scheduled on its later frames are still due for about a second.
    m.flow->timeToChangeState = 2.f;
    m.flow->state = InGameState::THROW_BAND;
    const Vector3 away = m.humans[0]->initialPosition + Vector3(0.f, 0.f, 30.f);
    m.humans[0]->transform().SetPosition(away);
    f.StepSeconds(1.1f);
    EXPECT_EQ(m.flow->state, InGameState::THROW_BAND);
    EXPECT_GT(Distance(m.humans[0]->transform().position(), m.humans[0]->initialPosition), 15.f);
}

TEST(MatchFlowKickOff, AMissingPlayerLeavesTheStateForTheNextFrame) {
    SceneFixture f(0.02f);
    MiniMatch m = BuildMiniMatch(f, {{"playerTeam_9", true, TypePlayer::ATTACKER, {0.f, 0.f, -40.f}},
                                     {"OponentPlayer_9", false, TypePlayer::ATTACKER, {0.f, 0.f, 40.f}}});
    m.flow->teamToKickOff = "PlayerTeam1";
    Enter(m, InGameState::KICK_OFF);
    const Vector3 before = m.humans[0]->transform().position();
    f.Step(3);
    EXPECT_EQ(m.flow->state, InGameState::KICK_OFF);
    EXPECT_TRUE(Near(m.humans[0]->transform().position(), before, 0.5f));
}

TEST(MatchFlowGoal, CelebratesTenSecondsFirstThenFiveAndRestartsWithAGoalKick) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    m.ball->lastCandidatePlayer = &m.humans[1]->gameObject();
    m.ball->owner = &m.cpus[0]->gameObject();
    for (float expected : {10.f, 5.f}) {
        Enter(m, InGameState::GOAL);
        f.Step();
        EXPECT_FALSE(m.ball->owner);
        EXPECT_EQ(m.humans[0]->state, Player_State::RESTING);
        EXPECT_EQ(m.humans[1]->state, Player_State::CELEBRATING);
        EXPECT_EQ(m.cpus[1]->state, Player_State::GO_ORIGIN);
        f.StepSeconds(expected - 0.15f);
        EXPECT_EQ(m.flow->state, InGameState::GOAL);
        f.StepSeconds(0.15f);
        EXPECT_EQ(m.flow->state, InGameState::THROW_GATE) << "after " << expected << " s";
    }
}

TEST(MatchFlowStates, HandlersWithoutExitHoldTheirState) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    // Members of the chosen role are scattered inside the area box afresh each frame.
    Enter(m, InGameState::PINALTIE);
    m.cpus[0]->playerType = TypePlayer::DEFENDER;
    f.Step();
    const Vector3 first = m.cpus[0]->transform().position();
    EXPECT_GE(first.x, -20.f);
    EXPECT_LE(first.x, 20.f);
    EXPECT_GE(first.z, 50.f);
    EXPECT_LE(first.z, 70.f);
    EXPECT_TRUE(Near(m.cpus[1]->transform().position(), Vector3(20.f, 0.f, 40.f), 1.f)); // an attacker stays
    f.Step();
    EXPECT_FALSE(Near(m.cpus[0]->transform().position(), first));
    EXPECT_EQ(m.flow->state, InGameState::PINALTIE);

    // The end: both sides held in their lines every frame.
    Enter(m, InGameState::MetaEnded);
    f.Step(3);
    EXPECT_EQ(m.flow->state, InGameState::MetaEnded);
    EXPECT_TRUE(Near(m.cpus[1]->transform().position(),
                     m.flow->KICK_OFF0_P2->transform().position() + Vector3(-1.f, 0.f, 0.f)));
    EXPECT_EQ(m.humans[1]->state, Player_State::KickOFFWALKING);

    // A restart whose references are missing (no goal-kick keeper, no corner flag) waits where it
    // is and is tried again on the next frame.
    for (InGameState s : {InGameState::CORNER, InGameState::THROW_GATE}) {
        Enter(m, s);
        f.Step(5);
        EXPECT_EQ(m.flow->state, s);
    }
}

TEST(MatchFlowSetPieces, PlayersAreScatteredInsideTheAreaBoxVolume) {
    struct Case {
        bool collider; // the area's box is a box collider, else the object's scaled unit box
        Vector3 min, max;
    };
    for (const Case& c : {Case{true, {-5.f, 0.f, 57.f}, {5.f, 0.f, 63.f}},
                          Case{false, {-20.f, 0.f, 50.f}, {20.f, 0.f, 70.f}}}) {
        SceneFixture f;
        MiniMatch m = BuildMiniMatch(f, TwoASide());
        if (c.collider)
            f.Build([&](Scene& s) {
                GameObject& area = s.Spawn("ColliderArea").At({0.f, 1.f, 60.f});
                area.Add<BoxCollider>(Vector3(10.f, 2.f, 6.f)).SetIsTrigger(true);
                m.flow->areaCorner = &area;
            });
        Vector3 lo(1e9f), hi(-1e9f); // the spread of the draws covers the whole box
        for (int i = 0; i < 40; ++i) {
            m.flow->PutPlayers(m.flow->oponents);
            for (auto* p : m.cpus) {
                const Vector3 at = p->transform().position();
                lo = glm::min(lo, at);
                hi = glm::max(hi, at);
                EXPECT_GE(at.x, c.min.x);
                EXPECT_LE(at.x, c.max.x);
                EXPECT_GE(at.z, c.min.z);
                EXPECT_LE(at.z, c.max.z);
                EXPECT_EQ(at.y, 0.f); // height unchanged
                EXPECT_EQ(p->state, Player_State::RESTING);
            }
        }
        EXPECT_GT(hi.x - lo.x, 0.8f * (c.max.x - c.min.x));
        EXPECT_GT(hi.z - lo.z, 0.8f * (c.max.z - c.min.z));
    }
}

TEST(MatchFlowSanityCheck, BringsBackABallOutsideThePlayableVolume) {
    struct Case {
        Vector3 ball;
        InGameState expected;
    };
    const Case cases[] = {
        {{0.f, -0.5f, 0.f}, InGameState::KICK_OFF},   {{0.f, 71.f, 0.f}, InGameState::KICK_OFF},
        {{0.f, 1.f, -81.5f}, InGameState::CORNER},    {{0.f, 1.f, 77.5f}, InGameState::CORNER},
        {{55.5f, 1.f, 0.f}, InGameState::THROW_BAND}, {{-48.5f, 1.f, 0.f}, InGameState::THROW_BAND},
        {{60.f, 1.f, 90.f}, InGameState::THROW_BAND}, // the later test overwrites the earlier
        {{54.f, 69.f, 76.f}, InGameState::PLAYING},   // inside: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball.x << "," << c.ball.y << "," << c.ball.z);
        SceneFixture f(0.1f);
        MiniMatch m = BuildMiniMatch(f, TwoASide());
        // The state machine is held back (the check leaves the frame gate alone), so the state
        // the check chose stays to be seen.
        auto hold = [&] {
            m.flow->state = InGameState::PLAYING;
            m.flow->timeToChangeState = 100.f;
        };
        f.StepSeconds(14.f);
        hold();
        m.ball->transform().SetPosition(c.ball);
        f.StepSeconds(0.8f); // the first check runs 15 s after the start
        EXPECT_EQ(m.flow->state, InGameState::PLAYING);
        f.StepSeconds(0.4f);
        EXPECT_EQ(m.flow->state, c.expected);
        if (c.ball.y < 0.f) {
            EXPECT_TRUE(Near(m.ball->transform().position(), m.flow->center->transform().position()));
        }
        // Then every 3 s.
        hold();
        f.StepSeconds(2.6f);
        EXPECT_EQ(m.flow->state, InGameState::PLAYING);
        m.ball->transform().SetPosition(c.ball);
        f.StepSeconds(0.4f);
        EXPECT_EQ(m.flow->state, c.expected);
    }
}

TEST(MatchFlowSearch, NearestMemberToTheBallEarliestOnATieNullWhenNoneWithin1000m) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    m.ball->transform().SetPosition({0.f, 0.f, 0.f});
    std::vector<Ref<GameObject>> none;
    EXPECT_EQ(m.flow->SearchPlayerNearBall(none), nullptr);
    // All four stand sqrt(20^2 + 40^2) m away: the earliest wins the tie.
    EXPECT_EQ(m.flow->SearchPlayerNearBall(m.flow->oponents), &m.cpus[0]->gameObject());
    m.cpus[1]->transform().SetPosition({1.f, 0.f, 1.f});
    EXPECT_EQ(m.flow->SearchPlayerNearBall(m.flow->oponents), &m.cpus[1]->gameObject());
    EXPECT_NEAR(m.flow->distance, std::sqrt(2.f), 1e-5f);
    for (auto* p : m.humans)
        p->transform().SetPosition({0.f, 0.f, 1000.f});
    EXPECT_EQ(m.flow->SearchPlayerNearBall(m.flow->players), nullptr);
    EXPECT_FALSE(m.flow->candidatePlayer);
}

TEST(MatchFlowMiniMap, MarkersFollowThePlayersExceptTheLastOfEachList) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    std::vector<RectTransform*> nodes;
    f.Build([&](Scene& s) {
        for (int i = 0; i < 6; ++i)
            nodes.push_back(&s.Spawn("Node" + std::to_string(i)).Add<RectTransform>());
    });
    // Three markers for the human side (one more than its players), three for the other.
    for (int i = 0; i < 3; ++i)
        m.flow->playersMapNode.emplace_back(nodes[i]);
    for (int i = 3; i < 6; ++i)
        m.flow->opponentsMapNode.emplace_back(nodes[i]);
    nodes[2]->anchoredPosition = {7.f, 7.f};
    nodes[5]->anchoredPosition = {8.f, 8.f};
    m.flow->updateMiniMap();
    // As the broadcast view shows the pitch: z across (goal lines at +-200 px), the far touch line
    // (x = -40) at the top (96 px).
    EXPECT_NEAR(nodes[0]->anchoredPosition.x, -40.f / 70.f * 200.f, 1e-3f);
    EXPECT_NEAR(nodes[0]->anchoredPosition.y, 72.f, 1e-3f);
    EXPECT_NEAR(nodes[1]->anchoredPosition.y, 24.f, 1e-3f);
    EXPECT_NEAR(nodes[3]->anchoredPosition.x, 40.f / 70.f * 200.f, 1e-3f);
    EXPECT_EQ(nodes[2]->anchoredPosition, Vector2(7.f, 7.f));
    EXPECT_EQ(nodes[5]->anchoredPosition, Vector2(8.f, 8.f));
    // More markers than players: the extra ones are left alone.
    m.flow->players.resize(1);
    nodes[1]->anchoredPosition = {3.f, 3.f};
    m.flow->updateMiniMap();
    EXPECT_EQ(nodes[1]->anchoredPosition, Vector2(3.f, 3.f));
}

TEST(MatchFlowMiniMap, MarkersStayOnTheirMap) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    RectTransform* marker = nullptr;
    f.Build([&](Scene& s) {
        auto& map = s.Spawn("MiniMap");
        map.Add<RectTransform>().Size({400.f, 96.f});
        marker = &map.Child("Marker").Add<RectTransform>();
        s.Spawn("Spare").Add<RectTransform>();
    });
    m.flow->playersMapNode = {Ref<RectTransform>(marker),
                              Ref<RectTransform>(f.scene().Find("Spare")->GetComponent<RectTransform>())};
    m.flow->players[0]->transform().SetPosition({100.f, 1.45f, 500.f}); // far beyond a touch and a goal line
    m.flow->updateMiniMap();
    EXPECT_FLOAT_EQ(marker->anchoredPosition.x, 200.f);
    EXPECT_GE(marker->anchoredPosition.y, 0.f);
    EXPECT_LE(marker->anchoredPosition.y, 96.f);
}

TEST(MatchFlowMiniMap, ModifyRangeFoldsScreenHeights) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(m.flow->modifyRange(40.f), 40.f);
        const float low = m.flow->modifyRange(-10.f); // r - y with r in [25, 30]
        EXPECT_GE(low, 35.f);
        EXPECT_LE(low, 40.f);
        const float high = m.flow->modifyRange(100.f); // y - (y/2 - r) with r in [52, 75]
        EXPECT_GE(high, 102.f);
        EXPECT_LE(high, 125.f);
    }
}

TEST(MatchFlowScore, ScoreTextsAreThePlainNumbers) {
    SceneFixture f;
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    Text* t1 = nullptr;
    Text* t2 = nullptr;
    f.Build([&](Scene& s) {
        t1 = &s.Spawn("s1").Add<Text>();
        t2 = &s.Spawn("s2").Add<Text>();
    });
    m.flow->score_eq1_t = t1;
    m.flow->score_eq2_t = t2;
    m.flow->score_eq1 = 12;
    m.flow->updateScore();
    EXPECT_EQ(t1->text, "12");
    EXPECT_EQ(t2->text, "0");
}

TEST(MatchFlowStats, CountsEveryStateEntered) {
    SceneFixture f(0.05f);
    MiniMatch m = BuildMiniMatch(f, TwoASide());
    auto* stats = m.camera->GetComponent<MatchStats>();
    m.flow->teamToKickOff = "PlayerTeam1";
    Enter(m, InGameState::KICK_OFF);
    m.ball->PassButtonClicked(); // the person kicks off at once
    f.StepSeconds(2.f);
    EXPECT_EQ(m.flow->state, InGameState::PLAYING);
    EXPECT_EQ(stats->stateEntries[static_cast<size_t>(InGameState::KICK_OFF0)], 1);
    EXPECT_EQ(stats->stateEntries[static_cast<size_t>(InGameState::KICK_OFF)], 1);
    EXPECT_EQ(stats->stateEntries[static_cast<size_t>(InGameState::KICK_OFF2)], 1);
    EXPECT_EQ(stats->stateEntries[static_cast<size_t>(InGameState::PLAYING)], 1);
}
