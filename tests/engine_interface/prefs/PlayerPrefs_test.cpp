// The preferences store's contract: absent keys, types, writes seen at once, persistence across
// runs, and the process-wide facade.
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "tests/engine_interface/prefs/PlayerPrefsTestFiles.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

using namespace eng;
using prefs_test::Query;
using prefs_test::TempDir;

namespace {

// Runs every check of a test against a fresh in-memory store and a file store.
class PrefsContract : public ::testing::TestWithParam<bool> {
protected:
    // True gives the file store and false the in-memory one. gtest builds the fixture afresh for
    // each test and parameter, so the file variant also starts without keys.
    std::unique_ptr<PrefsStore> Open() {
        return GetParam() ? PrefsStore::OpenFile(m_dir.File("prefs.db")) : PrefsStore::OpenInMemory();
    }
    // A member outlives the test body's local store, so the folder is still there when the store
    // commits on closing.
    TempDir m_dir;
};

TEST_P(PrefsContract, AbsentKeysReadAsTheCallersDefault) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_EQ(store->GetInt("Player2Flag", 1), 1);
    EXPECT_EQ(store->GetFloat("bestTime"), 0.f);
    EXPECT_EQ(store->GetFloat("bestTime", 99.5f), 99.5f);
    EXPECT_EQ(store->GetString("PlayerUserName"), "");
    EXPECT_EQ(store->GetString("PlayerUserName", "guest"), "guest");
    // Reading with a default must not write that default: after these reads the store still has
    // nothing to save.
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(store->CommitIfDirty()); // nothing to do is a success
}

TEST_P(PrefsContract, WritesAreSeenAtOnceAndKeysAreCaseSensitive) {
    auto store = Open();
    store->SetInt("money", 4000);
    store->SetInt("Money", 7);
    store->SetString("PlayerUserName", "Ana");
    store->SetFloat("bestTime", 61.25f);
    EXPECT_TRUE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money"), 4000);
    EXPECT_EQ(store->GetInt("Money"), 7);
    // A lookup that ignored case would find one of the two spellings written above.
    EXPECT_FALSE(store->HasKey("MONEY"));
    EXPECT_EQ(store->GetString("PlayerUserName"), "Ana");
    EXPECT_EQ(store->GetFloat("bestTime"), 61.25f);
    EXPECT_TRUE(store->IsDirty());
    store->SetInt("money", 9000); // replaces, also before any commit
    EXPECT_EQ(store->GetInt("money"), 9000);
    EXPECT_TRUE(store->CommitIfDirty());
    EXPECT_FALSE(store->IsDirty());
    // The commit must leave the value readable, not just move it out to the file.
    EXPECT_EQ(store->GetInt("money"), 9000);
}

// A key holds one type; a write of another type replaces it, a read of another type gives the default.
TEST_P(PrefsContract, AKeyHoldsOneTypeAtATime) {
    auto store = Open();
    // Captures from here on, so the count below covers the mismatched reads of this test.
    LogCapture log;
    store->SetInt("level", 3);
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->GetFloat("level", -1.f), -1.f);
    EXPECT_EQ(store->GetString("level", "none"), "none");
    // Three reads have mismatched by now, string, float and string again, yet one line is
    // expected: the once-only rule goes by key, not by the type asked for.
    EXPECT_EQ(log.Count("\"level\" holds an int"), 1) << "a mismatch is logged once per key";
    EXPECT_TRUE(store->HasKey("level"));

    store->SetString("level", "three");
    EXPECT_EQ(store->GetInt("level", -5), -5);
    EXPECT_EQ(store->GetString("level"), "three");
    EXPECT_EQ(store->TypeOf("level"), PrefsType::String);
    // An absent key has no type at all, which keeps it apart from a key holding an empty or zero
    // value.
    EXPECT_EQ(store->TypeOf("nothing"), std::nullopt);
}

TEST_P(PrefsContract, RewritingTheSameValueChangesNothing) {
    auto store = Open();
    store->SetInt("ChosenTime", 0);
    EXPECT_TRUE(store->IsDirty()) << "a new key is a change even when it holds the default";
    ASSERT_TRUE(store->CommitIfDirty());
    store->SetInt("ChosenTime", 0);
    // An empty string is what a missing key reads as, but storing it under a new key still counts
    // as a change.
    store->SetString("name", "");
    EXPECT_TRUE(store->IsDirty());
    ASSERT_TRUE(store->CommitIfDirty());
    store->SetString("name", "");
    store->SetInt("ChosenTime", 0);
    // Both rewrites match what was just committed, so code that sets the same values again causes
    // no further save.
    EXPECT_FALSE(store->IsDirty());
    store->SetFloat("name", 0.f); // same key, other type: a change
    EXPECT_TRUE(store->IsDirty());
}

