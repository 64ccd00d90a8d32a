// The game executable run headless: one JSON line, repeatable byte for byte, and clear
// refusals of bad command lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int exitCode;
    std::string out;
};

Result RunGame(const std::string& args) {
    std::string cmd = std::string(GAME_BINARY_DIR) + "/app/game " + args + " 2>/dev/null";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(HeadlessRunner, DemoRunsTwiceWithIdenticalOutput) {
    const std::string args = "--headless --scene Demo --seconds 4 --seed 3 --prefs :memory:";
    Result a = RunGame(args);
    Result b = RunGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"scene\":\"Demo\""), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("\"frames\":240"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("\"game_seconds\":4.000"), std::string::npos) << a.out;
    // Another seed changes the run.
    Result c = RunGame("--headless --scene Demo --seconds 4 --seed 4 --prefs :memory:");
    EXPECT_NE(a.out, c.out);
    // Frame time is honoured: 4 s at 1/30 s is 120 frames.
    Result d = RunGame("--headless --scene Demo --seconds 4 --frame-time 0.0333333333 --prefs :memory:");
    EXPECT_NE(d.out.find("\"frames\":120"), std::string::npos) << d.out;
}

TEST(HeadlessRunner, BadArgumentsExitWithUsage) {
    const char* bad[] = {
        "--headless --scene Demo",                      // no length
        "--headless --scene Demo --frames -3",          // negative
        "--headless --scene Demo --frames ten",         // not a number
        "--headless --scene Demo --seconds 1 --frames 2", // both
        "--headless --scene Demo --frame-time 0 --frames 2",
        "--wat",
        "--headless --frames 2 --scene",                // missing value
    };
    for (const char* args : bad) {
        Result r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.out, "") << args; // nothing on stdout: the usage goes to stderr
    }
    Result unknown = RunGame("--headless --scene NoSuchScene --frames 2 --prefs :memory:");
    EXPECT_EQ(unknown.exitCode, 2);
}
