#include "engine_interface/prefs/PrefsStore.h"

#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PrefsDatabase.h"
#include "engine_interface/prefs/PrefsFileLock.h"
#include "engine_interface/prefs/PrefsFiles.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace eng {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

const char* TypeWord(PrefsType type) {
    switch (type) {
    case PrefsType::Int:
        return "an int";
    case PrefsType::Float:
        return "a float";
    case PrefsType::String:
        return "a string";
    }
    return "a value";
}

const char* VerdictText(PrefsDatabase::Verdict verdict) {
    switch (verdict) {
    case PrefsDatabase::Verdict::NotSqlite:
        return "is not an SQLite database";
    case PrefsDatabase::Verdict::Damaged:
        return "is damaged";
    case PrefsDatabase::Verdict::Foreign:
        return "belongs to another program";
    case PrefsDatabase::Verdict::Newer:
        return "was written by a newer version of the game";
    default:
        return "cannot be used";
    }
}

// One log line per message, whatever a path or an SQLite message holds.
void Say(std::string message) {
    std::replace_if(
        message.begin(), message.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    Log(message);
}

// A new value replaces the old one together with its type.
void Retype(PrefsValue& value, PrefsType type) {
    // Frees the entry of text that no longer counts. A string replacing a string skips this, since
    // the assignment that follows overwrites it.
    if (value.type == PrefsType::String && type != PrefsType::String) value.stringValue.clear();
    value.type = type;
}

} // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    // An in-memory store has neither a database nor a pending reopen, so its changes are simply
    // dropped. Members are destroyed in reverse order of declaration, so m_db goes before m_lock
    // and the file is closed while the lock is still held.
    if (IsDirty() && (m_db || m_reopenPending)) CommitIfDirty();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
    if (path.empty()) {
        Say("Preferences: no store path given; keeping preferences in memory only");
        return OpenInMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->m_path = path;
    store->OpenDatabase();
    return store;
}

