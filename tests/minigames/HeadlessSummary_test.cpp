// Every mini-game runs headless through the game executable with its autoplayer: one summary
// line with the shared fields, repeated byte for byte for the same seed and frame time.
#include <gtest/gtest.h>

#include <string>

#include "minigames/Catalogue.h"
#include "tests/support/GameProcess.h"

using testing_support::JsonField;
using testing_support::RunGame;

TEST(MiniGamesHeadless, EachGameSummarisesItsRunTheSameWayForTheSameSeed) {
    for (const minigames::MiniGameEntry& game : minigames::Catalogue()) {
        const std::string scene(game.scene);
        const std::string args = std::string("--headless --scene ") + scene +
                                 " --autoplay --seconds 40 --frame-time 0.0166667 --seed 5 --prefs :memory:";
        auto first = RunGame(args);
        ASSERT_EQ(first.exitCode, 0) << scene;
        EXPECT_EQ(JsonField(first.line, "scene"), std::string("\"") + scene + "\"");
        for (const char* field : {"score", "best", "finished", "nonfinite_frames"})
            EXPECT_FALSE(JsonField(first.line, field).empty()) << scene << " lacks " << field;
        EXPECT_EQ(JsonField(first.line, "nonfinite_frames"), "0") << scene;
        EXPECT_EQ(RunGame(args).line, first.line) << scene;
    }
}
