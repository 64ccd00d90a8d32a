// The frame every mini-game shares: its end panel opens when a round ends, "Again" starts a fresh
// round of the same game, and the panel's Back button leaves like the back key.
#include <gtest/gtest.h>

#include "minigames/slotmachine/SlotMachineBoard.h"
#include "tests/minigames/MiniGameRig.h"

using namespace eng;
using minigame_tests::Rig;

TEST(MiniGameFrame, TheEndPanelOffersAFreshRoundOrTheWayBack) {
    Rig rig("SlotMachine"); // no money: the session ends at once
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

    rig.TapWidget("EndBackButton");
    rig.Step();
    // Back to the free-play world where the build has it, else the hub.
    EXPECT_EQ(rig.fixture.engine().ActiveSceneName(),
              rig.fixture.engine().HasScene("FreePlay") ? "FreePlay" : "Menu");
}
