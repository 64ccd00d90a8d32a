// The slot machine: the pay table pays what the screen says, the strips return between 85 and
// 98 per cent over every combination of stops, a spin takes the stake from "money" at once and
// pays the line back at once, a stake the money cannot cover is refused, an empty wallet ends
// the session, and the autoplayer's session adds up the same way for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "minigames/slotmachine/SlotMachineBoard.h"
#include "minigames/slotmachine/SlotRules.h"
#include "minigames/slotmachine/SlotSymbols.h"
#include "shell/PrefsKeys.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using namespace minigames::slotmachine;
using minigame_tests::Rig;
namespace keys = shell::prefs;

TEST(SlotRules, LinesPayAsThePayTableShows) {
    using S = Symbol;
    struct Case {
        S a, b, c;
        int pays;
    } cases[] = {
        {S::Seven, S::Seven, S::Seven, 200}, {S::Cherry, S::Cherry, S::Cherry, 50},
        {S::Lemon, S::Lemon, S::Lemon, 10},  {S::Cherry, S::Cherry, S::Bar, 5},
        {S::Cherry, S::Bar, S::Cherry, 2},   {S::Bar, S::Cherry, S::Cherry, 0},
        {S::Seven, S::Seven, S::Bar, 0},     {S::Bell, S::Plum, S::Orange, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Payout(c.a, c.b, c.c), c.pays) << SymbolName(c.a) << SymbolName(c.b) << SymbolName(c.c);
    // The table on screen, as the player reads it.
    const std::vector<std::pair<std::string, int>> shown = {
        {"7 7 7", 200},
        {"BAR BAR BAR", 80},
        {"Cherry Cherry Cherry", 50},
        {"Bell Bell Bell", 40},
        {"Plum Plum Plum", 20},
        {"Orange Orange Orange", 16},
        {"Lemon Lemon Lemon", 10},
        {"Cherry Cherry any", 5},
        {"Cherry any any", 2},
    };
    ASSERT_EQ(PayTable().size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(PayTable()[i].what, shown[i].first) << i;
        EXPECT_EQ(PayTable()[i].multiplier, shown[i].second) << shown[i].first;
    }
    // Each three-alike line pays what the rules pay for it.
    for (int s = 0; s < kSymbolCount; ++s) {
        Symbol sym = static_cast<Symbol>(s);
        std::string name = SymbolName(sym);
        bool found = false;
        for (const auto& [what, pays] : shown)
            if (what == name + " " + name + " " + name) {
                found = true;
                EXPECT_EQ(Payout(sym, sym, sym), pays) << name;
            }
        EXPECT_TRUE(found) << name << " has no line in the pay table";
    }
}

TEST(SlotRules, TheStripsReturnBetween85And98PerCentExactly) {
    Return r = ReturnToPlayer(ReelStrips());
    EXPECT_EQ(r.staked, 20u * 20u * 20u);
    EXPECT_EQ(r.paid, 7264u); // 90.8 %
    EXPECT_GE(r.ratio(), 0.85);
    EXPECT_LE(r.ratio(), 0.98);
    // Every symbol is on every reel, so every line of the table can come up.
    for (const Strip& strip : ReelStrips())
        for (int s = 0; s < kSymbolCount; ++s)
            EXPECT_NE(std::find(strip.begin(), strip.end(), static_cast<Symbol>(s)), strip.end());
}

// Spins until the line has paid a few times: each stake and each win is saved the moment it
// happens, not left to the frame's commit.
TEST(SlotMachineScene, ASpinTakesTheStakeAtOnceAndPaysTheLineBackAtOnce) {
    testing_support::SceneFixture f;
    keys::Set(keys::kMoney, 1000);
    PlayerPrefs::SetInt(keys::HowToPlaySeenKey("SlotMachine"), 1); // a returning player
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("SlotMachine"));
    f.Step();
    auto* board = FindObjectOfType<SlotMachineBoard>();
    ASSERT_NE(board, nullptr);
    f.WatchUncommittedWrites();
    int total = 1000, paid = 0, wins = 0, spins = 0;
    for (; spins < 200 && wins < 3; ++spins) {
        if (spins % 2 == 0) {
            // Space, read by the board during a frame.
            f.input().KeyEvent(KeyCode::Space, true);
            f.Step();
            f.input().KeyEvent(KeyCode::Space, false);
            EXPECT_FALSE(f.TakeUncommittedWrites()) << "the stake waited for the frame's commit";
        } else {
            board->Spin(); // the button's handler, between frames
            EXPECT_FALSE(PlayerPrefs::Store().IsDirty()) << "the stake waited for the frame's commit";
        }
        ASSERT_TRUE(board->spinning());
        EXPECT_EQ(keys::Get(keys::kMoney), total - 10);
        f.StepSeconds(2.f);
        ASSERT_FALSE(board->spinning());
        EXPECT_FALSE(f.TakeUncommittedWrites()) << "the win waited for the frame's commit";
        const auto& strips = ReelStrips();
        int pay = 10 * Payout(strips[0][board->stops()[0]], strips[1][board->stops()[1]],
                              strips[2][board->stops()[2]]);
        wins += pay > 0 ? 1 : 0;
        EXPECT_EQ(board->lineGlows(), pay > 0) << "a winning line glows";
        total += pay - 10;
        paid += pay;
        ASSERT_EQ(keys::Get(keys::kMoney), total) << "spin " << spins;
    }
    EXPECT_EQ(wins, 3) << "the reels never stopped on a paying line";
    EXPECT_EQ(board->spins(), spins);
    EXPECT_EQ(board->paid(), paid);
    EXPECT_EQ(f.engine().report()["score"], std::to_string(paid - board->staked()))
        << "the score is the profit";
    EXPECT_EQ(f.engine().report()["money"], std::to_string(total));
}

