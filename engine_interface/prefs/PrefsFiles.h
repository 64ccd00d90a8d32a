#pragma once
// File-system helpers of the preferences store: what is at the store path before SQLite opens it,
// creating the folder, and moving a bad store (with its -wal and -shm files) aside so that it is
// kept for inspection and never overwritten.
#include <cstdint>
#include <string>

namespace eng {

struct PrefsFileProbe {
    bool exists = false;
    bool isRegular = false;       // a plain file (or a link to one)
    std::int64_t size = 0;        // bytes of the main file
    std::int64_t walSize = 0;     // bytes of "<path>-wal", 0 when absent
    bool hasSqliteHeader = false; // starts with the 16-byte SQLite magic
    std::string error;            // set when the path exists but cannot be inspected
};

PrefsFileProbe PrefsProbeFile(const std::string& path);

// Creates the folders above `path` (mode 0700) if missing. False with `error` set on failure.
bool PrefsEnsureParentDirectory(const std::string& path, std::string& error);

// Moves "<path>" and its "-wal", "-shm" and "-journal" files (whichever exist) to
// "<path>.quarantine-<UTC time>-<tag>[-n]" (plus the same suffixes), never replacing an existing
// file. The -wal file goes first: a WAL left next to a fresh store would be replayed into it.
// Returns the new main name ("" with `error` set on failure; the files that had not moved stay).
std::string PrefsMoveAside(const std::string& path, const std::string& tag, std::string& error);

} // namespace eng
