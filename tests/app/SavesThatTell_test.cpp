// A run whose saves fail says so, and a file-size limit fails a write like a full disk instead
// of killing the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "engine_interface/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

namespace {

struct Output {
    int status = -1;
    std::string text; // stdout and stderr
};

Output RunShell(const std::string& command) {
    Output out;
    FILE* pipe = ::popen(("bash -c '" + command + "' 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        out.text.append(buf.data(), n);
    out.status = ::pclose(pipe);
    return out;
}

long Count(const std::string& text, const std::string& what) {
    long n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(SavesThatTell, UnderAFileSizeLimitTheRunEndsNormallyAndNamesWhatWasNotSaved) {
    const testing_support::TempDir tmp("app-test");
    const std::string prefs = tmp.File("prefs.db");
    {
        auto store = eng::PrefsStore::OpenFile(prefs);
        store->SetInt("money", 1000);
        ASSERT_TRUE(store->Commit());
    }
    // No file may grow at all: every save of the slot machine's winnings fails.
    const Output run = RunShell(
        "ulimit -f 0; exec " + std::string(GAME_BINARY_DIR) +
        "/app/game --headless --scene SlotMachine --autoplay --seconds 30 --seed 2 --prefs " + prefs);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.text; // not killed by SIGXFSZ
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.text;
    EXPECT_EQ(Count(run.text, "{\"scene\":\"SlotMachine\""), 1) << run.text;
    EXPECT_EQ(Count(run.text, "Preferences: not saved at exit: "), 1) << run.text;
    EXPECT_NE(run.text.find("\"money\""), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("(the disk is full)"), std::string::npos) << run.text;
    // What was on disk stays as it was.
    EXPECT_EQ(eng::PrefsStore::OpenFile(prefs)->GetInt("money"), 1000);
}

} // namespace
