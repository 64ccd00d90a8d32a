// The frame every mini-game shares: its end panel opens when a round ends, "Again" starts a fresh
// round of the same game, and the panel's Back button leaves like the back key.
#include <gtest/gtest.h>

#include <limits>

#include "minigames/Catalogue.h"
#include "minigames/common/MiniGame.h"
#include "minigames/homelaybricks/HomeLayBricksBoard.h"
#include "minigames/slotmachine/SlotMachineBoard.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"
#include "tests/minigames/MiniGameRig.h"
#include "tests/support/Layout.h"

using namespace eng;
using minigame_tests::Rig;

TEST(MiniGameFrame, TheEndPanelOffersAFreshRoundOrTheWayBack) {
    Rig rig("SlotMachine");
    shell::prefs::Set(shell::prefs::kMoney, 1000);
    ASSERT_TRUE(rig.fixture.engine().LoadSceneNow("SlotMachine"));
    rig.Step();
    rig.TapWidget("CashOutButton"); // the session ends
    ASSERT_EQ(rig.Field("finished"), "true");
    GameObject* panel = rig.fixture.scene().Find("EndPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    Ref<minigames::slotmachine::SlotMachineBoard> before =
        FindObjectOfType<minigames::slotmachine::SlotMachineBoard>();
    rig.TapWidget("AgainButton");
    rig.Step();
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "SlotMachine");
    EXPECT_FALSE(before) << "the scene was built afresh";
    ASSERT_NE(FindObjectOfType<minigames::slotmachine::SlotMachineBoard>(), nullptr);

    EXPECT_EQ(rig.Field("finished"), "false");
    rig.TapWidget("CashOutButton");
    rig.TapWidget("EndBackButton");
    rig.Step();
    // Back to the free-play world where the build has it, else the hub.
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(),
              rig.fixture.engine().HasScene("FreePlay") ? "FreePlay" : "Menu");
}

// A first start opens the game's how-to-play card; while it or the settings screen is open the
// round holds still (no time, no taps, no keys) and Escape closes them instead of leaving.
TEST(MiniGameFrame, TheHowToPlayCardAndTheSettingsHoldTheRoundAndEscapeClosesThem) {
    using minigames::homelaybricks::HomeLayBricksBoard;
    Rig rig("HomeLayBricks", false, 1, /*firstStart=*/true);
    auto* card = FindObjectOfType<shell::HowToPlayCard>(true);
    auto* board = FindObjectOfType<HomeLayBricksBoard>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(card->isOpen()) << "the first start shows the card";
    const Vector2 field =
        rig.fixture.scene().Find("Field")->GetComponent<RectTransform>()->ScreenRect().center();

    const float left = board->sliderLeft();
    rig.Tap(field); // under the card
    rig.PressKey(KeyCode::Space);
    rig.Step(30);
    EXPECT_EQ(board->tower().height(), 0) << "no brick dropped through the card";
    EXPECT_EQ(board->sliderLeft(), left) << "the brick waits while the card is read";

    rig.PressKey(KeyCode::Escape);
    EXPECT_FALSE(card->isOpen());
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "HomeLayBricks") << "Escape closed the card only";
    EXPECT_EQ(PlayerPrefs::GetInt(shell::prefs::HowToPlaySeenKey("HomeLayBricks")), 1);
    rig.Step(30);
    EXPECT_NE(board->sliderLeft(), left) << "the round goes on";

    rig.PressKey(KeyCode::Escape); // the pause panel
    EXPECT_TRUE(Time::paused());
    const float held = board->sliderLeft();
    rig.TapWidget("SettingsButton");
    auto* settings = FindObjectOfType<shell::SettingsScreen>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isOpen());
    rig.PressKey(KeyCode::Space);
    rig.Step(30);
    EXPECT_EQ(board->tower().height(), 0);
    EXPECT_EQ(board->sliderLeft(), held) << "paused";
    rig.PressKey(KeyCode::Escape);
    EXPECT_FALSE(settings->isOpen());
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "HomeLayBricks");
    EXPECT_TRUE(Time::paused()) << "Escape closed the settings, not the pause";

    rig.TapWidget("HowToPlayButton");
    EXPECT_TRUE(card->isOpen()) << "the card stays at hand after the first start";
    rig.TapWidget("CloseHowToPlayButton");
    EXPECT_FALSE(card->isOpen());
    rig.TapWidget("ResumeButton");
    EXPECT_FALSE(Time::paused());
    rig.PressKey(KeyCode::Space);
    EXPECT_EQ(board->tower().height() + (rig.Field("finished") == "true" ? 1 : 0), 1) << "play resumes";
    rig.Leave();
    EXPECT_NE(rig.fixture.engine().ActiveSceneName(), "HomeLayBricks") << "the pause panel's way out";
    EXPECT_FALSE(Time::paused());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(MiniGameFrame, EveryGameHasItsCardButTheAutoplayerPlaysWithoutIt) {
    for (const minigames::MiniGameEntry& game : minigames::Catalogue()) {
        const std::string scene(game.scene);
        EXPECT_EQ(game.card.mode, scene);
        EXPECT_FALSE(game.card.goal.empty()) << scene;
        Rig rig(scene, /*autoplay=*/true, 1, /*firstStart=*/true);
        auto* card = FindObjectOfType<shell::HowToPlayCard>(true);
        ASSERT_NE(card, nullptr) << scene;
        EXPECT_FALSE(card->isOpen()) << scene;
        EXPECT_NE(rig.fixture.scene().FindIncludingInactive("HowToPlayButton"), nullptr) << scene;
    }
}

