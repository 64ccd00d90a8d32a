// The game executable run headless: one JSON line, repeatable byte for byte, and clear
// refusals of bad command lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

using testing_support::GameRun;
using testing_support::RunGame;

TEST(HeadlessRunner, DemoRunsTwiceWithIdenticalOutput) {
    const std::string args = "--headless --scene Demo --seconds 4 --seed 3 --prefs :memory:";
    GameRun a = RunGame(args);
    GameRun b = RunGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.line;
    EXPECT_EQ(a.line, b.line);
    EXPECT_NE(a.line.find("\"scene\":\"Demo\""), std::string::npos) << a.line;
    EXPECT_NE(a.line.find("\"frames\":240"), std::string::npos) << a.line;
    EXPECT_NE(a.line.find("\"game_seconds\":4.000"), std::string::npos) << a.line;
    // Another seed changes the run.
    GameRun c = RunGame("--headless --scene Demo --seconds 4 --seed 4 --prefs :memory:");
    EXPECT_NE(a.line, c.line);
    // Frame time is honoured: 4 s at 1/30 s is 120 frames.
    GameRun d = RunGame("--headless --scene Demo --seconds 4 --frame-time 0.0333333333 --prefs :memory:");
    EXPECT_NE(d.line.find("\"frames\":120"), std::string::npos) << d.line;
}

TEST(HeadlessRunner, BadArgumentsExitWithUsage) {
    const char* bad[] = {
        "--headless --scene Demo",                        // no length
        "--headless --scene Demo --frames -3",            // negative
        "--headless --scene Demo --frames ten",           // not a number
        "--headless --scene Demo --seconds 1 --frames 2", // both
        "--headless --scene Demo --frame-time 0 --frames 2",
        "--wat",
        "--headless --frames 2 --scene", // missing value
    };
    for (const char* args : bad) {
        GameRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.line, "") << args; // nothing on stdout: the usage goes to stderr
    }
    GameRun unknown = RunGame("--headless --scene NoSuchScene --frames 2 --prefs :memory:");
    EXPECT_EQ(unknown.exitCode, 2);
}
