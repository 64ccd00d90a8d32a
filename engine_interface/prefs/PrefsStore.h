#pragma once
// One preferences store: the flat key -> value table of the player profile, kept in memory and
// saved to one SQLite file (or nowhere, for tests and headless runs).
//
// Reads and writes touch only the in-memory table (never SQLite); a write also records the key as
// changed. Writing the value a key already holds (same type, same bits) is no change.
// CommitIfDirty() saves every changed key in one transaction; the frame loop calls it at the end
// of every frame and at quit, game logic calls Commit() at once where money, rewards, purchases
// or tournament progress change. A failed commit keeps the changed keys and is retried by the
// next call, so nothing written in this run is lost while the process lives.
//
// Types: a key holds one value of one type (32-bit int, float or string). A write replaces both
// the value and the type. A typed read of a key that holds another type gives the caller's
// absent value (the mismatch is logged once per key), exactly as if the key were absent.
//
// Not thread-safe: the store belongs to the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class PrefsDatabase;
class PrefsFileLock;

enum class PrefsType : std::uint8_t { Int, Float, String };

// One stored value; only the member named by `type` is meaningful.
struct PrefsValue {
    PrefsType type = PrefsType::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

class PrefsStore {
public:
    // Opens (or creates) the store file at `path`. Never throws and never returns null:
    // a damaged, foreign or newer-format file is moved aside and the store starts empty;
    // a file held by another game process, or one that cannot be opened, gives a read-only store.
    static std::unique_ptr<PrefsStore> OpenFile(const std::string& path);
    // A store without a file: commits succeed and keep nothing beyond the process.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore(); // commits what is still changed
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int absent = 0) const;
    float GetFloat(const std::string& key, float absent = 0.f) const;
    std::string GetString(const std::string& key, const std::string& absent = "") const;
    // The int at `key` when it lies in lo..hi, else `fallback`: for values used as an index, a
    // count or a choice. An absent key gives the fallback quietly; a stored value outside the
    // range (a damaged or hand-edited file) is logged once per key, with the fallback used.
    int GetIntInRange(const std::string& key, int lo, int hi, int fallback) const;
    // The type of the value at `key`, or nothing when the key is absent.
    std::optional<PrefsType> TypeOf(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Saves every changed key in one transaction. True when nothing is left unsaved; false when
    // the save failed (the keys stay changed and the next call retries) or the store is read-only.
    bool CommitIfDirty();
    bool Commit() { return CommitIfDirty(); }
    // The last save of a run (the engine's shutdown): tries once more whatever the pace of
    // retries, and logs one line naming what is still not written. True when nothing is left.
    bool CommitAtExit();

    // What the player is told while changes are not being saved, e.g. "Progress not saved: the
    // disk is full"; "" while every save succeeds (and always in memory). The game shows it on
    // screen until a save succeeds.
    std::string UnsavedNotice() const;

    // Read-only: another game process holds the file, or it could not be opened for writing.
    // Writes still change this run's values; they are never saved.
    bool IsReadOnly() const { return m_readOnly; }
    bool IsDirty() const { return !m_dirty.empty(); }
    bool InMemory() const { return m_path.empty(); } // made by OpenInMemory()
    std::string Path() const { return m_path; }      // "" in memory
    size_t Size() const { return m_entries.size(); }

    // Every key with its value as text (ints in decimal, floats in shortest round-trip form,
    // strings as stored), sorted by key: for the headless summary and debugging.
    std::vector<std::pair<std::string, std::string>> Keys() const;

    // Caps the file at `pages` database pages (never below its current size) and returns the cap
    // in force; 0 lifts the cap. Tests use it to make the disk look full. Returns 0 without a file.
    long long SetMaxPageCount(long long pages);

private:
    struct Entry {
        std::string key;
        PrefsValue value;
        bool dirty = false;                  // changed since the last successful commit
        mutable bool mismatchLogged = false; // a read of another type was logged already
        mutable bool rangeLogged = false;    // a read outside its range was logged already
    };

    PrefsStore();
    const Entry* Find(const std::string& key) const;
    // Position of `key` in m_entries, appending a new entry when absent (`added` says which).
    std::uint32_t Slot(const std::string& key, bool& added);
    // The entry at `key` when it holds a `wanted` value; logs a type mismatch once per key.
    const Entry* Read(const std::string& key, PrefsType wanted) const;
    void MarkDirty(std::uint32_t index);
    void OpenDatabase();
    bool Reopen(bool now = false); // for m_reopenPending: true once the file is open for writing
    void Load();

    // Entries live in creation order; m_index maps a key to its position in m_entries.
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::uint32_t> m_index;
    std::vector<std::uint32_t> m_dirty; // positions in m_entries of changed, unsaved keys

    std::unique_ptr<PrefsFileLock> m_lock;
    std::unique_ptr<PrefsDatabase> m_db; // null in memory and for read-only stores
    std::string m_path;                  // empty in memory
    bool m_readOnly = false;
    bool m_reopenPending = false;   // opened for reading only after a full disk or an I/O error:
                                    // commits try to open the file for writing again
    bool m_commitFailing = false;   // the last commit failed (and was logged once)
    bool m_failingForSpace = false; // ... because the disk or the file-size limit is full
    bool m_heldElsewhere = false;   // read-only because another game process holds the file
    long m_failedCommits = 0;       // failed attempts since the last successful commit
};

} // namespace eng