void PrefsStore::OpenDatabase() {
    const std::string quoted = "\"" + m_path + "\"";
    auto giveUp = [&](const std::string& why) {
        Say("Preferences: cannot use " + quoted + " (" + why + "); starting from defaults without saving");
        m_db.reset();
        m_readOnly = true;
    };

    std::string error;
    if (!PrefsEnsureParentDirectory(m_path, error)) return giveUp(error);

    // Something other than a file at the path is no store of ours (and gets no lock file beside it).
    if (PrefsFileProbe early = PrefsProbeFile(m_path); early.exists && !early.isRegular)
        return giveUp(early.error.empty() ? "not a regular file" : early.error);

    // Lock before looking at the file: only the process that holds the lock may move it aside.
    m_lock = std::make_unique<PrefsFileLock>(m_path);
    m_readOnly = !m_lock->Held();
    m_heldElsewhere = m_lock->HeldElsewhere();
    if (m_heldElsewhere)
        Say("Preferences: " + quoted +
            " is in use by another game process; this one reads it and saves nothing");
    else if (m_readOnly) // a read-only folder, say: still show what is saved
        Say("Preferences: cannot lock " + quoted + " (" + m_lock->Error() +
            "); reading it and saving nothing");

    const PrefsFileProbe probe = PrefsProbeFile(m_path);
    if (!probe.error.empty()) return giveUp(probe.error);
    if (probe.exists && !probe.isRegular) return giveUp("not a regular file");
    if (m_readOnly && !probe.exists) return; // the other process has not created it yet: defaults
    if (!m_readOnly && probe.size == 0 && probe.walSize > 0) {
        // SQLite would delete a WAL next to an empty file; whatever it holds is kept aside instead.
        const std::string moved = PrefsMoveAside(m_path, "orphanwal", error);
        if (moved.empty()) return giveUp(error);
        Say("Preferences: " + quoted +
            " is missing or empty but has a leftover journal; moved it aside to \"" + moved +
            "\", starting from defaults");
    }

    PrefsDatabase::OpenResult opened;
    if (probe.size > 0 && !probe.hasSqliteHeader) {
        opened.verdict = PrefsDatabase::Verdict::NotSqlite;
        opened.detail = probe.size < 16 ? std::to_string(probe.size) + " bytes" : "no SQLite header";
    } else {
        opened = PrefsDatabase::Open(m_path, m_readOnly);
    }

    using Verdict = PrefsDatabase::Verdict;
    if (opened.verdict == Verdict::Unavailable && !m_readOnly) {
        // Perhaps only writing is refused (a read-only file or folder, a full disk): show the
        // saved values at least.
        PrefsDatabase::OpenResult reading = PrefsDatabase::Open(m_path, true);
        if (reading.verdict == Verdict::Ok && opened.transient) {
            // A full disk passes: saving starts once the file opens for writing.
            Say("Preferences: cannot write " + quoted + " (" + opened.detail +
                "); reading it and saving once writing works again");
            m_reopenPending = true;
            m_commitFailing = true;
            m_failingForSpace = opened.full;
            opened = std::move(reading);
        } else if (reading.verdict == Verdict::Ok) {
            Say("Preferences: cannot write " + quoted + " (" + opened.detail +
                "); reading it and saving nothing");
            m_readOnly = true;
            opened = std::move(reading);
        }
    }
    if (opened.verdict == Verdict::Unavailable) return giveUp(opened.detail);
    if (opened.verdict != Verdict::Ok) {
        const std::string what = quoted + " " + VerdictText(opened.verdict) + " (" + opened.detail + ")";
        if (m_readOnly) {
            // Not ours to move: the process holding the lock deals with it.
            Say("Preferences: " + what + "; this read-only process starts from defaults");
            return;
        }
        const std::string moved = PrefsMoveAside(m_path, PrefsVerdictTag(opened.verdict), error);
        if (moved.empty()) return giveUp(what + "; " + error);
        Say("Preferences: " + what + "; moved it aside to \"" + moved + "\", starting from defaults");
        opened = PrefsDatabase::Open(m_path, false);
        if (opened.verdict != Verdict::Ok) return giveUp(opened.detail);
    }
    m_db = std::move(opened.db);
    Load();
    // Everything is in memory; don't hold the file open.
    if (m_readOnly || m_reopenPending) m_db.reset();
}

bool PrefsStore::Reopen(bool now) {
    // An open checks the whole file: on a disk that stays full, try about twice a second of
    // frames rather than on every one.
    constexpr long kAttemptsBetweenOpens = 30;
    if (!now && m_failedCommits % kAttemptsBetweenOpens != 0) return false;
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(m_path, false);
    if (opened.verdict != PrefsDatabase::Verdict::Ok) return false;
    // This process holds the lock: the file still holds what Load() read from it.
    m_db = std::move(opened.db);
    m_reopenPending = false;
    return true;
}

void PrefsStore::Load() {
    std::vector<PrefsDatabase::Row> rows;
    long skipped = 0;
    if (!m_db->Load(rows, skipped)) {
        // Never write over values we could not read: the first-start defaults would replace them.
        Say("Preferences: reading \"" + m_path + "\" failed (" + m_db->LastError() +
            "); starting from defaults without saving");
        // Changes made from here on stay in memory, because CommitIfDirty() refuses a read-only
        // store before it looks at m_db.
        m_readOnly = true;
        m_db.reset();
        return;
    }
    m_entries.reserve(rows.size());
    m_index.reserve(rows.size());
    for (auto& row : rows) {
        const auto position = static_cast<std::uint32_t>(m_entries.size());
        // The index takes its own copy of the key before the row is moved from on the next line.
        // If a key appears twice, the first row wins and the later one is dropped, which keeps
        // index and entries in step.
        if (!m_index.emplace(row.key, position).second) continue;
        m_entries.push_back(Entry{std::move(row.key), std::move(row.value)});
    }
    if (skipped > 0)
        Say("Preferences: ignored " + std::to_string(skipped) + " unreadable entries in \"" + m_path + "\"");
}