// Frame by frame through spins started with Space: each reel rolls and slows before it rests,
// rests no earlier than the reel on its left and then never moves, and at rest the pictures on
// the line are the symbols the board drew; the gold frame shows exactly when the line pays.
TEST(SlotMachineScene, TheReelsRollSlowAndStopInOrderOnTheDrawnSymbols) {
    testing_support::SceneFixture f;
    keys::Set(keys::kMoney, 1000);
    PlayerPrefs::SetInt(keys::HowToPlaySeenKey("SlotMachine"), 1);
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("SlotMachine"));
    f.Step();
    auto* board = FindObjectOfType<SlotMachineBoard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->winLine);
    const auto& strips = ReelStrips();
    auto onLine = [&](int r, int offset) { // the symbol `offset` stops above the line's, at rest
        const int len = static_cast<int>(strips[r].size());
        return strips[r][((board->stops()[r] + offset) % len + len) % len];
    };
    int wins = 0;
    for (int spin = 0; spin < 60 && wins < 2; ++spin) {
        f.input().KeyEvent(KeyCode::Space, true);
        f.Step();
        f.input().KeyEvent(KeyCode::Space, false);
        ASSERT_TRUE(board->spinning());
        EXPECT_FALSE(board->winLine->gameObject().activeSelf()) << "the frame waits for the reels";
        std::array<int, kReels> stoppedAt{-1, -1, -1};
        std::array<float, kReels> last{}, fastest{}, lastStep{};
        for (int r = 0; r < kReels; ++r)
            last[r] = board->shown(r);
        for (int frame = 1; board->spinning() && frame < 600; ++frame) {
            f.Step();
            for (int r = 0; r < kReels; ++r) {
                const float len = static_cast<float>(strips[r].size());
                const float step = std::fmod(board->shown(r) - last[r] + len, len);
                last[r] = board->shown(r);
                if (stoppedAt[r] >= 0) {
                    EXPECT_EQ(step, 0.f) << "reel " << r << " moved after it rested";
                    continue;
                }
                if (board->reelStopped(r)) {
                    stoppedAt[r] = frame;
                    continue;
                }
                EXPECT_GT(step, 0.f) << "reel " << r << " stood still while rolling";
                fastest[r] = std::max(fastest[r], step);
                lastStep[r] = step;
            }
        }
        ASSERT_FALSE(board->spinning());
        for (int r = 0; r < kReels; ++r) {
            ASSERT_GE(stoppedAt[r], 0) << "reel " << r;
            if (r > 0) EXPECT_GT(stoppedAt[r], stoppedAt[r - 1]) << "reel " << r << " stopped out of turn";
            EXPECT_LT(lastStep[r], fastest[r] * 0.5f) << "reel " << r << " stopped without slowing";
            EXPECT_EQ(board->OnLine(r), onLine(r, 0));
            // The pictures: row above, the line, row below.
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(board->symbols[r][k]->sprite, SymbolSprite(onLine(r, 2 - k))) << r << "/" << k;
        }
        const bool pays = Payout(onLine(0, 0), onLine(1, 0), onLine(2, 0)) > 0;
        EXPECT_EQ(board->winLine->gameObject().activeSelf(), pays);
        wins += pays ? 1 : 0;
    }
    EXPECT_EQ(wins, 2);
}

