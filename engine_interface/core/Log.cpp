#include "engine_interface/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_logMutex;
LogCapture* g_capture = nullptr;
long g_count = 0;
bool g_quiet = false;
} // namespace

void Log(std::string_view message) {
    std::lock_guard lock(g_logMutex);
    // Counted before any routing, so captured and silenced messages are included.
    ++g_count;
    if (g_capture) {
        g_capture->m_lines.emplace_back(message);
        // An echoing capture falls through to stderr, where the quiet flag still applies.
        if (!g_capture->m_echo) return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

long LogCount() {
    std::lock_guard lock(g_logMutex);
    return g_count;
}

void ResetLogCount() {
    std::lock_guard lock(g_logMutex);
    g_count = 0;
}

void SetLogQuiet(bool quiet) {
    std::lock_guard lock(g_logMutex);
    g_quiet = quiet;
}

bool LogOnChange::Log(std::string_view what, std::string_view message) {
    if (m_said && what == m_last) return false;
    m_last.assign(what);
    m_said = true;
    eng::Log(message);
    return true;
}

LogCapture::LogCapture(bool echo) : m_echo(echo) {
    std::lock_guard lock(g_logMutex);
    m_outer = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    g_capture = m_outer;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
long LogCapture::Count(std::string_view fragment) const {
    long n = 0;
    for (const auto& l : m_lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace eng