TEST_P(PrefsContract, AValueOutsideItsRangeGivesTheFallbackAndIsToldOncePerKey) {
    auto store = Open();
    LogCapture log;
    EXPECT_EQ(store->GetIntInRange("GameTime", 1, 60, 5), 5); // absent: quietly
    store->SetInt("GameTime", 12);
    EXPECT_EQ(store->GetIntInRange("GameTime", 1, 60, 5), 12);
    store->SetString("GameField", "two"); // another type: told as a type mismatch
    EXPECT_EQ(store->GetIntInRange("GameField", 0, 2, 0), 0);
    EXPECT_EQ(log.Count("\"GameField\" holds a string, read as an int"), 1);
    log.Clear();
    store->SetInt("GameTime", 999);
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(store->GetIntInRange("GameTime", 1, 60, 5), 5);
    store->SetInt("PlayerFlag", std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetIntInRange("PlayerFlag", 0, 31, 0), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Preferences: \"GameTime\" holds 999, outside 1..60; using 5",
                               "Preferences: \"PlayerFlag\" holds -2147483648, outside 0..31; using 0",
                           }));
    store->SetInt("GameTime", 61); // a new bad value is told again
    EXPECT_EQ(store->GetIntInRange("GameTime", 1, 60, 5), 5);
    EXPECT_EQ(log.Count("\"GameTime\" holds 61"), 1);
}

// The generator turns the parameter into the test's suffix, as in
// Stores/PrefsContract.AKeyHoldsOneTypeAtATime/File, so a failure shows which store broke.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Values that are easy to lose on the way to disk and back.
TEST(PrefsFile, ValuesSurviveARestartExactly) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The explicit length matters: built from the literal alone, the string would stop at the zero
    // byte and hold just "a".
    const std::string nul("a\0b", 3);
    // Larger than SQLite's biggest page of 65536 bytes, so the value has to spill over several
    // pages whatever the page size.
    const std::string big(100000, 'z');
    const std::string utf8 = "J\xC3\xBCrgen \xE2\x9A\xBD";
    // The bytes FF and FE occur in no valid UTF-8 text, so the store has to keep bytes as they are
    // instead of checking or converting them.
    const std::string bad = "\xFF\xFE not utf-8";
    {
        auto store = PrefsStore::OpenFile(path);
        ASSERT_FALSE(store->IsReadOnly());
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetInt("money", 4000);
        // The smallest positive float turns into 0 if it is written with too few digits or flushed
        // to zero on the way.
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("negzero", -0.f);
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, which makes it easy to lose.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // A third has no exact float, so a text form needs up to nine significant digits to read
        // back as the same bits.
        store->SetFloat("third", 1.f / 3.f);
        store->SetString("empty", "");
        store->SetString("nul", nul);
        store->SetString("big", big);
        store->SetString("utf8", utf8);
        store->SetString("bad", bad);
        // Keys must reach SQLite as data. Pasted into the statement text, this one would close the
        // quoted literal and run on as SQL.
        store->SetString("quote'); DROP TABLE prefs; --", "x");
        // Committed first as an int and then changed to a string, so the second save has to
        // replace the type along with the value of a key already on disk.
        store->SetInt("retyped", 1);
        ASSERT_TRUE(store->Commit());
        store->SetString("retyped", "now a string");
        store->SetInt("uncommitted", 5); // committed by the store as it closes
    }
    // The scope's end closed the first store, so everything read below comes from the file.
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0 == 0 holds, so equality could not see a lost sign. The default is positive, so a missing
    // key fails here too.
    EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.f)));
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("third"), 1.f / 3.f);
    EXPECT_TRUE(store->HasKey("empty"));
    // The default differs from the stored value, which tells a kept empty string from a lost key.
    EXPECT_EQ(store->GetString("empty", "absent"), "");
    EXPECT_EQ(store->GetString("nul"), nul);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("utf8"), utf8);
    EXPECT_EQ(store->GetString("bad"), bad);
    EXPECT_EQ(store->GetString("quote'); DROP TABLE prefs; --"), "x");
    EXPECT_EQ(store->GetString("retyped"), "now a string");
    EXPECT_EQ(store->GetInt("uncommitted"), 5);
    EXPECT_FALSE(store->IsDirty());
    // Closes the store first, so the queries below look at the file as a finished run leaves it.
    store.reset();

    // The file is plain to other tools: one row per key with its type, WAL journal, format 1.
    EXPECT_EQ(Query(path, "SELECT type || ':' || value FROM prefs WHERE key = 'money'"), "int:4000");
    EXPECT_EQ(Query(path, "PRAGMA user_version"), "1");
    // WAL mode is recorded in the database file itself, so a new connection reports it without
    // having set it.
    EXPECT_EQ(Query(path, "PRAGMA journal_mode"), "wal");
}

