// The dressed "Match" scene played by itself at the shortest length (300 s) with the autoplayers:
// the kick-off panel pressed through the input layer, both halves, the statistics, the result,
// the profile's rewards for a win, and the continue button taking the game back to the menu.
#include <gtest/gtest.h>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/TexturePainter.h"
#include "scenes/MatchLooks.h"
#include "scenes/Scenes.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/MatchViewCamera.h"
#include "soccer/Shadow_Script.h"
#include "soccer/Timer.h"
#include "soccer_frontend/MatchManager.h"
#include "soccer_frontend/MatchPanelsAutoplayer.h"
#include "soccer_frontend/MatchRules.h"
#include "tests/soccer_frontend/MatchRig.h"
#include "tests/support/SceneFixture.h"

using soccer::InGameState;
using soccer::Timer;
using soccer_frontend::MatchManager;
namespace prefs = shell::prefs;
using match_test::Profile;
using match_test::ReadProfile;

namespace {

bool Active(testing_support::SceneFixture& f, const char* name) {
    return f.scene().Find(name) != nullptr;
}

template <class F> bool StepUntil(testing_support::SceneFixture& f, F done, double seconds) {
    const double until = f.engine().time().gameTime + seconds;
    while (!done()) {
        if (f.engine().time().gameTime >= until) return false;
        f.Step();
    }
    return true;
}

} // namespace

