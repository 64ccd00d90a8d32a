// The shoot-out played through the pointer: a pull aimed near a post scores against the easy keeper,
// a swipe on the keeper saves the computer's kick, the kick counter, and when a shoot-out is over
// (five each, then sudden death).
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/PenaltyController.h"
#include "kits/FlickBoard.h"
#include "kits/FlickGameController.h"
#include "kits/FlickPenalty.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "tests/flick_soccer/FlickRig.h"

using eng::Vector3;
using testing_support::SceneFixture;

namespace {

class Shootout : public ::testing::Test {
protected:
    void Open(int strength, unsigned seed) {
        f.reset(); // one engine at a time
        f = std::make_unique<SceneFixture>(1.f / 60.f, seed);
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
        eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Menu-cx"), 1); // a returning player
        eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("Penalty-cx"), 1);
        eng::PlayerPrefs::SetInt(flick::ConfigController::kStrengthKey, strength);
        scenes::RegisterAll(f->engine());
        ASSERT_TRUE(f->engine().LoadSceneNow("Penalty-cx"));
        f->Step();
        flow = kits::FlickGameController::Find();
        ASSERT_NE(flow, nullptr);
    }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <class F> bool StepUntil(F done, float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            if (done()) return true;
            f->Step();
        }
        return done();
    }
    eng::GameObject* Unit(const char* tag) { return eng::FindWithTag(tag); }
    bool PlayerMayKick() {
        return flow->playersTurn && flow->canShoot && !flow->restarting && !flow->shotPending &&
               !flow->goalHappened;
    }
    // The player's kick: a full pull straight away from the line to `target` on the goal line.
    void KickAt(eng::Vector2 target) {
        eng::GameObject* kicker = Unit("Player");
        const Vector3 ball = flow->ball->transform().position();
        const Vector3 aim = eng::Normalized(Vector3(target.x, target.y, ball.z) - ball);
        flick_test::Flick(*f, *kicker, kicker->transform().position() - aim * 3.f);
    }
    std::string Counter() { return eng::Find("ClockText")->GetComponent<eng::Text>()->text; }

    std::unique_ptr<SceneFixture> f;
    kits::FlickGameController* flow = nullptr;
};

} // namespace

TEST_F(Shootout, APullAimedNearAPostScoresAgainstTheEasyKeeper) {
    const float post = kits::board::MouthTop() - kits::board::kBallRadius - 0.25f;
    for (unsigned seed : {1u, 2u, 3u}) {
        Open(0, seed);
        ASSERT_TRUE(StepUntil([&] { return PlayerMayKick(); }, 4.f));
        EXPECT_EQ(Counter(), "KICK 1 OF 5");
        KickAt({kits::board::kGoalLineX,
                seed == 2u ? kits::board::MouthBottom() + (kits::board::MouthTop() - post) : post});
        EXPECT_TRUE(flow->keeperDived()) << "the keeper commits at the kick";
        ASSERT_TRUE(StepUntil([&] { return flow->playerGoals == 1; }, 3.f)) << "seed " << seed;
        ASSERT_TRUE(StepUntil([&] { return !flow->playersTurn && !flow->restarting; }, 4.f));
        EXPECT_EQ(Counter(), "KICK 1 OF 5");
        ASSERT_TRUE(StepUntil([&] { return flow->playersTurn && !flow->restarting; }, 8.f));
        EXPECT_EQ(Counter(), "KICK 2 OF 5");
    }
}

// The computer's kick is announced: "GET READY" with a countdown for at least a second and a half
// before the ball moves, then "SWIPE TO SAVE".
TEST_F(Shootout, TheComputersKickIsAnnouncedBeforeTheBallMoves) {
    Open(1, 1);
    ASSERT_TRUE(StepUntil([&] { return PlayerMayKick(); }, 4.f));
    KickAt({kits::board::kGoalLineX, kits::board::MouthTop() + 4.f});
    ASSERT_TRUE(
        StepUntil([&] { return !flow->playersTurn && !flow->restarting && !flow->shotPending; }, 8.f));
    auto turnText = [] { return eng::Find("TurnText")->GetComponent<eng::Text>()->text; };
    float ready = 0.f;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (turnText() == "GET READY") ready += 1.f / 60.f;
            return flow->shotPending;
        },
        6.f));
    EXPECT_GE(ready, 1.5f);
    f->Step();
    EXPECT_EQ(turnText(), "SWIPE TO SAVE");
}

TEST_F(Shootout, ASwipeOnTheKeeperSavesTheComputersKickAndNoSwipeLetsMostIn) {
    int savedWithSwipe = 0, inWithoutSwipe = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        for (bool swipe : {true, false}) {
            Open(1, seed);
            // The player's kick wide of the goal, then the computer's kick.
            ASSERT_TRUE(StepUntil([&] { return PlayerMayKick(); }, 4.f));
            KickAt({kits::board::kGoalLineX, kits::board::MouthTop() + 4.f});
            ASSERT_TRUE(StepUntil([&] { return !flow->playersTurn && flow->shotPending; }, 12.f));
            const int before = flow->otherGoals;
            if (swipe) {
                // Where the ball will pass the keeper, read off its heading; the swipe ends there.
                eng::GameObject* keeper = Unit("Player");
                auto* rb = flow->ball->GetComponent<eng::Rigidbody>();
                const Vector3 b = flow->ball->transform().position(), v = rb->velocity();
                float passY = 0.f;
                ASSERT_TRUE(kits::penalty::CrossingY({b.x, b.y}, {v.x, v.y}, keeper->transform().position().x,
                                                     passY));
                const Vector3 k = keeper->transform().position();
                flick_test::Flick(*f, *keeper, {k.x, passY, 0.f}, 3);
                EXPECT_TRUE(flow->keeperDived());
            }
            StepUntil([&] { return flow->otherGoals > before || flow->playersTurn; }, 6.f);
            if (swipe)
                savedWithSwipe += flow->otherGoals == before;
            else
                inWithoutSwipe += flow->otherGoals > before;
        }
    }
    EXPECT_EQ(savedWithSwipe, 4);
    EXPECT_GE(inWithoutSwipe, 2);
}

TEST(ShootoutEnd, FiveEachThenSuddenDeath) {
    using V = std::vector<int>;
    struct Case {
        V first, second;
        bool over;
    } cases[] = {
        {{1, 0, 1, 0, 1}, {0, 1, 1, 0, 0}, true},
        {{1, 1, 1, 1}, {0, 0, 0, 0}, true}, // 4-0: one kick left cannot catch up
        {{0, 1, 0, 0}, {1, 1, 1, 1}, true}, // 1-4 after four each
        {{1, 1, 1}, {0, 0}, false},         // 3-0 with three to come
        {{1, 1, 1}, {0, 0, 0}, true},       // 3-0 with two to come
        {{1, 1, 1, 0}, {1, 1, 1}, false},
        {{1, 0, 1, 0, 1}, {0, 1, 1, 0}, false},       // the other side's fifth to come
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},    // level: sudden death
        {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, false}, // the reply to come
        {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, false},
        {{0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flick::PenaltyController::Decided(c.first, c.second), c.over)
            << c.first.size() << " / " << c.second.size();
}
