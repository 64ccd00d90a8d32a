// The preferences store against bad files and a full disk: nothing is overwritten, nothing
// crashes, the log says what happened once, and values in memory are never lost.
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "tests/engine_interface/prefs/PlayerPrefsTestFiles.h"

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace eng;
using prefs_test::Exists;
using prefs_test::Query;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

// A sound store of ours with enough data to span many pages, closed (WAL checkpointed away).
void MakeStore(const std::string& path, int keys = 300) {
    auto store = PrefsStore::OpenFile(path);
    for (int i = 0; i < keys; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->SetInt("coins", 4000);
    ASSERT_TRUE(store->Commit());
}

void MakeForeign(const std::string& path, const char* schema) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void Overwrite(const std::string& path, long offset, const std::string& bytes) {
    std::string data = ReadBytes(path);
    ASSERT_LE(offset + bytes.size(), data.size());
    data.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    WriteBytes(path, data);
}

struct BadFile {
    const char* name;
    const char* tag; // the word in the quarantine name
    std::function<void(const std::string& path)> make;
};

const BadFile kBadFiles[] = {
    {"text", "notsqlite", [](const std::string& p) { WriteBytes(p, "money=4000\nlevel=3\n"); }},
    {"shorter than a header", "notsqlite", [](const std::string& p) { WriteBytes(p, "SQLite fo"); }},
    {"truncated", "damaged",
     [](const std::string& p) {
         MakeStore(p);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 3 + 100);
     }},
    {"overwritten header", "notsqlite",
     [](const std::string& p) {
         MakeStore(p);
         Overwrite(p, 0, std::string(100, '\xAB'));
     }},
    {"damaged page", "damaged",
     [](const std::string& p) {
         MakeStore(p);
         Overwrite(p, 4096 * 3, std::string(4096, '\x5A'));
     }},
    {"another program's database", "foreign",
     [](const std::string& p) {
         MakeForeign(p,
                     "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ana', 3);");
     }},
    {"another program's table named prefs", "foreign",
     [](const std::string& p) {
         MakeForeign(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); "
                        "INSERT INTO prefs VALUES('coins', 'int', 1);");
     }},
    {"newer format", "newer",
     [](const std::string& p) {
         MakeStore(p);
         EXPECT_EQ(Query(p, "PRAGMA user_version = 2"), "");
     }},
};

TEST(PrefsBadFiles, AreMovedAsideIntactAndTheGameStartsFromDefaults) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        bad.make(path);
        const std::string original = ReadBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        auto store = PrefsStore::OpenFile(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->IsReadOnly());
        EXPECT_EQ(store->Size(), 0u);
        EXPECT_EQ(store->GetInt("coins"), 0);
        ASSERT_EQ(log.Lines().size(), 1u) << "exactly one clear line";
        EXPECT_NE(log.Lines()[0].find("moved it aside"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];

        const auto moved = dir.Names("prefs.db.quarantine-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_NE(moved[0].find(bad.tag), std::string::npos) << moved[0];
        EXPECT_EQ(ReadBytes(dir.File(moved[0])), original) << "the bad file is kept byte for byte";

        // The fresh store at the old path works and keeps what is written now.
        store->SetInt("coins", 5);
        EXPECT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("coins"), 5);
    }
}

// A newer file usually has its WAL next to it: both move, under matching names, and stay
// readable together (so the newer build can be pointed at them).
TEST(PrefsBadFiles, AWalMovesWithItsDatabase) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string snapshot = dir.File("snap.db");
    {
        // Another connection writes a newer-format store and is "killed" with its WAL in place:
        // copy the files while it is still open.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value) "
                     "WITHOUT ROWID; PRAGMA application_id = 1349666353; PRAGMA user_version = 7; "
                     "INSERT INTO prefs VALUES('coins', 'int', 77);",
                     nullptr, nullptr, nullptr);
        std::filesystem::copy_file(path, snapshot);
        std::filesystem::copy_file(path + "-wal", snapshot + "-wal");
        sqlite3_close(db);
        std::filesystem::remove(path);
        std::filesystem::rename(snapshot, path);
        std::filesystem::rename(snapshot + "-wal", path + "-wal");
    }
    const std::string wal = ReadBytes(path + "-wal");
    ASSERT_FALSE(wal.empty());

    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_TRUE(log.Contains("newer version"));
    EXPECT_FALSE(store->HasKey("coins"));
    store.reset();

    const auto moved = dir.Names("prefs.db.quarantine-");
    ASSERT_EQ(moved.size(), 1u);
    const std::string quarantined = dir.File(moved[0]);
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_EQ(ReadBytes(quarantined + "-wal"), wal) << "the WAL was not checkpointed into anything";
    EXPECT_EQ(Query(quarantined, "SELECT value FROM prefs WHERE key = 'coins'"), "77");
}

