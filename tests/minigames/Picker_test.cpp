// The hub's way to the mini-games: the picker opens each game, the game's back button returns to
// the picker and the picker's to the menu; a game opened from the world still returns there.
#include <gtest/gtest.h>

#include <limits>

#include "minigames/Catalogue.h"
#include "minigames/Picker.h"
#include "minigames/common/MiniGame.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using minigame_tests::Rig;

TEST(MiniGamePicker, OpensEveryGameAndTheWayBackLeadsThroughItToTheMenu) {
    for (const minigames::MiniGameEntry& game : minigames::Catalogue()) {
        const std::string scene(game.scene);
        SCOPED_TRACE(scene);
        Rig rig(minigames::kPickerScene, false, 1, false,
                [&] { PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(scene), 1); });
        rig.TapWidget(scene + "PickButton");
        rig.Step(2);
        ASSERT_EQ(rig.fixture.engine().ActiveSceneName(), scene);
        rig.TapWidget("BackButton");
        rig.TapWidget("LeaveButton");
        rig.Step(2);
        ASSERT_EQ(rig.fixture.engine().ActiveSceneName(), minigames::kPickerScene);
        rig.PressKey(KeyCode::Escape);
        rig.Step(2);
        EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "Menu");
    }
    // Opened some other way (a free-play spot), a game goes back to the world as before.
    Rig rig("pzcman");
    rig.Leave();
    rig.Step(2);
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(), "FreePlay");
}

TEST(MiniGameFrame, AWonRoundPaysIntoTheProfileSaturatingAtTheTop) {
    namespace prefs = shell::prefs;
    Rig rig("MenuCHECKERS");
    prefs::Set(prefs::kMoney, std::numeric_limits<int>::max() - 10);
    prefs::Set(prefs::kExperience, 100);
    auto* game = FindObjectOfType<minigames::MiniGame>();
    ASSERT_NE(game, nullptr);
    game->Finish(false, "Lost", "");
    EXPECT_EQ(prefs::Get(prefs::kExperience), 100) << "a loss pays nothing";
    game->Finish(true, "Won", "");
    EXPECT_EQ(prefs::Get(prefs::kMoney), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs::Get(prefs::kExperience), 100 + minigames::MiniGame::kWinExperience);
    EXPECT_EQ(prefs::Get(prefs::kMiniGameWins), 1);
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty()) << "committed at once";
}
