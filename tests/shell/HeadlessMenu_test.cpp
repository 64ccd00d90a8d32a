// The game executable runs the menu headless on a store file: the first run writes the fresh
// profile, later runs leave the stored profile as they found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameProcess.h"

namespace {

using testing_support::GameRun;
using testing_support::JsonField;

// The quotes are added here, so callers pass the bare path.
GameRun RunMenu(const std::string& prefsPath) {
    return testing_support::RunGame("--headless --scene Menu --seconds 6 --prefs '" + prefsPath + "'");
}

// The report is compared as exact text, so key order and spacing count as much as the values. A
// new profile key or a changed default needs an edit here and in the longer literal of the third
// run.
const char* kFreshProfile = "{\"PlayerBaseInfo\":1,\"experience\":10,\"level\":1,\"wins\":0,\"money\":4000,"
                            "\"adsWatched\":0,\"RewardGot\":0,\"ChosenCar\":0}";

} // namespace

TEST(HeadlessMenu, FirstRunWritesTheProfileAndLaterRunsKeepIt) {
    shell_test::TempDir dir;
    const std::string path = dir.File("prefs.db");

    GameRun first = RunMenu(path);
    ASSERT_EQ(first.exitCode, 0) << first.line;
    EXPECT_EQ(JsonField(first.line, "scene"), "\"Menu\"");
    EXPECT_EQ(JsonField(first.line, "quit"), "false");
    EXPECT_EQ(JsonField(first.line, "profile"), kFreshProfile) << first.line;
    EXPECT_EQ(JsonField(first.line, "xp_text"), "\"10XP\"");
    EXPECT_EQ(JsonField(first.line, "money_text"), "\"4000\"");

    // Expecting the same text again shows that a second start neither resets the profile nor adds
    // to it.
    GameRun second = RunMenu(path);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(JsonField(second.line, "profile"), kFreshProfile) << second.line;

    // Progress made elsewhere in the game survives the next start untouched.
    {
        // The inner scope ends this handle's life before the third run opens the same path from
        // another process.
        auto store = eng::PrefsStore::OpenFile(path);
        ASSERT_FALSE(store->IsReadOnly());
        store->SetInt("money", 19000);
        store->SetInt("wins", 3);
        store->SetInt("experience", 40);
        // The quotes inside the name test the escaping: the report must show them with backslashes
        // to stay valid JSON.
        store->SetString("PlayerUserName", "Ole \"the\" Kicker");
        ASSERT_TRUE(store->Commit());
    }
    GameRun third = RunMenu(path);
    ASSERT_EQ(third.exitCode, 0);
    // Only the stored keys differ from the fresh profile: level stays 1 although experience is now
    // 40, and PlayerUserName appears because it now has a value.
    EXPECT_EQ(
        JsonField(third.line, "profile"),
        "{\"PlayerBaseInfo\":1,\"experience\":40,\"level\":1,\"wins\":3,\"money\":19000,\"adsWatched\":0,"
        "\"RewardGot\":0,\"ChosenCar\":0,\"PlayerUserName\":\"Ole \\\"the\\\" Kicker\"}")
        << third.line;
    EXPECT_EQ(JsonField(third.line, "money_text"), "\"19000\"");
    EXPECT_EQ(JsonField(third.line, "wins_text"), "\"3\"");
}
