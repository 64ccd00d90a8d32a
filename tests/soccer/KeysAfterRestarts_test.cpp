// The controlled player answers the keys as soon as open play resumes after a restart.
#include <gtest/gtest.h>

#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer_frontend/MatchManager.h"
#include "tests/soccer/MatchFixture.h"
#include "tests/soccer/MatchKeys.h"

using namespace eng;
using namespace soccer;
using soccer_test::BuildMiniMatch;
using soccer_test::MiniMatch;
using soccer_test::PlayerSpec;
using testing_support::SceneFixture;

// A corner leaves every player that was off the ball in the restart stance and releases only the
// taker; a throw-in's stance looks the same. Once play is open again, the controlled player runs
// where the keys say and its team-mates and the other side play on.
TEST(KeysAfterRestarts, TheStanceOfARestartEndsWhenOpenPlayResumes) {
    for (Player_State stance : {Player_State::THROW_CORNER, Player_State::THROW_BAND}) {
        SCOPED_TRACE(static_cast<int>(stance));
        SceneFixture f(1.f / 60.f);
        MiniMatch m =
            BuildMiniMatch(f, {{"playerTeam_7", true, TypePlayer::ATTACKER, {0.f, 0.f, 20.f}},
                               {"playerTeam_3", true, TypePlayer::DEFENDER, {5.f, 0.f, 10.f}},
                               {"OponentPlayer_4", false, TypePlayer::DEFENDER, {-5.f, 0.f, 25.f}}});
        m.ball->transform().SetPosition({0.f, 0.11f, 40.f});
        m.ball->inputPlayer = &m.humans[0]->gameObject();
        for (SoccerPlayerController* p : {m.humans[0], m.humans[1], m.cpus[0]})
            p->state = stance;
        soccer_test::Enter(m, InGameState::PLAYING);
        const Vector3 from = m.humans[0]->transform().position();
        f.input().KeyEvent(KeyCode::UpArrow, true);
        f.StepSeconds(0.5f);
        EXPECT_EQ(m.humans[0]->state, Player_State::CONTROLLING);
        EXPECT_GT(Distance(m.humans[0]->transform().position(), from), 0.2f)
            << "the controlled player did not answer the keys";
        for (SoccerPlayerController* p : {m.humans[1], m.cpus[0]})
            EXPECT_NE(p->state, stance) << p->gameObject().name << " kept the restart's stance";
    }
}

// A whole match played with the keys alone: whenever play is open and a direction key is held,
// the controlled player moves; it never stands deaf to the keys after a corner, a free kick, a
// throw-in or a goal kick.
TEST(KeysAfterRestarts, InAWholeMatchTheControlledPlayerAlwaysAnswersTheKeys) {
    SceneFixture f(1.f / 60.f, 1);
    PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Match"), 1);
    PlayerPrefs::SetInt(shell::prefs::kSoccerStrength.name, 1); // normal
    PlayerPrefs::SetInt(shell::prefs::kChosenTime.name, 0);     // the shortest match
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    auto* flow = FindObjectOfType<InGameState_Script>();
    auto* ball = FindObjectOfType<SoccerBallController>();
    auto* manager = FindObjectOfType<soccer_frontend::MatchManager>();
    ASSERT_TRUE(flow && ball && manager);
    soccer_test::KeyPlayer keys(f);
    soccer_test::KeyPolicy policy(f, keys);
    float deaf = 0.f, longest = 0.f, longestAt = 0.f;
    int restarts = 0;
    InGameState before = flow->state;
    GameObject* was = nullptr;
    Vector3 wasAt(0.f);
    for (int i = 0; i < 60 * 600 && !manager->fullTimeHandled(); ++i) {
        policy.Decide();
        keys.Step();
        if (!FindObjectOfType<InGameState_Script>()) break;
        if (IsRestartState(flow->state) && !IsRestartState(before)) ++restarts;
        before = flow->state;
        GameObject* me = ball->inputPlayer.Get();
        const bool held = ball->fHorizontal != 0.f || ball->fVertical != 0.f;
        const bool still = me && me == was && Distance(me->transform().position(), wasAt) < 0.01f;
        deaf = flow->state == InGameState::PLAYING && held && still ? deaf + f.frameSeconds() : 0.f;
        if (deaf > longest) {
            longest = deaf;
            longestAt = static_cast<float>(i) * f.frameSeconds();
        }
        was = me;
        if (me) wasAt = me->transform().position();
    }
    EXPECT_TRUE(manager->fullTimeHandled());
    EXPECT_GE(restarts, 5) << "too few restarts to tell";
    EXPECT_LT(longest, 1.5f) << "the controlled player ignored the keys for " << longest << " s, until "
                             << longestAt << " s";
}
