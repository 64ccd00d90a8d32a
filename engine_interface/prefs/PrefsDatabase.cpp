#include "engine_interface/prefs/PrefsDatabase.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>

namespace eng {
namespace {

constexpr int kBusyTimeoutMs = 100; // only a foreign tool can hold the file; don't stall a frame long

// Result codes that say the bytes themselves are bad (as opposed to permissions, I/O or locks).
bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Result codes of a full disk or a failing device: the same open may work later.
bool IsTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// SQLite reports a write cut short by the file-size limit as an I/O error: the system's errno
// tells it from damage.
bool IsFull(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_FULL) return true;
    if (!db || (rc & 0xff) != SQLITE_IOERR) return false;
    const int sys = sqlite3_system_errno(db);
    return sys == ENOSPC || sys == EFBIG || sys == EDQUOT;
}

const char* TypeName(PrefsType type) {
    switch (type) {
    case PrefsType::Int:
        return "int";
    case PrefsType::Float:
        return "float";
    case PrefsType::String:
        return "string";
    }
    return "int";
}

bool ParseType(const unsigned char* text, int bytes, PrefsType& type) {
    const std::string_view name(reinterpret_cast<const char*>(text), text ? static_cast<size_t>(bytes) : 0);
    if (name == "int")
        type = PrefsType::Int;
    else if (name == "float")
        type = PrefsType::Float;
    else if (name == "string")
        type = PrefsType::String;
    else
        return false;
    return true;
}

// Reads column `col` of `stmt` as a value of `type`; false when the stored value does not fit.
bool ReadValue(sqlite3_stmt* stmt, int col, PrefsType type, PrefsValue& out) {
    out.type = type;
    const int storage = sqlite3_column_type(stmt, col);
    switch (type) {
    case PrefsType::Int: {
        if (storage != SQLITE_INTEGER) return false;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out.intValue = static_cast<std::int32_t>(v);
        return true;
    }
    case PrefsType::Float: {
        if (storage == SQLITE_NULL) { // SQLite stores a bound NaN as NULL
            out.floatValue = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
        const double v = sqlite3_column_double(stmt, col);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
        out.floatValue = static_cast<float>(v);
        return true;
    }
    case PrefsType::String: {
        if (storage != SQLITE_TEXT) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        out.stringValue.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
        return true;
    }
    }
    return false;
}

// A path as the path part of a file: URI (everything but unreserved characters and '/' escaped).
std::string UriEscape(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

void PrefsDatabase::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsDatabase::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

const char* PrefsVerdictTag(PrefsDatabase::Verdict verdict) {
    switch (verdict) {
    case PrefsDatabase::Verdict::NotSqlite:
        return "notsqlite";
    case PrefsDatabase::Verdict::Damaged:
        return "damaged";
    case PrefsDatabase::Verdict::Foreign:
        return "foreign";
    case PrefsDatabase::Verdict::Newer:
        return "newer";
    default:
        return "bad";
    }
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, bool readOnly) {
    OpenResult result = OpenWith(path, readOnly, false);
    // Reading a WAL-mode file needs its -shm, which a read-only folder cannot give. With no -wal
    // beside it the main file holds everything, and SQLite may read it as an unchanging file.
    // An empty -wal (left by a writer that could not write its header, on a full disk) holds
    // nothing either.
    struct stat st {};
    const bool walEmpty = ::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0;
    if (readOnly && result.verdict == Verdict::Unavailable && walEmpty) {
        OpenResult immutable = OpenWith(path, true, true);
        if (immutable.verdict != Verdict::Unavailable) return immutable;
    }
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::OpenWith(const std::string& path, bool readOnly, bool immutable) {
    OpenResult result;
    std::unique_ptr<PrefsDatabase> self(new PrefsDatabase());
    sqlite3* raw = nullptr;
    int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = "file:" + UriEscape(path) + "?immutable=1";
    }
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    self->m_db.reset(raw); // closes even a half-opened handle
    if (rc != SQLITE_OK) {
        result.verdict = IsContentError(rc) ? Verdict::Damaged : Verdict::Unavailable;
        result.detail = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        result.transient = IsTransient(rc);
        result.full = IsFull(raw, rc);
        return result;
    }
    // SQLite opens a file without write permission read-only even when asked to write, and only
    // the first save would find out (and every later one again): say so now instead.
    if (!readOnly && sqlite3_db_readonly(raw, "main") == 1) {
        result.verdict = Verdict::Unavailable;
        result.detail = "the file is read-only";
        return result;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The file may come from anywhere: no schema-defined functions, no writes to the schema.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file is known to be ours, closing must not checkpoint its WAL into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    result.verdict = self->Check(result.detail);
    if (result.verdict != Verdict::Ok) {
        result.transient =
            result.verdict == Verdict::Unavailable && IsTransient(sqlite3_extended_errcode(raw));
        result.full = result.transient && IsFull(raw, sqlite3_extended_errcode(raw));
        return result;
    }
    if (!readOnly) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (!readOnly) {
        // Switch to WAL only now: a damaged file must not be written to before it is moved aside.
        if (!self->Exec("PRAGMA journal_mode=WAL") || !self->Exec("PRAGMA synchronous=FULL") ||
            (!self->m_hasTable && !self->Initialise()) || !self->Prepare("BEGIN IMMEDIATE", self->m_begin) ||
            !self->Prepare("COMMIT", self->m_commit) ||
            !self->Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           self->m_put)) {
            result.verdict = Verdict::Unavailable;
            result.detail = self->m_lastError;
            result.transient = IsTransient(sqlite3_extended_errcode(raw));
            result.full = IsFull(raw, sqlite3_extended_errcode(raw));
            return result;
        }
    }
    result.db = std::move(self);
    return result;
}

PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::Verdict PrefsDatabase::Check(std::string& detail) {
    sqlite3* db = m_db.get();
    auto fromError = [&](int rc) {
        detail = sqlite3_errmsg(db);
        return IsContentError(rc) ? Verdict::Damaged : Verdict::Unavailable;
    };

    // quick_check: page structure and b-trees, without the slower index cross-checks.
    Statement check;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    check.reset(raw);
    if (rc != SQLITE_OK) return fromError(rc);
    // One row "ok", or rows of problems (a row may hold several lines): keep the first few.
    std::string problems;
    int rows = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string line = text ? text : "";
        if (rows++ == 0 && line == "ok") continue;
        if (rows > 3) continue;
        std::replace(line.begin(), line.end(), '\n', ' ');
        problems += (problems.empty() ? "" : "; ") + line;
    }
    if (rc != SQLITE_DONE) return fromError(rc);
    if (rows == 0 || !problems.empty()) {
        detail = "quick_check: " + problems;
        return Verdict::Damaged;
    }
    check.reset();

    // One-value queries on our own constant SQL.
    auto queryInt = [&](const char* sql, sqlite3_int64& out) {
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        Statement holder(s);
        if (r != SQLITE_OK) return r;
        r = sqlite3_step(s);
        if (r != SQLITE_ROW) return r;
        out = sqlite3_column_int64(s, 0);
        return SQLITE_OK;
    };
    sqlite3_int64 appId = 0, version = 0, objects = 0, ourTable = 0;
    if ((rc = queryInt("PRAGMA application_id", appId)) != SQLITE_OK) return fromError(rc);
    if ((rc = queryInt("PRAGMA user_version", version)) != SQLITE_OK) return fromError(rc);
    if ((rc = queryInt("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fromError(rc);
    if ((rc = queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                       ourTable)) != SQLITE_OK)
        return fromError(rc);

    if (appId == 0 && version == 0 && objects == 0) { // a new or zero-length file: nothing to lose
        m_hasTable = false;
        return Verdict::Ok;
    }
    if (appId != kPrefsApplicationId) {
        detail =
            "application_id " + std::to_string(appId) + ", " + std::to_string(objects) + " schema objects";
        return Verdict::Foreign;
    }
    if (version > kPrefsFormatVersion) {
        detail = "format version " + std::to_string(version) + ", this build reads up to " +
                 std::to_string(kPrefsFormatVersion);
        return Verdict::Newer;
    }
    // Ours and not newer: the table must be there with its three columns.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr);
    Statement probeHolder(probe);
    if (version < 1 || ourTable != 1 || rc != SQLITE_OK) {
        detail = "format version " + std::to_string(version) + " without a readable prefs table";
        return Verdict::Damaged;
    }
    m_hasTable = true;
    return Verdict::Ok;
}

bool PrefsDatabase::Initialise() {
    // One transaction: a crash leaves either an empty file or a complete, marked store.
    const bool ok = Exec("BEGIN IMMEDIATE") &&
                    // No CHECK on `type`: it would give every upsert a statement journal, which
                    // costs several times the commit; Load() validates every row instead.
                    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                         "WITHOUT ROWID") &&
                    Exec(("PRAGMA application_id = " + std::to_string(kPrefsApplicationId)).c_str()) &&
                    Exec(("PRAGMA user_version = " + std::to_string(kPrefsFormatVersion)).c_str()) &&
                    Exec("COMMIT");
    if (!ok) {
        const std::string error = m_lastError;
        if (!sqlite3_get_autocommit(m_db.get())) Exec("ROLLBACK");
        m_lastError = error;
        return false;
    }
    m_hasTable = true;
    return true;
}

bool PrefsDatabase::Load(std::vector<Row>& rows, long& skipped) {
    skipped = 0;
    if (!m_hasTable) return true; // an empty file opened read-only
    Statement select;
    if (!Prepare("SELECT key, type, value FROM prefs", select)) return false;
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefsType type;
        Row row;
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT ||
            !ParseType(sqlite3_column_text(s, 1), sqlite3_column_bytes(s, 1), type) ||
            !ReadValue(s, 2, type, row.value)) {
            ++skipped;
            continue;
        }
        row.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        SetError("reading the table");
        return false;
    }
    return true;
}

bool PrefsDatabase::Begin() {
    return Step(m_begin.get());
}
bool PrefsDatabase::End() {
    return Step(m_commit.get());
}

void PrefsDatabase::Rollback() {
    // A failed COMMIT can leave the transaction open; a failed statement inside it may not.
    if (!sqlite3_get_autocommit(m_db.get())) {
        const std::string error = m_lastError;
        Exec("ROLLBACK");
        m_lastError = error;
    }
}

bool PrefsDatabase::Put(const std::string& key, const PrefsValue& value) {
    sqlite3_stmt* s = m_put.get();
    sqlite3_reset(s);
    // SQLITE_STATIC: the strings outlive the sqlite3_step() below, and nothing steps after it unbound.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, TypeName(value.type), -1, SQLITE_STATIC);
    int rc = SQLITE_OK;
    switch (value.type) {
    case PrefsType::Int:
        rc = sqlite3_bind_int(s, 3, value.intValue);
        break;
    case PrefsType::Float:
        rc = sqlite3_bind_double(s, 3, static_cast<double>(value.floatValue));
        break;
    case PrefsType::String:
        if (value.stringValue.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
            m_lastError = "string value of \"" + key + "\" is too long";
            return false;
        }
        rc = sqlite3_bind_text(s, 3, value.stringValue.data(), static_cast<int>(value.stringValue.size()),
                               SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) {
        SetError("binding a value");
        return false;
    }
    return Step(s);
}

long long PrefsDatabase::SetMaxPageCount(long long pages) {
    // The default cap of SQLite builds; an integer we format ourselves, not outside input.
    constexpr long long kNoCap = 1073741823;
    const long long wanted = pages <= 0 ? kNoCap : std::min(pages, kNoCap);
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "PRAGMA max_page_count = " + std::to_string(wanted);
    if (sqlite3_prepare_v2(m_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return 0;
    Statement holder(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
}

bool PrefsDatabase::Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    m_lastError = std::string(message ? message : sqlite3_errstr(rc)) + " (" + sqlite3_errstr(rc) + ")";
    m_lastErrorFull = IsFull(m_db.get(), sqlite3_extended_errcode(m_db.get()));
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Prepare(const char* sql, Statement& stmt) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    if (rc == SQLITE_OK) return true;
    SetError("preparing a statement");
    return false;
}

bool PrefsDatabase::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) SetError("writing"); // before the reset, which would not keep the message
    sqlite3_reset(stmt);
    return ok;
}

void PrefsDatabase::SetError(const char* what) {
    const int code = sqlite3_extended_errcode(m_db.get());
    m_lastError =
        std::string(what) + ": " + sqlite3_errmsg(m_db.get()) + " (code " + std::to_string(code) + ")";
    m_lastErrorFull = IsFull(m_db.get(), code);
}

} // namespace eng
