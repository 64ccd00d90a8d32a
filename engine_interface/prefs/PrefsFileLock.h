#pragma once
// An exclusive lock on "<store path>.lock", held while the owning store lives, so that a second
// game process on the same store knows to stay read-only. It is a flock() lock on a separate file:
// SQLite's own POSIX locks on the database file would be dropped if we opened that file ourselves.
// The lock file is left in place on release (removing it would race with the next process).
#include <string>

namespace eng {

class PrefsFileLock {
public:
    // Tries once, without waiting. Check Held() afterwards; Error() says why it is not held.
    explicit PrefsFileLock(const std::string& storePath);
    ~PrefsFileLock();
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // True when the lock exists but another process (or another store in this one) holds it.
    bool HeldElsewhere() const { return m_heldElsewhere; }
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    std::string m_error;
};

} // namespace eng