TEST(PrefsBadFiles, EmptyFilesAreInitialisedAndLeftoverJournalsKept) {
    struct Case {
        const char* name;
        bool createMain; // a zero-length main file (else no main file)
        const char* wal; // bytes of a leftover -wal, nullptr for none
        bool expectMoved;
    };
    const Case cases[] = {
        {"zero-length file", true, nullptr, false},
        {"zero-length file with a leftover journal", true, "leftover frames", true},
        {"journal without its database", false, "leftover frames", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        if (c.createMain) WriteBytes(path, "");
        if (c.wal) WriteBytes(path + "-wal", c.wal);

        LogCapture log;
        auto store = PrefsStore::OpenFile(path);
        EXPECT_FALSE(store->IsReadOnly());
        EXPECT_EQ(log.Count("moved it aside"), c.expectMoved ? 1 : 0);
        EXPECT_EQ(log.Lines().size(), c.expectMoved ? 1u : 0u);
        const auto moved = dir.Names("prefs.db.quarantine-");
        if (c.wal) {
            const auto journals = dir.Names("prefs.db.quarantine-", true);
            ASSERT_EQ(journals.size(), c.createMain ? 2u : 1u) << "the -wal, and the empty file with it";
            EXPECT_EQ(ReadBytes(dir.File(journals.back())), c.wal);
        }
        store->SetInt("level", 1);
        ASSERT_TRUE(store->Commit());
        EXPECT_EQ(Query(path, "PRAGMA user_version"), "1");
        store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("level"), 1);
    }
}

// Rows a sound file of ours may still hold that this build cannot use: skipped, counted once in
// the log, and left alone on disk; the other rows load.
TEST(PrefsBadFiles, UnreadableRowsAreSkipped) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path, 0);
    EXPECT_EQ(Query(path, "INSERT INTO prefs VALUES('big', 'int', 5000000000), ('word', 'int', 'ten'), "
                          "('huge', 'float', 1e300), ('n', 'string', 12), ('b', 'bool', 1), "
                          "('ok', 'float', 2.5), ('nan', 'float', NULL)"),
              "");
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(log.Count("ignored 5 unreadable entries"), 1) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_EQ(store->GetInt("coins"), 4000);
    EXPECT_EQ(store->GetFloat("ok"), 2.5f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    for (const char* key : {"big", "word", "huge", "n", "b"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    store.reset();
    EXPECT_EQ(Query(path, "SELECT count(*) FROM prefs"), "8");
}

// The disk fills up mid-game: the commit fails and says so once, the values stay readable and
// keep changing, and the first commit after space is back saves all of them.
TEST(PrefsDiskFull, ValuesWaitInMemoryUntilTheyCanBeSaved) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("money", 4000);
    ASSERT_TRUE(store->Commit());
    ASSERT_GT(store->SetMaxPageCount(1), 0) << "capped at the current size";

    LogCapture log;
    for (int i = 0; i < 200; ++i)
        store->SetString("item" + std::to_string(i), std::string(1000, 'x'));
    store->SetInt("money", 9000);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->CommitIfDirty()); // the frame loop retries every frame
    store->SetInt("PlayerMoney", 12);     // and play goes on
    EXPECT_FALSE(store->CommitIfDirty());
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->UnsavedNotice(), "Progress not saved: the disk is full"); // on screen meanwhile
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once, not every frame";
    EXPECT_TRUE(log.Contains("full")) << log.Lines()[0];
    EXPECT_EQ(store->GetInt("money"), 9000);
    EXPECT_EQ(store->GetString("item199").size(), 1000u);
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'money'"), "4000") << "no partial commit";

    store->SetMaxPageCount(0); // space is back
    EXPECT_TRUE(store->CommitIfDirty());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(store->UnsavedNotice(), "");
    EXPECT_TRUE(log.Contains("again after 3 failed attempts"));
    store.reset();

    auto reopened = PrefsStore::OpenFile(path);
    EXPECT_EQ(reopened->GetInt("money"), 9000);
    EXPECT_EQ(reopened->GetInt("PlayerMoney"), 12);
    EXPECT_EQ(reopened->Size(), 202u);
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), "ok");
}

