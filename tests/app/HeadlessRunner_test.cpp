// The game executable run headless: one JSON line, repeatable byte for byte, and clear
// refusals of bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

extern char** environ;

using testing_support::GameRun;
using testing_support::RunGame;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

TEST(HeadlessRunner, DemoRunsTwiceWithIdenticalOutput) {
    const std::string args = "--headless --scene Demo --seconds 4 --seed 3 --prefs :memory:";
    GameRun a = RunGame(args);
    GameRun b = RunGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.line;
    EXPECT_EQ(a.line, b.line);
    EXPECT_NE(a.line.find("\"scene\":\"Demo\""), std::string::npos) << a.line;
    EXPECT_NE(a.line.find("\"frames\":240"), std::string::npos) << a.line;
    EXPECT_NE(a.line.find("\"game_seconds\":4.000"), std::string::npos) << a.line;
    EXPECT_TRUE(nlohmann::json::accept(a.line)) << a.line;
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
        "--headless --scene Demo --frame-time 0 --frames 2", "--wat",
        "--headless --frames 2 --scene", // missing value
        // Runs that would never end, or whose frame count would overflow to nothing.
        "--headless --scene Demo --frames 1000000000000", "--headless --scene Demo --seconds 1e12",
        "--headless --scene Demo --seconds 100 --frame-time 1e-9", "--headless --scene Demo --seconds 1e300",
        "--headless --scene Demo --seconds 1 --frame-time 1e-30",
        "--headless --scene Demo --seconds 86400 --frame-time 0.0001", // each fine, together too long
        // Longer than the engine steps whole: the run would get less game time than asked.
        "--headless --scene Demo --seconds 100 --frame-time 0.5",
        "--headless --scene Demo --frames 2 --frame-time 1",
        // Not plainly decimal.
        "--headless --scene Demo --seconds 0x10", "--headless --scene Demo --frames ' 5'",
        "--headless --scene Demo --seconds -0", "--headless --scene Demo --seconds 0",
        "--headless --scene Demo --frames 2 --seed 0x10",
        "--headless --scene Demo --frames 2 --frames 3", // given twice
        "--headless --scene '' --frames 2",              // an empty scene name is no scene
    };
    for (const char* args : bad) {
        GameRun r = RunGame(std::string(args) + " --prefs :memory:");
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.line, "") << args; // nothing on stdout: the usage goes to stderr
    }
    // The limits themselves are fine.
    EXPECT_EQ(
        RunGame("--headless --scene Demo --frames 1 --seed 18446744073709551615 --prefs :memory:").exitCode,
        0);
    EXPECT_EQ(RunGame("--headless --scene Demo --seconds .5 --frame-time 0.0001 --prefs :memory:").exitCode,
              0);
    // The longest frame allowed is stepped whole: game time is what --seconds asked for.
    GameRun longest =
        RunGame("--headless --scene Demo --seconds 100 --frame-time 0.3333333 --prefs :memory:");
    EXPECT_EQ(longest.exitCode, 0);
    EXPECT_NEAR(std::stod(testing_support::JsonField(longest.line, "game_seconds")), 100.0, 0.01)
        << longest.line;
}

TEST(HeadlessRunner, AnUnknownSceneGetsTheUsageAndTheListWithoutRawControlCharacters) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string err = tmp.File("game_unknown_scene.err");
    const std::string cmd = std::string(GAME_BINARY_DIR) +
                            "/app/game --headless --scene \"$(printf 'No\\033[31mScene')\" --frames 2 "
                            "--prefs :memory: 2>" +
                            err + " >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string text = ReadFile(err);
    EXPECT_NE(text.find("usage: game"), std::string::npos) << text;
    EXPECT_NE(text.find("Match"), std::string::npos) << text; // the known scenes
    EXPECT_NE(text.find("No\\x1b[31mScene"), std::string::npos) << text;
    EXPECT_EQ(text.find('\033'), std::string::npos) << "the escape byte reached the terminal";
}

TEST(HeadlessRunner, WithoutADisplayAWindowedRunSaysSoAndExits) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string err = tmp.File("game_no_display.err");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " +
                            std::string(GAME_BINARY_DIR) + "/app/game --scene Demo --prefs :memory: 2>" +
                            err + " >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 means it ran until the timeout";
    EXPECT_NE(ReadFile(err).find("no display"), std::string::npos) << ReadFile(err);
}

// A headless run ended by the system finishes its frame, commits the store (checkpointing and
// removing the write-ahead file), prints its summary and exits with 128 + the signal.
TEST(HeadlessRunner, StopSignalsEndTheRunWithTheSummaryAndAClosedStore) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const testing_support::TempDir tmp("app-test"); // not shared with another run
        const std::string dir = tmp.Path() + "/";
        const std::string db = dir + "game_signal_" + std::to_string(sig) + ".db";
        const std::string out = db + ".out";
        for (const char* suffix : {"", "-wal", "-shm", ".lock"})
            std::remove((db + suffix).c_str());
        const std::string game = std::string(GAME_BINARY_DIR) + "/app/game";
        std::vector<std::string> args = {game,        "--headless", "--scene", "Match", "--autoplay",
                                         "--seconds", "80000",      "--prefs", db};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, game.c_str(), &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        // The store's open creates the write-ahead file: the run has started (perhaps not its frames).
        for (int i = 0; i < 400 && !Exists(db + "-wal"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_TRUE(Exists(db + "-wal"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // some frames run
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of stopping";
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        const std::string line = ReadFile(out);
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        const auto summary = nlohmann::json::parse(line);
        EXPECT_EQ(summary.at("signal"), sig);
        // The frames run before the signal, and the game time they made.
        const long frames = summary.at("frames").get<long>();
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 80000L * 60);
        EXPECT_NEAR(summary.at("game_seconds").get<double>(), frames / 60.0, 0.002);
        EXPECT_FALSE(Exists(db + "-wal")) << "the write-ahead file was left behind";
    }
}

// "log_lines" counts the log lines of the run's frames: the lines on stderr, less those of the
// start-up (none here, with the store in memory).
TEST(HeadlessRunner, LogLinesCountTheLinesTheRunLogged) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string base = tmp.File("game_log_lines");
    const std::string cmd =
        std::string(GAME_BINARY_DIR) +
        "/app/game --headless --scene Match --autoplay --seconds 60 --seed 5 --prefs :memory: >" + base +
        ".out 2>" + base + ".err";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string err = ReadFile(base + ".err");
    const long lines = std::count(err.begin(), err.end(), '\n');
    const auto summary = nlohmann::json::parse(ReadFile(base + ".out"));
    EXPECT_GT(lines, 0) << "this run logs something";
    EXPECT_EQ(summary.at("log_lines").get<long>(), lines);
}

// The demo's counters by its schedule: a tick each whole second from 1 s, and each of the eight
// wanderers turns every half second from 0.5 s. In 4.25 s: 4 ticks and 8 x 8 turns.
TEST(HeadlessRunner, DemoCountersFollowTheirSchedules) {
    const GameRun run = RunGame("--headless --scene Demo --seconds 4.25 --prefs :memory:");
    ASSERT_EQ(run.exitCode, 0);
    const auto summary = nlohmann::json::parse(run.line);
    EXPECT_EQ(summary.at("frames"), 255);
    EXPECT_EQ(summary.at("ticks"), 4);
    EXPECT_EQ(summary.at("turns"), 64);
}