TEST(PrefsFile, KeysListsEveryValueAsTextInKeyOrder) {
    auto store = PrefsStore::OpenInMemory();
    store->SetString("b", "two words");
    // The nearest float to 0.1 shows as 0.10000000149 once widened to double; the listing must
    // give the short form.
    store->SetFloat("a", 0.1f);
    store->SetInt("c", -3);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Written as b, a, c and listed as a, b, c, so the order comes from the keys and not from the
    // writes.
    EXPECT_EQ(store->Keys(), (Pairs{{"a", "0.1"}, {"b", "two words"}, {"c", "-3"}}));
}

TEST(PlayerPrefs, FacadeForwardsToTheInstalledStoreAndSaveCommits) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The installed store is shared by the whole process, so this drops whatever was installed
    // before.
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("wins", 2); // before any install: an in-memory store
    EXPECT_EQ(PlayerPrefs::GetInt("wins"), 2);
    EXPECT_TRUE(PlayerPrefs::Store().InMemory());

    PlayerPrefs::Install(PrefsStore::OpenFile(path));
    // "wins" went to the in-memory store; installing another store carries nothing over.
    EXPECT_FALSE(PlayerPrefs::HasKey("wins"));
    PlayerPrefs::SetInt("money", 4000);
    PlayerPrefs::SetString("PlayerUserName", "Ana");
    PlayerPrefs::SetFloat("bestTime", 2.5f);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty());
    // Saved means on disk now, seen by another connection while the store is still open.
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'money'"), "4000");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUserName"), "Ana");
    EXPECT_EQ(PlayerPrefs::GetFloat("bestTime"), 2.5f);
    EXPECT_EQ(PlayerPrefs::Store().Path(), path);
    // Without this the facade would keep a store whose folder belongs to this finished test, and
    // later tests would see its values.
    PlayerPrefs::Install(nullptr);
}

TEST(PrefsPath, DefaultFollowsTheDataFolderConvention) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are needed because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers serve only to tell unset from set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    struct Case {
        const char* xdg; // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/x", "/home/u", "/data/x/pocketarena/prefs.db"},
        {nullptr, "/home/u", "/home/u/.local/share/pocketarena/prefs.db"},
        {"", "/home/u", "/home/u/.local/share/pocketarena/prefs.db"},
        {"relative/dir", "/home/u", "/home/u/.local/share/pocketarena/prefs.db"}, // relative is ignored
    };
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        // The environment changes before each call, so the path has to be worked out anew every
        // time and not remembered from the first case.
        EXPECT_EQ(DefaultPrefsPath(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // Asks the pointer, not the saved text, so a variable that was set but empty comes back empty
    // instead of unset.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(PrefsPath, CommandLineOverride) {
    struct Case {
        std::vector<const char*> args;
        const char* expected;
    };
    // An empty result means no override. When the flag is repeated the last one wins, so a.db
    // followed by b.db gives b.db.
    const Case cases[] = {
        {{"game"}, ""},
        {{"game", "--headless", "--prefs", "/tmp/p.db", "--seconds", "6"}, "/tmp/p.db"},
        {{"game", "--prefs=rel/p.db"}, "rel/p.db"},
        {{"game", "--prefs"}, ""}, // no value: ignored, not the next flag
        {{"game", "--prefs", "a.db", "--prefs", "b.db"}, "b.db"},
    };
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(PrefsPathFromArgs(static_cast<int>(c.args.size()), c.args.data()), c.expected);
    // Just one of the five command lines lacks its value; the others must log no such complaint.
    EXPECT_EQ(log.Count("--prefs needs a file path"), 1);
}

} // namespace

// A float write is a change when its bits differ: -0 after 0 is saved, the same NaN again is not.
TEST(PrefsChanges, FloatWritesCompareBits) {
    auto store = PrefsStore::OpenInMemory();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The steps form one sequence on a single key, each judged against the value before it. The
    // first 0 is a change because the key is new, and the later 0 because it follows -0.
    struct Step {
        float value;
        bool change;
    } steps[] = {{0.f, true}, {0.f, false}, {-0.f, true}, {-0.f, false}, {0.f, true},
                 {nan, true}, {nan, false}, {1.f, true},  {1.f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.value << (std::signbit(s.value) ? " (negative)" : ""));
        store->SetFloat("f", s.value);
        EXPECT_EQ(store->IsDirty(), s.change);
        // Clears the dirty flag, so the next step's answer depends on its own write alone.
        EXPECT_TRUE(store->CommitIfDirty());
    }
}