// The disk is already full when the game starts (here: a file size limit of 0 bytes, so no
// write of any file succeeds). The saved values still show, and saving resumes once writes do.
// Runs in a child process, whose limit and signal setting end with it; exit codes name the check.
TEST(PrefsDiskFull, AStoreOpenedOnAFullDiskShowsItsValuesAndSavesWhenSpaceReturns) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        SetLogQuiet(true);
        auto store = PrefsStore::OpenFile(path);
        if (store->GetInt("coins") != 4000) ::_exit(10);
        if (store->IsReadOnly()) ::_exit(11);
        store->SetInt("coins", 4500);
        if (store->CommitIfDirty()) ::_exit(12); // nothing can be written yet
        if (store->UnsavedNotice() != "Progress not saved: the disk is full") ::_exit(15);
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit); // space is back
        bool saved = false;
        for (int frame = 0; frame < 120 && !saved; ++frame)
            saved = store->CommitIfDirty();
        if (!saved) ::_exit(13);
        if (log.Lines().size() != 2 || !log.Contains("reading it") || !log.Contains("again after"))
            ::_exit(14);
        store.reset();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: defaults shown, 11: read-only, 12: saved on a full disk, "
           "13: never saved after space returned, 14: not logged once each way, "
           "15: no notice of the full disk";
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'coins'"), "4500");
    EXPECT_EQ(Query(path, "PRAGMA integrity_check"), "ok");
}

// The game ends while the disk is still full: one last try, then one line with what is lost.
TEST(PrefsDiskFull, TheLastSaveAtExitTriesOnceMoreAndNamesWhatWasNotWritten) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("money", 4000);
    ASSERT_TRUE(store->Commit());
    ASSERT_GT(store->SetMaxPageCount(1), 0);
    for (int i = 0; i < 20; ++i)
        store->SetString("item" + std::to_string(i), std::string(1000, 'x'));
    store->SetInt("money", 9000);
    EXPECT_FALSE(store->Commit());
    LogCapture log;
    EXPECT_FALSE(store->CommitAtExit());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(
        log.Lines()[0].rfind("Preferences: not saved at exit: 21 changed keys (\"item0\", \"item1\", ", 0),
        0u)
        << log.Lines()[0];
    EXPECT_TRUE(log.Contains("and 13 more) could not be written to \"" + path + "\" (the disk is full)"))
        << log.Lines()[0];
    // With space back, the last try saves it all and says nothing.
    store->SetMaxPageCount(0);
    log.Clear();
    EXPECT_TRUE(store->CommitAtExit());
    EXPECT_FALSE(log.Contains("not saved"));
    store.reset();
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'money'"), "9000");
}

// A store the player may read but not write (a read-only folder, say): the saved values show.
TEST(PrefsPaths, AnUnwritableStoreIsReadNotReset) {
    TempDir dir;
    const std::string path = dir.File("ro/prefs.db");
    MakeStore(path, 0);
    prefs_test::AsUnprivilegedUser unprivileged(dir.Path());
    std::filesystem::permissions(dir.File("ro"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    std::filesystem::permissions(dir.File("ro"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("coins"), 4000);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("saving nothing")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_FALSE(log.Contains("moved"));
}

// A store file without write permission in a folder that has it: found out at open, not by a
// failed save on every frame.
TEST(PrefsPaths, AReadOnlyStoreFileIsFoundAtOpen) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path, 0);
    prefs_test::AsUnprivilegedUser unprivileged(dir.Path());
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("coins"), 4000);
    for (int frame = 0; frame < 50; ++frame) {
        store->SetInt("coins", 4000 + frame + 1);
        EXPECT_FALSE(store->CommitIfDirty());
    }
    EXPECT_EQ(store->GetInt("coins"), 4050); // this run's values still change
    EXPECT_EQ(store->UnsavedNotice(), "Progress not saved: the profile is read-only");
    EXPECT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_TRUE(log.Contains("saving nothing"));
    store.reset();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'coins'"), "4000");
}

TEST(PrefsPaths, MissingFoldersAreCreated) {
    TempDir dir;
    const std::string path = dir.File("share/pocketarena/prefs.db");
    auto store = PrefsStore::OpenFile(path);
    EXPECT_FALSE(store->IsReadOnly());
    store->SetInt("wins", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(Exists(path));
}

TEST(PrefsPaths, RunsFromDefaultsWithoutSaving) {
    TempDir dir;
    WriteBytes(dir.File("file"), "x");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"path is a folder", dir.Path()},
        {"folder is a file", dir.File("file") + "/prefs.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto store = PrefsStore::OpenFile(c.path);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_EQ(log.Count("cannot use"), 1);
        store->SetInt("money", 1);
        EXPECT_EQ(store->GetInt("money"), 1);
        EXPECT_FALSE(store->CommitIfDirty());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(ReadBytes(dir.File("file")), "x");
}

} // namespace
