// A throw-in and a corner on the whole match scene, from the ball going out to open play: the
// volume reports it, the restart is set up (the taker from the right side, placed at the crossing
// point or beside the flag, the ball in hand or on the flag), aimed, taken (the human side by its
// pass button, however long that takes; the computer side after timeToThrowOponent) and handed
// back in PLAYING.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_interface/core/Engine.h"
#include "scenes/Scenes.h"
#include "soccer/Band_Script.h"
#include "soccer/Corner_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"
#include "soccer_frontend/KickOffPanel.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using namespace soccer;
using testing_support::SceneFixture;

namespace {

struct Match {
    InGameState_Script* flow = nullptr;
    SoccerBallController* ball = nullptr;
};

// The match scene, stepped past its kick-off into open play. The kick-off's last scheduled calls
// reopen play for about a second after it opened, so two seconds of open play are let pass.
Match LoadMatch(SceneFixture& f) {
    Match m;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("Match"));
    m.flow = FindObjectOfType<InGameState_Script>();
    m.ball = FindObjectOfType<SoccerBallController>();
    if (!m.flow || !m.ball) return m;
    if (auto* kickOff = FindObjectOfType<soccer_frontend::KickOffPanel>()) kickOff->KickOffPressed();
    for (int i = 0; i < 60 * 60 && m.flow->state != InGameState::PLAYING; ++i)
        f.Step();
    f.StepSeconds(2.f);
    EXPECT_EQ(m.flow->state, InGameState::PLAYING) << InGameStateName(m.flow->state);
    return m;
}

// Steps until `done` holds or `seconds` have passed; returns the seconds stepped.
float StepUntil(SceneFixture& f, float seconds, const std::function<bool()>& done) {
    float t = 0.f;
    while (t < seconds && !done()) {
        f.Step();
        t += f.frameSeconds();
    }
    return t;
}

GameObject* FirstOf(const std::vector<Ref<GameObject>>& side) {
    for (const auto& o : side)
        if (o) return o.Get();
    return nullptr;
}

// Waits in the aiming state, then takes the restart: the human side by the pass button after a
// wait longer than the computer's (short of the time after which it goes by itself), the computer
// side by itself after timeToThrowOponent.
void TakeAndReturnToPlay(SceneFixture& f, Match& m, InGameState aiming, bool humanTakes) {
    InGameState_Script& flow = *m.flow;
    const float wait = flow.timeToThrowOponent;
    if (humanTakes) {
        StepUntil(f, InGameState_Script::kHumanRestartSeconds - 1.f, [&] { return flow.state != aiming; });
        EXPECT_EQ(flow.state, aiming) << "the human side's restart went without its button";
        m.ball->PassButtonClicked();
    } else {
        const float waited = StepUntil(f, 10.f, [&] { return flow.state != aiming; });
        EXPECT_NEAR(waited, wait, 2.f * f.frameSeconds());
        EXPECT_FLOAT_EQ(flow.timeToThrowOponent, 3.f);
    }
    StepUntil(f, 5.f, [&] { return flow.state == InGameState::PLAYING; });
    EXPECT_EQ(flow.state, InGameState::PLAYING) << InGameStateName(flow.state);
    EXPECT_GT(Magnitude(m.ball->velocity()), 5.f); // the ball was thrown or kicked, m/s
    EXPECT_FALSE(m.ball->bPassButton);
    if (SoccerPlayerController* p = PlayerOf(flow.candidateTothrowBand.Get())) {
        EXPECT_EQ(p->state, Player_State::MOVE_AUTOMATIC);
    }
}

} // namespace