TEST(SlotMachineScene, AStakeTheMoneyCannotCoverIsRefusedAndAnEmptyWalletEndsTheSession) {
    {
        testing_support::SceneFixture f;
        keys::Set(keys::kMoney, 30);
        scenes::RegisterAll(f.engine());
        ASSERT_TRUE(f.engine().LoadSceneNow("SlotMachine"));
        f.Step();
        auto* board = FindObjectOfType<SlotMachineBoard>();
        ASSERT_NE(board, nullptr);
        board->CycleStake(); // 50
        ASSERT_EQ(board->stake(), 50);
        board->Spin();
        EXPECT_FALSE(board->spinning());
        EXPECT_EQ(keys::Get(keys::kMoney), 30);
        EXPECT_EQ(board->spins(), 0);
    }
    {
        // A profile that has spent its money down to 5.
        Rig rig("SlotMachine", false, 1, false, [] {
            keys::Set(keys::kPlayerBaseInfo, keys::kPlayerBaseInfoMarker);
            keys::Set(keys::kMoney, 5);
        });
        EXPECT_EQ(rig.Field("finished"), "true");
        EXPECT_EQ(rig.Field("won"), "false");
        EXPECT_FALSE(rig.fixture.scene().FindIncludingInactive("AgainButton")->activeInHierarchy())
            << "another session would end at once: only the way back is offered";
        EXPECT_TRUE(rig.fixture.scene().Find("EndBackButton")->activeInHierarchy());
        rig.PressKey(KeyCode::Space);
        EXPECT_EQ(rig.Field("spins"), "0");
    }
}

namespace {
std::map<std::string, std::string> Session(unsigned seed, bool autoplay, int frames) {
    testing_support::SceneFixture f(1.f / 60.f, seed);
    keys::Set(keys::kMoney, 5000);
    f.engine().settings().autoplay = autoplay;
    scenes::RegisterAll(f.engine());
    EXPECT_TRUE(f.engine().LoadSceneNow("SlotMachine"));
    f.Step(frames);
    return f.engine().report();
}
} // namespace

TEST(SlotMachineEndToEnd, TheAutoplayerSpinsThenCashesOutAndItsBooksBalance) {
    auto s = Session(3, true, 60 * 150);
    EXPECT_EQ(s["finished"], "true");
    EXPECT_EQ(s["spins"], "40");
    EXPECT_EQ(std::stoi(s["money"]), 5000 - std::stoi(s["staked"]) + std::stoi(s["paid"]));
    EXPECT_EQ(s["won"], std::stoi(s["paid"]) > std::stoi(s["staked"]) ? "true" : "false");
    EXPECT_EQ(s["nonfinite_frames"], "0");
    EXPECT_EQ(s, Session(3, true, 60 * 150));

    auto idle = Session(3, false, 600);
    EXPECT_EQ(idle["finished"], "false");
    EXPECT_EQ(idle["money"], "5000");
}

TEST(SlotMachineScene, AFreshStorePlaysWithTheFirstStartMoney) {
    Rig rig("SlotMachine");
    EXPECT_EQ(rig.Field("finished"), "false");
    EXPECT_EQ(rig.Field("money"), "4000");
    rig.PressKey(KeyCode::Space);
    EXPECT_EQ(keys::Get(keys::kMoney), 3990);
}

// Scripted: Space, then Back 0.5 s into the spin. The wallet ends as if the player had waited.
TEST(SlotMachineScene, BackMidSpinStillPaysTheLine) {
    for (unsigned seed : {18u, 3u, 7u}) {
        SCOPED_TRACE(seed);
        auto play = [seed](bool leave) {
            Rig rig("SlotMachine", false, seed);
            keys::Set(keys::kMoney, 4000);
            rig.PressKey(KeyCode::Space);
            EXPECT_TRUE(FindObjectOfType<SlotMachineBoard>()->spinning());
            rig.fixture.StepSeconds(0.5f);
            if (leave) {
                rig.TapWidget("BackButton");  // the pause panel: the reels stand still ...
                rig.TapWidget("LeaveButton"); // ... and the player leaves
                rig.Step(3);
                EXPECT_NE(rig.fixture.engine().ActiveSceneName(), "SlotMachine");
            } else {
                rig.fixture.StepSeconds(2.f);
            }
            return keys::Get(keys::kMoney);
        };
        const int waited = play(false);
        EXPECT_EQ(play(true), waited);
    }
}

TEST(SlotMachineScene, APayAtTheTopOfTheWalletStaysAtTheTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Rig rig("SlotMachine");
    auto* board = FindObjectOfType<SlotMachineBoard>();
    bool paidAtTop = false;
    for (int spin = 0; spin < 200 && !paidAtTop; ++spin) {
        keys::Set(keys::kMoney, kTop);
        const int paidBefore = board->paid();
        rig.PressKey(KeyCode::Space);
        rig.fixture.StepSeconds(2.f);
        ASSERT_FALSE(board->spinning());
        EXPECT_GT(keys::Get(keys::kMoney), 0) << "the wallet wrapped";
        if (board->paid() - paidBefore > 10) {
            paidAtTop = true;
            EXPECT_EQ(keys::Get(keys::kMoney), kTop);
        }
    }
    EXPECT_TRUE(paidAtTop);
}
