// A run whose saves fail says so, and a file-size limit fails a write like a full disk instead
// of killing the game.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::Occurrences;

TEST(SavesThatTell, UnderAFileSizeLimitTheRunEndsNormallyAndNamesWhatWasNotSaved) {
    const testing_support::TempDir tmp("app-test");
    const std::string prefs = tmp.File("prefs.db");
    {
        auto store = eng::PrefsStore::OpenFile(prefs);
        store->SetInt("money", 1000);
        ASSERT_TRUE(store->Commit());
    }
    // No file may grow at all: every save of the slot machine's winnings fails.
    const auto run = testing_support::RunShell(
        "ulimit -f 0; exec " + std::string(GAME_BINARY_DIR) +
        "/app/game --headless --scene SlotMachine --autoplay --seconds 30 --seed 2 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.line; // not killed by SIGXFSZ (153)
    EXPECT_EQ(Occurrences(run.line, "{\"scene\":\"SlotMachine\""), 1) << run.line;
    EXPECT_EQ(Occurrences(run.line, "Preferences: not saved at exit: "), 1) << run.line;
    EXPECT_NE(run.line.find("\"money\""), std::string::npos) << run.line;
    EXPECT_NE(run.line.find("(the disk is full)"), std::string::npos) << run.line;
    // What was on disk stays as it was.
    EXPECT_EQ(eng::PrefsStore::OpenFile(prefs)->GetInt("money"), 1000);
}

} // namespace