// The pointer leads into m_entries and is valid until the next new key is appended, which may move
// the entries.
const PrefsStore::Entry* PrefsStore::Find(const std::string& key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

// Returns null both for an absent key and for another type, so each getter needs a single
// fallback. The entry itself is left as it is: a later read with the right type still finds the
// value.
const PrefsStore::Entry* PrefsStore::Read(const std::string& key, PrefsType wanted) const {
    const Entry* entry = Find(key);
    if (!entry || entry->value.type == wanted) return entry;
    if (!entry->mismatchLogged) {
        // Mutable, so a const read can set it. A getter called every frame then logs once, until a
        // write to the key clears the flag.
        entry->mismatchLogged = true;
        Say("Preferences: \"" + key + "\" holds " + TypeWord(entry->value.type) + ", read as " +
            TypeWord(wanted) + "; using the default");
    }
    return nullptr;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

std::optional<PrefsType> PrefsStore::TypeOf(const std::string& key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return entry->value.type;
}

int PrefsStore::GetInt(const std::string& key, int absent) const {
    const Entry* entry = Read(key, PrefsType::Int);
    return entry ? entry->value.intValue : absent;
}

float PrefsStore::GetFloat(const std::string& key, float absent) const {
    const Entry* entry = Read(key, PrefsType::Float);
    return entry ? entry->value.floatValue : absent;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& absent) const {
    const Entry* entry = Read(key, PrefsType::String);
    return entry ? entry->value.stringValue : absent;
}

int PrefsStore::GetIntInRange(const std::string& key, int lo, int hi, int fallback) const {
    const Entry* entry = Read(key, PrefsType::Int);
    if (!entry) return fallback;
    const int value = entry->value.intValue;
    if (value >= lo && value <= hi) return value;
    if (!entry->rangeLogged) {
        entry->rangeLogged = true;
        Say("Preferences: \"" + key + "\" holds " + std::to_string(value) + ", outside " +
            std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(fallback));
    }
    return fallback;
}

std::uint32_t PrefsStore::Slot(const std::string& key, bool& added) {
    const auto position = static_cast<std::uint32_t>(m_entries.size());
    // The size before the append is the position a new entry will get: with 3 entries a new key
    // gets 3. For a known key try_emplace() changes nothing and its old position is returned.
    const auto [it, inserted] = m_index.try_emplace(key, position);
    added = inserted;
    if (inserted) m_entries.push_back(Entry{key, PrefsValue{}});
    return it->second;
}

void PrefsStore::MarkDirty(std::uint32_t index) {
    Entry& entry = m_entries[index];
    entry.mismatchLogged = false;
    entry.rangeLogged = false;
    if (entry.dirty) return;
    entry.dirty = true;
    m_dirty.push_back(index);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    bool added;
    const std::uint32_t index = Slot(key, added);
    PrefsValue& v = m_entries[index].value;
    // A new entry starts as int 0. Without the check of added, setting an absent key to 0 would
    // look like no change and the key would never be saved.
    if (!added && v.type == PrefsType::Int && v.intValue == value) return; // nothing to save
    Retype(v, PrefsType::Int);
    v.intValue = value;
    MarkDirty(index);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    bool added;
    const std::uint32_t index = Slot(key, added);
    PrefsValue& v = m_entries[index].value;
    // Bitwise: -0 differs from 0, and rewriting the same NaN is not a change.
    if (!added && v.type == PrefsType::Float &&
        std::bit_cast<std::uint32_t>(v.floatValue) == std::bit_cast<std::uint32_t>(value))
        return;
    Retype(v, PrefsType::Float);
    v.floatValue = value;
    MarkDirty(index);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    bool added;
    const std::uint32_t index = Slot(key, added);
    PrefsValue& v = m_entries[index].value;
    // The comparison covers the whole string, so rewriting the same text does not queue the key.
    if (!added && v.type == PrefsType::String && v.stringValue == value) return;
    Retype(v, PrefsType::String);
    v.stringValue = value;
    MarkDirty(index);
}

bool PrefsStore::CommitIfDirty() {
    if (m_dirty.empty()) return true;
    if (m_readOnly) return false; // said so once at open
    if (m_reopenPending && !Reopen()) {
        ++m_failedCommits; // said so once at open
        return false;
    }
    if (m_db) {
        bool ok = m_db->Begin();
        for (size_t i = 0; ok && i < m_dirty.size(); ++i) {
            const Entry& entry = m_entries[m_dirty[i]];
            ok = m_db->Put(entry.key, entry.value);
        }
        ok = ok && m_db->End();
        if (!ok) {
            m_failingForSpace = m_db->LastErrorWasFull(); // before the rollback's own errors
            m_db->Rollback();
            ++m_failedCommits;
            if (!m_commitFailing)
                Say("Preferences: saving " + std::to_string(m_dirty.size()) + " changed keys to \"" + m_path +
                    "\" failed (" + m_db->LastError() + "); keeping them in memory and retrying");
            m_commitFailing = true;
            return false;
        }
        if (m_commitFailing)
            Say("Preferences: saved \"" + m_path + "\" again after " + std::to_string(m_failedCommits) +
                " failed attempts");
        m_commitFailing = false;
        m_failingForSpace = false;
        m_failedCommits = 0;
    }
    for (const std::uint32_t index : m_dirty)
        m_entries[index].dirty = false;
    m_dirty.clear();
    return true;
}

bool PrefsStore::CommitAtExit() {
    if (m_dirty.empty()) return true;
    if (!m_readOnly && m_reopenPending) Reopen(true);
    if (CommitIfDirty()) return true;
    // One line for the player's record of what this run could not keep.
    constexpr size_t kNamed = 8;
    std::string keys;
    for (size_t i = 0; i < m_dirty.size() && i < kNamed; ++i)
        keys += (i ? ", \"" : "\"") + m_entries[m_dirty[i]].key + "\"";
    if (m_dirty.size() > kNamed) keys += " and " + std::to_string(m_dirty.size() - kNamed) + " more";
    const std::string why = m_readOnly
                                ? (m_heldElsewhere ? "another game process holds it" : "it is read-only")
                            : m_failingForSpace ? "the disk is full"
                                                : "it cannot be written";
    Say("Preferences: not saved at exit: " + std::to_string(m_dirty.size()) + " changed keys (" + keys +
        ") could not be written to \"" + m_path + "\" (" + why + ")");
    return false;
}

std::string PrefsStore::UnsavedNotice() const {
    if (InMemory() || m_dirty.empty()) return "";
    if (m_readOnly)
        return m_heldElsewhere ? "Progress not saved: the game is open twice"
                               : "Progress not saved: the profile is read-only";
    if (!m_commitFailing) return "";
    return m_failingForSpace ? "Progress not saved: the disk is full"
                             : "Progress not saved: the profile cannot be written";
}

std::vector<std::pair<std::string, std::string>> PrefsStore::Keys() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        std::string text;
        switch (entry.value.type) {
        case PrefsType::Int:
            text = std::to_string(entry.value.intValue);
            break;
        case PrefsType::Float: {
            char buf[32];
            const auto end = std::to_chars(buf, buf + sizeof buf, entry.value.floatValue).ptr;
            // to_chars() writes no terminating zero, so the text is taken up to the returned end.
            // A float 0.1 comes out as "0.1", not as the digits of its nearest double.
            text.assign(buf, end);
            break;
        }
        case PrefsType::String:
            text = entry.value.stringValue;
            break;
        }
        out.emplace_back(entry.key, std::move(text));
    }
    // Pairs sort by key first, and keys are unique, so the value text never decides the order.
    std::sort(out.begin(), out.end());
    return out;
}

long long PrefsStore::SetMaxPageCount(long long pages) {
    // Also 0 for a read-only store and while a reopen is pending, since neither holds an open
    // database.
    return m_db ? m_db->SetMaxPageCount(pages) : 0;
}

} // namespace eng