TEST(MatchScene, AWholeMatchFromTheKickOffPanelToTheMenu) {
    testing_support::SceneFixture f(1.f / 60.f, 3);
    eng::TexturePainter::RegisterStandardTextures();
    f.engine().settings().autoplay = true;
    // What the selection menu leaves, and a profile that has been played before.
    prefs::Set(prefs::kChosenTime, 0);
    prefs::Set(prefs::kPlayerFlag, 64);
    prefs::Set(prefs::kOpponentFlag, 23);
    prefs::Set(prefs::kP2chosenSkinNumber, 3);
    prefs::Set(prefs::kChosenStadiumNumber, 1);
    prefs::Set(prefs::kPlayerBaseInfo, 1);
    prefs::Set(prefs::kWins, 2);
    prefs::Set(prefs::kLevel, 3);
    prefs::Set(prefs::kExperience, 50);
    prefs::Set(prefs::kMoney, 4000);
    const Profile before = ReadProfile();
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step();

    auto* m = f.scene().FindObjectOfType<MatchManager>();
    ASSERT_NE(m, nullptr);
    auto* flow = m->InGameState.Get();
    ASSERT_NE(flow, nullptr);
    {
        // The presenter dressed the scene from the store.
        EXPECT_EQ(Timer::chosenTime, 300);
        EXPECT_EQ(m->Player1FlagStr, "Tunisia");
        EXPECT_EQ(m->Player2FlagStr, "Finland");
        EXPECT_EQ(m->Player1FlagName->text, "Tun");
        // The score strip and the mini-map wear the outfits' colours (the first side's absent
        // outfit is the first one, the second side's the fourth).
        for (auto [name, outfit] : {std::pair{"HomeColour", 0}, std::pair{"MapHome_3", 0},
                                    std::pair{"AwayColour", 3}, std::pair{"MapAway_10", 3}}) {
            eng::GameObject* o = f.scene().Find(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_EQ(o->GetComponent<eng::Image>()->color, scenes::presentation::OutfitColour(outfit))
                << name;
        }
        int activeCourts = 0;
        for (auto& c : m->Courts)
            activeCourts += c->activeSelf() ? 1 : 0;
        EXPECT_EQ(activeCourts, 1);
        EXPECT_TRUE(m->Courts[1]->activeSelf());
        EXPECT_EQ(f.scene().FindObjectsOfType<soccer::Shadow_Script>().size(), 22u);
        auto* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->GetComponent<soccer::Camera_Script>()->enabled());
        if (auto* view = cam->GetComponent<soccer::MatchViewCamera>()) {
            EXPECT_FALSE(view->enabled());
        }
        EXPECT_TRUE(m->audioCrowd->isPlaying());
        EXPECT_TRUE(m->audioReferee->isPlaying()); // the start whistle
    }

    // The kick-off panel is up over the walk-out until the autoplayer taps its button.
    EXPECT_TRUE(Active(f, "KickOffPanel"));
    EXPECT_EQ(flow->state, InGameState::KICK_OFF0);
    ASSERT_TRUE(StepUntil(
        f, [&] { return !Active(f, "KickOffPanel"); }, 10.));
    EXPECT_NE(flow->state, InGameState::KICK_OFF0);
    EXPECT_FALSE(m->matchTimer->pauseTimer);
    EXPECT_GE(f.scene().FindObjectOfType<soccer_frontend::MatchPanelsAutoplayer>()->taps(), 1);

    // Half time: statistics, the rewards when the human side leads, then the autoplayer continues.
    // Goals come from play itself (the goal volumes report them to the presenter).
    auto rewarded = [](const Profile& p, int goals) {
        return Profile{p.wins + 1, p.level + 1, p.experience + 10 * goals, p.money + 5000};
    };
    ASSERT_TRUE(StepUntil(
        f, [&] { return Active(f, "HalfPanel"); }, 200.));
    EXPECT_GE(Timer::Realtime, 45.f);
    EXPECT_EQ(flow->state, InGameState::MetaEnded);
    const int h1 = m->Player1Goals, h2 = m->Player2Goals;
    EXPECT_EQ(h1, flow->score_eq1);
    EXPECT_EQ(h2, flow->score_eq2);
    EXPECT_EQ(m->Plyr1MatchFacts[0]->text, std::to_string(h1));
    // The other rows are the match's own counts, not made-up numbers.
    if (const auto* stats = flow->GetComponent<soccer::MatchStats>()) {
        EXPECT_EQ(m->Plyr1MatchFacts[1]->text, std::to_string(stats->sides[0].shots));
        EXPECT_EQ(m->Plyr2MatchFacts[1]->text, std::to_string(stats->sides[1].shots));
        EXPECT_EQ(std::stoi(m->Plyr1MatchFacts[4]->text) + std::stoi(m->Plyr2MatchFacts[4]->text), 100);
    } else {
        ADD_FAILURE() << "no match statistics";
    }
    const Profile half = h1 > h2 ? rewarded(before, h1) : before;
    EXPECT_EQ(ReadProfile(), half);
    EXPECT_EQ(m->matchFactsTitle->text, "HALF TIME");
    EXPECT_EQ(Active(f, "LeadBonusNote"), h1 > h2) << "the panel says why a lead is rewarded";
    ASSERT_TRUE(StepUntil(
        f, [&] { return !Active(f, "HalfPanel"); }, 10.));
    EXPECT_TRUE(Active(f, "ScorePanel"));
    EXPECT_LT(Timer::Realtime, 90.f);

    // Full time: the result, the win rewarded once more, "EufaWonLastMatch" written.
    ASSERT_TRUE(StepUntil(
        f, [&] { return Active(f, "matchResult"); }, 200.));
    EXPECT_GE(Timer::Realtime, 90.f);
    EXPECT_TRUE(Active(f, "HalfPanel"));
    EXPECT_EQ(m->matchFactsTitle->text, "MATCH FACTS"); // "FULL TIME" is the result band's
    EXPECT_FALSE(Active(f, "LeadBonusNote"));
    const int p1 = m->Player1Goals, p2 = m->Player2Goals;
    EXPECT_EQ(m->Player1GoalsResult->text, std::to_string(p1));
    EXPECT_EQ(prefs::Get(prefs::kEufaWonLastMatch), p1 > p2 ? 1 : 0);
    const Profile full = ReadProfile();
    EXPECT_EQ(full, p1 > p2 ? rewarded(half, p1) : half);
    EXPECT_FALSE(eng::PlayerPrefs::Store().IsDirty());

    // The autoplayer's continue takes the game back to the menu.
    ASSERT_TRUE(StepUntil(
        f, [&] { return f.engine().ActiveSceneName() == "SoccerMenu"; }, 10.));
    f.Step();
    EXPECT_EQ(f.scene().FindObjectOfType<MatchManager>(), nullptr);
    EXPECT_EQ(ReadProfile(), full);
}

namespace {

struct HalfTimeView {
    double at = -1.;               // game time the statistics panel opened
    std::vector<std::string> rows; // both sides' statistics rows
    eng::Vector3 camera{0.f};
};

HalfTimeView PlayToHalfTime(unsigned seed) {
    testing_support::SceneFixture f(1.f / 60.f, seed);
    f.engine().settings().autoplay = true;
    prefs::Set(prefs::kPlayerBaseInfo, 1);
    scenes::RegisterAll(f.engine());
    f.engine().LoadSceneNow("Match");
    HalfTimeView v;
    if (!StepUntil(
            f, [&] { return Active(f, "HalfPanel"); }, 200.))
        return v;
    v.at = f.engine().time().gameTime;
    auto* m = f.scene().FindObjectOfType<MatchManager>();
    for (auto* side : {&m->Plyr1MatchFacts, &m->Plyr2MatchFacts})
        for (auto& t : *side)
            v.rows.push_back(t->text);
    v.camera = eng::Camera::main()->transform().position();
    return v;
}

} // namespace

TEST(MatchScene, SameSeedSameHalfTime) {
    const HalfTimeView a = PlayToHalfTime(11), b = PlayToHalfTime(11);
    ASSERT_GT(a.at, 0.);
    EXPECT_EQ(a.at, b.at);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.camera, b.camera);
}
