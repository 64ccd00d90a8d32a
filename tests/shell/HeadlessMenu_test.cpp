// The game executable runs the menu headless on a store file: the first run writes the fresh
// profile, later runs leave the stored profile as they found it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine_interface/PrefsStore.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

struct GameRun {
    int status = -1;
    std::string line; // the summary line (stdout)
};

GameRun RunMenu(const std::string& prefsPath) {
    std::string cmd = std::string(GAME_BINARY_DIR "/app/game") +
                      " --headless --scene Menu --seconds 6 --prefs '" + prefsPath + "' 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe))
        run.line += buf.data();
    run.status = ::pclose(pipe);
    while (!run.line.empty() && (run.line.back() == '\n' || run.line.back() == '\r'))
        run.line.pop_back();
    return run;
}

// The JSON object or string value after "key": in the summary line (values hold no braces).
std::string Field(const std::string& line, const std::string& key) {
    std::string tag = "\"" + key + "\":";
    size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    size_t start = at + tag.size();
    size_t end = line[start] == '{' ? line.find('}', start) + 1 : line.find_first_of(",}", start + 1);
    if (line[start] == '"') end = line.find('"', start + 1) + 1;
    return line.substr(start, end - start);
}

const char* kFreshProfile = "{\"PlayerBaseInfo\":1,\"experience\":10,\"level\":1,\"wins\":0,\"money\":4000,"
                            "\"adsWatched\":0,\"RewardGot\":0,\"ChosenCar\":0}";

} // namespace

TEST(HeadlessMenu, FirstRunWritesTheProfileAndLaterRunsKeepIt) {
    shell_test::TempDir dir;
    const std::string path = dir.File("prefs.db");

    GameRun first = RunMenu(path);
    ASSERT_EQ(first.status, 0) << first.line;
    EXPECT_EQ(Field(first.line, "scene"), "\"Menu\"");
    EXPECT_EQ(Field(first.line, "quit"), "false");
    EXPECT_EQ(Field(first.line, "profile"), kFreshProfile) << first.line;
    EXPECT_EQ(Field(first.line, "xp_text"), "\"10XP\"");
    EXPECT_EQ(Field(first.line, "money_text"), "\"4000\"");

    GameRun second = RunMenu(path);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(Field(second.line, "profile"), kFreshProfile) << second.line;

    // Progress made elsewhere in the game survives the next start untouched.
    {
        auto store = eng::PrefsStore::OpenFile(path);
        ASSERT_FALSE(store->IsReadOnly());
        store->SetInt("money", 19000);
        store->SetInt("wins", 3);
        store->SetInt("experience", 40);
        store->SetString("PlayerUserName", "Ole \"the\" Kicker");
        ASSERT_TRUE(store->Commit());
    }
    GameRun third = RunMenu(path);
    ASSERT_EQ(third.status, 0);
    EXPECT_EQ(
        Field(third.line, "profile"),
        "{\"PlayerBaseInfo\":1,\"experience\":40,\"level\":1,\"wins\":3,\"money\":19000,\"adsWatched\":0,"
        "\"RewardGot\":0,\"ChosenCar\":0,\"PlayerUserName\":\"Ole \\\"the\\\" Kicker\"}")
        << third.line;
    EXPECT_EQ(Field(third.line, "money_text"), "\"19000\"");
    EXPECT_EQ(Field(third.line, "wins_text"), "\"3\"");
}
