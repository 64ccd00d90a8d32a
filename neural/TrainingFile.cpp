#include "neural/TrainingFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_interface/core/ExecutableFolder.h"

namespace neural {
namespace {

constexpr const char* kTrainingFile = "/Drel_trainingData/TrainingData.txt";

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

std::string GameDataFolder() {
    if (const char* dir = std::getenv("POCKETARENA_DATA"); dir && dir[0]) return dir;
    const std::string exe = eng::ExecutableFolder();
    if (!exe.empty())
        for (const char* relative : {"data", "../data", "../share/pocketarena/data"})
            if (IsFile(exe + relative + kTrainingFile)) return exe + relative;
    return "data";
}

TrainingFileReader::~TrainingFileReader() {
    if (m_fd >= 0) ::close(m_fd);
}

bool TrainingFileReader::Open(const std::string& path, std::string& error) {
    m_path = path;
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is " + KindOf(st.st_mode) + ", not a training file";
        return false;
    }
    if (st.st_size > kMaxFileBytes) {
        error = path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(kMaxFileBytes >> 20) + " MB a training file may be";
        return false;
    }
    m_buf.resize(kMaxLineBytes + 2); // a whole line of the longest length and its "\r\n"
    return true;
}

bool TrainingFileReader::Fill(std::string& error) {
    if (m_pos > 0) { // keep the start of the line being read
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_end == m_buf.size()) return true; // full: the caller finds the line too long
    for (;;) {
        const ssize_t n = ::read(m_fd, m_buf.data() + m_end, m_buf.size() - m_end);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "reading " + m_path + " failed: " + std::strerror(errno);
            return false;
        }
        m_end += static_cast<std::size_t>(n);
        m_bytesRead += n;
        // The file may have grown since it was opened.
        if (m_bytesRead > kMaxFileBytes) {
            error = m_path + " grew past the " + std::to_string(kMaxFileBytes >> 20) +
                    " MB a training file may be";
            return false;
        }
        return n > 0;
    }
}

bool TrainingFileReader::NextLine(std::string& line, std::string& error) {
    if (m_fd < 0) return false;
    std::size_t scanned = m_pos;
    for (;;) {
        const void* nl = std::memchr(m_buf.data() + scanned, '\n', m_end - scanned);
        if (nl) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - m_buf.data());
            std::size_t len = at - m_pos;
            if (len > 0 && m_buf[at - 1] == '\r') --len; // a file saved with CR LF ends
            ++m_lineNumber;
            if (len > kMaxLineBytes) break;
            line.assign(m_buf.data() + m_pos, len);
            m_pos = at + 1;
            return true;
        }
        if (m_end - m_pos > kMaxLineBytes + 1) {
            ++m_lineNumber;
            break;
        }
        const std::size_t have = m_end - m_pos;
        if (!Fill(error)) {
            if (!error.empty()) return false;
            if (m_end == m_pos) return false; // the end, after a whole line
            // A last line without its end.
            ++m_lineNumber;
            if (m_end - m_pos > kMaxLineBytes) break;
            line.assign(m_buf.data() + m_pos, m_end - m_pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_pos = m_end;
            return true;
        }
        scanned = m_pos + have;
    }
    error = "line " + std::to_string(m_lineNumber) + " is longer than " + std::to_string(kMaxLineBytes) +
            " bytes";
    return false;
}

} // namespace neural
