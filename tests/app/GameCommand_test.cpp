// The game executable run as a player or CI runs it: a screenshot without a display, and the
// quit path when the system sends SIGTERM.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/Screenshot.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

const std::string kGame = std::string(GAME_BINARY_DIR) + "/app/game";

TEST(GameCommand, OffscreenScreenshotShowsTheDemoScene) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string png = tmp.File("game_demo_shot.png");
    std::remove(png.c_str());
    std::string cmd = "env -u DISPLAY " + kGame + " --offscreen --scene Demo --screenshot " + png +
                      " --frames 60 --width 640 --height 360 --prefs :memory: 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    app::RgbaImage img = app::LoadPng(png);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    // The sky of the demo camera at the top, grass in the lower middle, and many colours in all.
    const std::uint8_t* sky = img.At(560, 50);
    EXPECT_NEAR(sky[0], 115, 6);
    EXPECT_NEAR(sky[1], 166, 6);
    EXPECT_NEAR(sky[2], 230, 6);
    const std::uint8_t* grass = img.At(420, 300);
    EXPECT_GT(grass[1], grass[0] + 40);
    EXPECT_GT(grass[1], grass[2] + 40);
    std::vector<int> seen(4096, 0);
    int distinct = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        int key = (img.pixels[i] >> 4) << 8 | (img.pixels[i + 1] >> 4) << 4 | (img.pixels[i + 2] >> 4);
        if (!seen[static_cast<size_t>(key)]++) ++distinct;
    }
    EXPECT_GT(distinct, 40);
    std::remove(png.c_str());
}

TEST(GameCommand, AScreenshotThatCannotBeWrittenFailsTheRunWithTheReason) {
    const testing_support::TempDir tmp("app-test");
    const std::string err = tmp.File("shot.err");
    // A device that takes no data, and a folder that does not exist.
    for (const std::string& target : {std::string("/dev/full"), tmp.File("no/such/folder/shot.png")}) {
        const std::string cmd = "env -u DISPLAY " + kGame + " --offscreen --scene Demo --screenshot " +
                                target + " --frames 2 --width 320 --height 200 --prefs :memory: 2>" + err +
                                " >/dev/null";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << target;
        EXPECT_EQ(WEXITSTATUS(status), 1) << target;
        std::ifstream in(err);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("could not write the screenshot " + target + ": "), std::string::npos) << text;
    }
}

TEST(GameCommand, SigtermEndsTheGameThroughTheQuitPath) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string err = tmp.File("game_sigterm.err");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {kGame, "--offscreen", "--scene", "Demo",    "--width",
                                     "160", "--height",    "90",      "--prefs", ":memory:"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, kGame.c_str(), &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // Wait until the window is up (its stop handlers are in place), then a little into its frames.
    auto logText = [&] {
        std::ifstream in(err);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    for (int i = 0; i < 400 && logText().find("Window open") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(logText().find("Window open"), std::string::npos) << logText();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end within 5 s of SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(logText().find("Application quit requested"), std::string::npos) << logText();
}

} // namespace
