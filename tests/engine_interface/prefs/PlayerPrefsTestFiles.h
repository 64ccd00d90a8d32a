#pragma once
// Small file helpers shared by the preferences store tests: a temporary folder per test, raw
// file bytes, and direct SQLite queries that look at a store file the way another tool would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TempDir.h"

namespace prefs_test {

// The store tests' folder, which can also list what SQLite left in it.
class TempDir : public testing_support::TempDir {
public:
    TempDir() : testing_support::TempDir("prefs-test") {}
    // Names in the folder that start with `prefix`, sorted; SQLite's -wal, -shm and -journal
    // companions are left out unless `companions` is set.
    std::vector<std::string> Names(const std::string& prefix = "", bool companions = false) const {
        std::vector<std::string> out;
        auto endsWith = [](const std::string& s, const std::string& end) {
            return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
        };
        for (const auto& e : std::filesystem::directory_iterator(Path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            if (!companions &&
                (endsWith(name, "-wal") || endsWith(name, "-shm") || endsWith(name, "-journal")))
                continue;
            out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Runs `sql` on the file with a connection of its own; returns the first column of every row,
// one per line ("ERROR: ..." when it fails). Only constant test SQL goes through here.
inline std::string Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out = std::string("ERROR: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    auto collect = [](void* arg, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(arg);
        if (!text.empty()) text += "\n";
        text += values[0] ? values[0] : "NULL";
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &out, &error) != SQLITE_OK) {
        out = std::string("ERROR: ") + (error ? error : "?");
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return out;
}

// File permissions do not bind root, and CI runs the tests as root. For the rest of a scope this
// hands `dir` (and everything in it) to an unprivileged user and takes that user's effective
// ids, so a read-only file or folder is read-only to the code under test; the scope's end
// takes root's ids back. Without root it does nothing.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    explicit AsUnprivilegedUser(const std::string& dir) {
        if (::geteuid() != 0) return;
        bool handed = ::chown(dir.c_str(), kNobody, kNobody) == 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            handed = handed && ::lchown(e.path().c_str(), kNobody, kNobody) == 0;
        if (!handed || ::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
            ADD_FAILURE() << "cannot run as an unprivileged user";
            return;
        }
        m_switched = true;
    }
    ~AsUnprivilegedUser() {
        if (!m_switched) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort(); // the rest of the run needs root back
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool m_switched = false;
};

} // namespace prefs_test
