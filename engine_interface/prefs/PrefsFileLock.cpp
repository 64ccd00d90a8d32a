#include "engine_interface/prefs/PrefsFileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

PrefsFileLock::PrefsFileLock(const std::string& storePath) {
    const std::string lockPath = storePath + ".lock";
    // O_CLOEXEC: a child started by the game must not inherit (and so keep) the lock.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = "cannot open lock file \"" + lockPath + "\": " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        m_heldElsewhere = err == EWOULDBLOCK;
        m_error = m_heldElsewhere ? "another game process is using it"
                                  : "cannot lock \"" + lockPath + "\": " + std::strerror(err);
        return;
    }
    m_fd = fd;
}

PrefsFileLock::~PrefsFileLock() {
    if (m_fd >= 0) ::close(m_fd); // closing the descriptor releases the flock
}

} // namespace eng
