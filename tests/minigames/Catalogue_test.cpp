// The mini-games' catalogue: what the registry, the free-play spots, the cards and the scripts read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine_interface/core/Engine.h"
#include "minigames/Catalogue.h"
#include "scenes/Scenes.h"
#include "tests/support/GameProcess.h"

TEST(MiniGameCatalogue, EveryEntryIsWholeUniqueAndRegistered) {
    eng::Engine engine;
    scenes::RegisterAll(engine);
    std::set<std::string> scenes, spots, keys;
    for (const minigames::MiniGameEntry& game : minigames::Catalogue()) {
        const std::string scene(game.scene);
        SCOPED_TRACE(scene);
        EXPECT_TRUE(scenes.insert(scene).second) << "scene listed twice";
        EXPECT_TRUE(spots.insert(std::string(game.spot)).second) << "spot shared";
        EXPECT_TRUE(keys.insert(game.bestKey.name).second) << "best-score key shared";
        EXPECT_TRUE(engine.HasScene(scene));
        EXPECT_FALSE(game.title.empty() || game.sign.empty() || game.card.goal.empty());
        EXPECT_EQ(minigames::FindMiniGameBySpot(game.spot), &game);
    }
    EXPECT_EQ(minigames::FindMiniGame("FreePlay"), nullptr);
    // The game lists the same names for the scripts (the soak), one a line.
    const auto listed = testing_support::RunGame("--list-minigames");
    EXPECT_EQ(listed.exitCode, 0);
    std::string expected;
    for (const minigames::MiniGameEntry& game : minigames::Catalogue())
        expected += (expected.empty() ? "" : "\n") + std::string(game.scene);
    EXPECT_EQ(listed.line, expected);
}
