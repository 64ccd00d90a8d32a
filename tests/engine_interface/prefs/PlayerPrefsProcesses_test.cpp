// The preferences store across processes: a game killed at any moment loses nothing it was told
// is saved, and a second game process on the same store stays read-only.
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "tests/engine_interface/prefs/PlayerPrefsTestFiles.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace eng;
using prefs_test::Query;
using prefs_test::TempDir;

namespace {

constexpr int kSpread = 50; // frame f also writes "k<f % kSpread>" = f

// The child: one store, frames that each change several keys and commit them, and one
// acknowledgement per committed frame (the frame number, written after the commit returned).
[[noreturn]] void RunFrames(const std::string& path, int ackFd) {
    auto store = PrefsStore::OpenFile(path);
    if (store->IsReadOnly()) ::_exit(2);
    int frame = store->GetInt("frame");
    std::string blob = store->GetString("blob", std::string(6000, 'a')); // spans overflow pages
    for (;;) {
        ++frame;
        store->SetInt("frame", frame);
        store->SetInt("k" + std::to_string(frame % kSpread), frame);
        blob[static_cast<size_t>(frame) % blob.size()] = static_cast<char>('a' + frame % 26);
        store->SetString("blob", blob);
        store->SetFloat("half", static_cast<float>(frame) * 0.5f);
        store->SetInt("mirror", frame); // the last write of the frame
        if (!store->CommitIfDirty()) ::_exit(3);
        if (::write(ackFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) ::_exit(4);
    }
}

// Kills the child once it has acknowledged `frames` more frames (0: at once, perhaps before the
// store is open), after a further `extra` so the kill lands anywhere in the frame under way.
// Returns the last acknowledged frame (or `previous` if none).
int RunAndKill(const std::string& path, int frames, std::chrono::microseconds extra, int previous,
               int& status) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunFrames(path, fds[1]);
    }
    ::close(fds[1]);
    int last = previous, frame = 0;
    for (int seen = 0;
         seen < frames && ::read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame); ++seen)
        last = frame;
    std::this_thread::sleep_for(extra);
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame))
        last = frame;
    ::close(fds[0]);
    return last;
}

TEST(PrefsCrash, KilledAtRandomMomentsKeepsEveryAcknowledgedFrame) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // From "before the store is open" to a few dozen frames in, counted in acknowledged frames
    // (not wall-clock time, which a slow disk stretches), then anywhere within the next frame.
    std::uniform_int_distribution<int> framesIn(0, 40);
    std::uniform_int_distribution<int> extraUs(0, 3000);

    int acknowledged = 0;
    int waitedFor = 0; // frames the children were let acknowledge before their kill
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int status = 0;
        const int frames = framesIn(rng);
        waitedFor += frames;
        acknowledged =
            RunAndKill(path, frames, std::chrono::microseconds(extraUs(rng)), acknowledged, status);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself: " << status;
        if (!prefs_test::Exists(path)) {
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        // What the next run of the game finds: a sound file with every acknowledged frame,
        // at most the one frame committed but not yet acknowledged, and whole frames only.
        ASSERT_EQ(Query(path, "PRAGMA integrity_check"), "ok");
        LogCapture log;
        auto store = PrefsStore::OpenFile(path);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        const int frame = store->GetInt("frame");
        ASSERT_GE(frame, acknowledged);
        ASSERT_LE(frame, acknowledged + 1);
        EXPECT_EQ(store->GetInt("mirror"), frame);
        EXPECT_EQ(store->GetFloat("half"), static_cast<float>(frame) * 0.5f);
        for (int f = std::max(1, frame - kSpread + 1); f <= frame; ++f)
            EXPECT_EQ(store->GetInt("k" + std::to_string(f % kSpread)), f);
        if (frame > 0) {
            EXPECT_EQ(store->GetString("blob")[static_cast<size_t>(frame) % 6000], 'a' + frame % 26);
        }
        acknowledged = frame; // the next child continues from what is stored
    }
    EXPECT_GE(acknowledged, waitedFor) << "every frame waited for was acknowledged and kept";
}

// A second game process sees the saved values, keeps its own changes in memory, saves nothing,
// and says so; once the first process is gone, the next one writes again.
TEST(PrefsTwoProcesses, TheSecondOneIsReadOnly) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PrefsStore::OpenFile(path);
        store->SetInt("money", 4000);
        ASSERT_TRUE(store->Commit());
    }
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    if (child == 0) { // the first game: holds the store until told to quit
        auto store = PrefsStore::OpenFile(path);
        store->SetInt("money", 5000);
        const char ready = store->IsReadOnly() || !store->Commit() ? 'x' : 'r';
        char quit;
        if (::write(toParent[1], &ready, 1) != 1 || ::read(toChild[0], &quit, 1) != 1) ::_exit(5);
        store.reset();
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'r');
    {
        LogCapture log;
        auto second = PrefsStore::OpenFile(path);
        EXPECT_TRUE(second->IsReadOnly());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("in use by another game process"));
        EXPECT_EQ(second->GetInt("money"), 5000);
        second->SetInt("money", 1);
        EXPECT_EQ(second->GetInt("money"), 1);
        EXPECT_FALSE(second->CommitIfDirty());
        EXPECT_TRUE(second->IsDirty());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(::write(toChild[1], "q", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);

    auto next = PrefsStore::OpenFile(path);
    EXPECT_FALSE(next->IsReadOnly());
    EXPECT_EQ(next->GetInt("money"), 5000);
}

// The lock file is opened close-on-exec: a program the game starts must not inherit it and keep
// the store locked after the game has ended.
TEST(PrefsLock, TheLockFileIsNotInheritedByProgramsTheGameStarts) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = PrefsStore::OpenFile(path);
    ASSERT_FALSE(store->IsReadOnly());
    int lockFd = -1;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(e.path(), ec);
        if (!ec && target.string() == path + ".lock") lockFd = std::stoi(e.path().filename().string());
    }
    ASSERT_GE(lockFd, 0) << "the store holds its lock file open";
    const int flags = ::fcntl(lockFd, F_GETFD);
    ASSERT_GE(flags, 0);
    EXPECT_TRUE(flags & FD_CLOEXEC);
}

} // namespace
