// A store holding values outside what the modes can use (a damaged or hand-edited file): every
// mode plays on with its fallback and says once which key it did not use.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::Occurrences;

TEST(BadStoredValues, EachModeUsesItsFallbackAndSaysOnceWhichKeyItDidNotUse) {
    const testing_support::TempDir tmp("scenes-test");
    const std::string prefs = tmp.File("prefs.db");
    {
        auto store = eng::PrefsStore::OpenFile(prefs);
        for (auto [key, value] : {std::pair{"GameTime", 999},
                                  {"OpponentFormation", -4},
                                  {"PlayerFlag", 77},
                                  {"OpponentFlag", -1},
                                  {"GameField", 50},
                                  {"IsTournament", 1},
                                  {"TorunamentLevel", 9},
                                  {"UnblockMeLevel", 5000},
                                  {"ShootWallBest", -7}})
            store->SetInt(key, value);
        ASSERT_TRUE(store->Commit());
    }
    const struct {
        const char* scene;
        std::vector<std::string> says;
    } cases[] = {
        {"Soccer1",
         {"\"PlayerFlag\" holds 77, outside 0..31; using 0",
          "\"OpponentFlag\" holds -1, outside 0..31; using 1",
          "\"GameTime\" holds 999, outside 1..60; using 5",
          "\"OpponentFormation\" holds -4, outside 0..4; using 0",
          "\"GameField\" holds 50, outside 0..2; using 0", "\"TorunamentLevel\" holds 9, outside 0..3"}},
        {"Penalty-cx", {"\"PlayerFlag\" holds 77", "\"OpponentFlag\" holds -1"}},
        {"Tournament-cx", {"\"TorunamentLevel\" holds 9, outside 0..3; using 0"}},
        {"UnblockMe", {"\"UnblockMeLevel\" holds 5000, outside 0..23; using 0"}},
        {"ShootWall", {"\"ShootWallBest\" holds -7, outside 0..2147483647; using 0"}},
    };
    for (const auto& c : cases) {
        const auto run =
            testing_support::RunShell(std::string(GAME_BINARY_DIR) + "/app/game --headless --scene " +
                                      c.scene + " --seconds 3 --prefs " + prefs + " >/dev/null");
        EXPECT_EQ(run.exitCode, 0) << c.scene << "\n" << run.line;
        for (const std::string& line : c.says)
            EXPECT_EQ(Occurrences(run.line, "Preferences: " + line), 1) << c.scene << ": " << line << "\n"
                                                                        << run.line;
    }
}

} // namespace
