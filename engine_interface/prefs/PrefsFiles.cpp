/*
 * Inspects a file path, prepares its folder and moves a set of database files out of the way. The
 * probe reports what is found without changing anything, so a caller can choose between opening
 * the file and setting it aside. Moving aside first picks a target name that is free for the main
 * file and its side files alike, then renames them one by one. Failures come back as text made
 * from errno, so nothing may overwrite errno between the failing call and the message.
 */
#include "engine_interface/prefs/PrefsFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// lstat() looks at a link itself, so a dangling link still counts as a taken name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// rename() that fails instead of replacing an existing target.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean the flag is not supported here, so the checked rename below takes over.
    // Another error, such as EEXIST, is the real answer and stays in errno for the caller's
    // message.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // The file system cannot refuse replacement itself: check first (the folder is ours).
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

} // namespace

PrefsFileProbe PrefsProbeFile(const std::string& path) {
    PrefsFileProbe probe;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        probe.exists = err != ENOENT; // something is there that we may not look at
        if (probe.exists) probe.error = std::strerror(err);
    } else {
        probe.exists = true;
        probe.isRegular = S_ISREG(st.st_mode);
        probe.size = st.st_size;
    }
    struct stat walSt {};
    if (::stat((path + "-wal").c_str(), &walSt) == 0) probe.walSize = walSt.st_size;
    // An empty or very short file returns without an error and with hasSqliteHeader false, so
    // callers look at the size before they judge the header.
    if (!probe.isRegular || probe.size < 16) return probe;

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        probe.error = std::strerror(errno);
        return probe;
    }
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16];
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got < 0) probe.error = std::strerror(errno);
    probe.hasSqliteHeader = got == 16 && std::memcmp(head, kMagic, 16) == 0;
    ::close(fd);
    return probe;
}

bool PrefsEnsureParentDirectory(const std::string& path, std::string& error) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string dir = path.substr(0, slash);
    // Walk down from the root, creating each missing level.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        // Stops at each slash and at the end: for "/a/b" it creates "/a" at pos 2 and "/a/b" at
        // pos 4.
        if (pos != dir.size() && dir[pos] != '/') continue;
        const std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create folder \"" + part + "\": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st {};
    // mkdir() also reports EEXIST when a plain file has the name, so the last level is checked to
    // be a folder.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "\"" + dir + "\" is not a folder";
        return false;
    }
    return true;
}

std::string PrefsMoveAside(const std::string& path, const std::string& tag, std::string& error) {
    const std::string base = path + ".quarantine-" + UtcStamp() + "-" + tag;
    std::string target = base;
    // The main file comes last: if a side file cannot be moved, the main file is still at its old
    // path.
    static const char* const kSuffixes[] = {"-wal", "-shm", "-journal", ""};
    auto taken = [&](const std::string& name) {
        for (const char* suffix : kSuffixes)
            if (Exists(name + suffix)) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);

    for (const char* suffix : kSuffixes) {
        const std::string from = path + suffix;
        if (!Exists(from)) continue;
        if (!RenameNoReplace(from, target + suffix)) {
            error = "cannot move \"" + from + "\" to \"" + target + suffix + "\": " + std::strerror(errno);
            return "";
        }
    }
    // Returned even when just a side file was moved, so there may be no file under this exact
    // name.
    return target;
}

} // namespace eng
