#pragma once
// The SQLite side of the preferences store: one connection to one store file, the check made at
// open, loading every row, and writing changed rows in one transaction.
//
// File format (version 1): PRAGMA application_id = kPrefsApplicationId marks the file as ours,
// PRAGMA user_version is the format version, and one table
//     prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// holds the values (INTEGER, REAL or TEXT; a NaN float is stored as NULL, which SQLite makes of it).
// WAL journal with synchronous=FULL: a commit that returned is on disk. Values only ever travel as
// bound parameters.
#include "engine_interface/prefs/PrefsStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

inline constexpr std::int32_t kPrefsApplicationId = 0x50724631; // "PrF1"
inline constexpr int kPrefsFormatVersion = 1;

class PrefsDatabase {
public:
    // What the check at open found.
    enum class Verdict {
        Ok,          // our store (or an empty file, initialised unless read-only)
        NotSqlite,   // not an SQLite database at all
        Damaged,     // SQLite, but quick_check failed or our table is broken
        Foreign,     // a sound SQLite file of another program
        Newer,       // our store, written in a format newer than this build reads
        Unavailable, // could not be opened or read (permissions, I/O, locked): nothing is known
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> db; // set only for Ok
        Verdict verdict = Verdict::Unavailable;
        std::string detail; // for the log: what exactly was wrong
        // Unavailable for a reason that may pass (a full disk, an I/O error), not for good
        // (permissions, a read-only file): opening again later may succeed.
        bool transient = false;
        bool full = false; // the disk (or the file-size limit) is full
    };
    struct Row {
        std::string key;
        PrefsValue value;
    };

    static OpenResult Open(const std::string& path, bool readOnly);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Appends every readable row; rows with an unknown type or a value out of range are skipped
    // and counted in `skipped`. False (with LastError) if the table cannot be read.
    bool Load(std::vector<Row>& rows, long& skipped);

    // One commit: Begin, Put for every changed key, End. On any false, call Rollback.
    bool Begin();
    bool Put(const std::string& key, const PrefsValue& value);
    bool End();
    void Rollback();

    long long SetMaxPageCount(long long pages);
    const std::string& LastError() const { return m_lastError; }
    // The last error was a full disk or a file grown past the size limit (not damage, not
    // permissions): saving works again once space is freed.
    bool LastErrorWasFull() const { return m_lastErrorFull; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    PrefsDatabase() = default;
    static OpenResult OpenWith(const std::string& path, bool readOnly, bool immutable);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, Statement& stmt);
    bool Step(sqlite3_stmt* stmt);
    void SetError(const char* what);
    Verdict Check(std::string& detail);
    bool Initialise();

    // Declared before the statements: they are finalised first, then the connection closes.
    std::unique_ptr<sqlite3, CloseDb> m_db;
    Statement m_begin;
    Statement m_commit;
    Statement m_put;
    bool m_hasTable = false;
    std::string m_lastError;
    bool m_lastErrorFull = false;
};

const char* PrefsVerdictTag(PrefsDatabase::Verdict verdict); // short word for quarantine names

} // namespace eng