TEST(RestartFixtures, ThrowInFromTheCrossingPointBackToPlay) {
    struct Case {
        const char* line;
        const char* toucher;   // the last toucher's tag; a keeper counts for its own side
        bool humanTouchedLast; // then the computer side throws, after its wait
    };
    const Case cases[] = {{"TouchLineVolume_R", "OponentTeam", false},
                          {"TouchLineVolume_L", "PlayerTeam1", true},
                          {"TouchLineVolume_R", "GoalKeeper", true},
                          {"TouchLineVolume_L", "GoalKeeper_Oponent", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + ", last touched by " + c.toucher);
        SceneFixture f;
        Match m = LoadMatch(f);
        GameObject* lineObj = Find(c.line);
        ASSERT_TRUE(m.flow && m.ball && lineObj);
        Band_Script* band = lineObj->GetComponent<Band_Script>();
        ASSERT_TRUE(band);
        InGameState_Script& flow = *m.flow;
        const bool humanTakes = !c.humanTouchedLast;
        const std::string toucher = c.toucher;
        flow.lastTouched = toucher == "PlayerTeam1"   ? FirstOf(flow.players)
                           : toucher == "OponentTeam" ? FirstOf(flow.oponents)
                                                      : FindWithTag(c.toucher);
        ASSERT_TRUE(flow.lastTouched);

        const Vector3 crossing(lineObj->transform().position().x, 0.5f, 12.f);
        m.ball->owner = nullptr;
        m.ball->PlaceAt(crossing);
        band->BodyEntered(m.ball->gameObject());
        ASSERT_EQ(flow.state, InGameState::THROW_BAND);

        StepUntil(f, 3.f, [&] { return flow.state != InGameState::THROW_BAND; });
        ASSERT_EQ(flow.state, InGameState::THROW_BAND_AIMING) << InGameStateName(flow.state);
        f.Step();
        GameObject* taker = flow.candidateTothrowBand.Get();
        ASSERT_TRUE(taker);
        EXPECT_EQ(taker->tag, humanTakes ? "PlayerTeam1" : "OponentTeam");
        const Vector3 at = taker->transform().position();
        EXPECT_NEAR(at.x, crossing.x, 1e-4f);
        EXPECT_NEAR(at.z, crossing.z, 1e-4f);
        EXPECT_EQ(PlayerOf(taker)->state, Player_State::THROW_BAND);
        EXPECT_LT(Distance(m.ball->transform().position(), at), 2.5f); // held up in the taker's hands

        TakeAndReturnToPlay(f, m, InGameState::THROW_BAND_AIMING, humanTakes);
        EXPECT_TRUE(flow.CanNotifyBand);
        // Thrown into the pitch as a throw is, not kicked, and neither kept nor taken back at once
        // by the thrower.
        const Vector3 v = m.ball->velocity();
        EXPECT_GT(-v.x * (crossing.x > 0.f ? 1.f : -1.f), 0.f) << "into the pitch";
        EXPECT_LT(Magnitude(Vector3(v.x, 0.f, v.z)), 17.f) << "m/s along the ground";
        for (int i = 0; i < 30; ++i) {
            EXPECT_NE(m.ball->owner.Get(), taker);
            f.Step();
        }
    }
}