// Upright on a phone, each board is sized by the short side and the top row's pieces stay apart
// and on the screen; wide screens keep the whole layout on screen too.
TEST(MiniGameFrame, EveryBoardFillsAnUprightPhoneAndTheTopRowStaysApart) {
    struct Case {
        const char* scene;
        const char* board;
    } cases[] = {{"MenuCHECKERS", "Board"},  {"pzcman", "Maze"},          {"UnblockMe", "Tray"},
                 {"HomeLayBricks", "Field"}, {"ShootingBubble", "Field"}, {"SlotMachine", "Cabinet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Rig rig(c.scene);
        auto screens = testing_support::LayoutScreens();
        screens.push_back({540, 1170, "phone upright"});
        screens.push_back({1170, 540, "phone sideways"});
        for (const auto& screen : screens) {
            SCOPED_TRACE(screen.what);
            rig.fixture.input().SetScreenSize(screen.width, screen.height);
            rig.Step();
            const Rect board = testing_support::ScreenRectOf(rig.fixture.scene(), c.board);
            EXPECT_TRUE(testing_support::Inside(board, testing_support::WholeScreen()));
            if (screen.height > screen.width)
                EXPECT_GT(board.size.x, 0.65f * static_cast<float>(screen.width))
                    << "sized by the short side";
            const std::vector<std::string> top{"BackButton", "Title", "ScoreText", "BestText"};
            for (size_t i = 0; i < top.size(); ++i) {
                const Rect a = testing_support::ScreenRectOf(rig.fixture.scene(), top[i]);
                EXPECT_TRUE(testing_support::Inside(a, testing_support::WholeScreen())) << top[i];
                EXPECT_FALSE(testing_support::Overlaps(a, board)) << top[i];
                for (size_t j = i + 1; j < top.size(); ++j)
                    EXPECT_FALSE(testing_support::Overlaps(
                        a, testing_support::ScreenRectOf(rig.fixture.scene(), top[j])))
                        << top[i] << " over " << top[j];
            }
        }
    }
}

// A score at the top of the range stays there, and so does the best score stored from it.
TEST(MiniGameFrame, PointsAddedAtTheTopOfTheRangeHoldTheScoreAndTheBestThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Rig rig("ShootWall");
    auto* game = FindObjectOfType<minigames::MiniGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->bestKey.name[0], '\0');
    game->SetScore(kTop - 5);
    game->AddScore(10);
    EXPECT_EQ(game->score(), kTop);
    game->Finish(true, "Done", "");
    EXPECT_EQ(shell::prefs::Get(game->bestKey), kTop);
}