TEST(RestartFixtures, CornerFromTheNearerFlagBackToPlay) {
    struct Case {
        const char* line;      // the goal-line volume the ball crosses
        bool humanTouchedLast; // over the human side's own line: the computer side's corner
        float x;               // metres: where it crosses, outside the goal mouth
        const char* flag;
        Vector3 offset; // the taker stands this far from the flag
    };
    const Case cases[] = {
        {"GoalLineVolume_Oponent", false, -20.f, "Corner_1", {-1.45f, 0.f, 1.45f}},
        {"GoalLineVolume_Oponent", false, 20.f, "Corner_2", {1.45f, 0.f, 1.45f}},
        {"GoalLineVolume_Human", true, 20.f, "Corner_4", {1.45f, 0.f, -1.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " x=" + std::to_string(c.x));
        SceneFixture f;
        Match m = LoadMatch(f);
        GameObject* lineObj = Find(c.line);
        GameObject* flag = Find(c.flag);
        ASSERT_TRUE(m.flow && m.ball && lineObj && flag);
        Corner_Script* line = lineObj->GetComponent<Corner_Script>();
        ASSERT_TRUE(line);
        InGameState_Script& flow = *m.flow;
        const bool humanTakes = !c.humanTouchedLast;
        flow.lastTouched = FirstOf(c.humanTouchedLast ? flow.players : flow.oponents);

        m.ball->owner = nullptr;
        m.ball->PlaceAt(Vector3(c.x, 0.5f, lineObj->transform().position().z));
        line->BodyEntered(m.ball->gameObject());
        ASSERT_EQ(flow.state, InGameState::CORNER);
        EXPECT_EQ(flow.cornerSource.Get(), flag);

        StepUntil(f, 3.f, [&] { return flow.state != InGameState::CORNER; });
        ASSERT_EQ(flow.state, InGameState::CORNER_AIMING) << InGameStateName(flow.state);
        f.Step(30); // half a second of aiming: the taker and the ball stay put
        GameObject* taker = flow.candidateTothrowBand.Get();
        ASSERT_TRUE(taker);
        EXPECT_EQ(taker->tag, humanTakes ? "PlayerTeam1" : "OponentTeam");
        const Vector3 f3 = flag->transform().position();
        const Vector3 expected = Vector3(f3.x, 1.45f, f3.z) + c.offset;
        EXPECT_LT(Distance(taker->transform().position(), expected), 1e-3f);
        EXPECT_LT(Distance(m.ball->transform().position(), f3), 0.5f);

        TakeAndReturnToPlay(f, m, InGameState::CORNER_AIMING, humanTakes);
    }
}

// After the person's throw-in the team-mate it reaches is the person's player from the moment it
// takes the ball, not a second later, while the thrower stands on the line.
TEST(RestartFixtures, TheThrowInsReceiverIsControlledOnceTheBallReachesHim) {
    SceneFixture f;
    Match m = LoadMatch(f);
    GameObject* lineObj = Find("TouchLineVolume_R");
    ASSERT_TRUE(m.flow && m.ball && lineObj);
    InGameState_Script& flow = *m.flow;
    flow.lastTouched = FirstOf(flow.oponents);
    m.ball->owner = nullptr;
    m.ball->PlaceAt(Vector3(lineObj->transform().position().x, 0.5f, -12.f));
    lineObj->GetComponent<Band_Script>()->BodyEntered(m.ball->gameObject());
    StepUntil(f, 3.f, [&] { return flow.state == InGameState::THROW_BAND_AIMING; });
    f.Step();
    GameObject* taker = flow.candidateTothrowBand.Get();
    ASSERT_TRUE(taker);
    ASSERT_EQ(taker->tag, "PlayerTeam1");
    // A team-mate stands in reach of the throw, well inside the pitch.
    GameObject* mate = nullptr;
    for (const auto& o : flow.players)
        if (o && o.Get() != taker) mate = o.Get();
    ASSERT_TRUE(mate);
    const Vector3 from = taker->transform().position();
    mate->transform().SetPosition(Vector3(from.x - 9.f, mate->transform().position().y, from.z + 3.f));
    m.ball->PassButtonClicked();
    // He waits there (left alone he would walk back to his place) and steps on to the ball once
    // it has landed.
    const Vector3 waits = mate->transform().position();
    StepUntil(f, 5.f, [&] {
        const Vector3 b = m.ball->transform().position();
        const bool landed = flow.state == InGameState::PLAYING && b.y < 1.7f;
        if (!m.ball->owner) mate->transform().SetPosition(landed ? Vector3(b.x, waits.y, b.z) : waits);
        return m.ball->owner && m.ball->owner.Get() != taker;
    });
    GameObject* receiver = m.ball->owner.Get();
    ASSERT_TRUE(receiver) << "nobody took the throw";
    ASSERT_EQ(receiver->tag, "PlayerTeam1") << "the throw was intercepted";
    f.Step();
    EXPECT_EQ(m.ball->inputPlayer.Get(), receiver) << receiver->name;
}
