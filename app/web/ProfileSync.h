#pragma once
// When the browser's copy of the profile is written out to IndexedDB. The profile file lives in
// the page's in-memory file system; after each change to it (a commit), one write-out is
// started; a change during a write-out is written by the next one; a write-out that failed is
// kept and retried after a pause that grows with each failure (up to kMaxRetryDelay), so
// nothing earned stays only in memory for longer than that.
//
// Pure logic (no browser calls), so the desktop tests check it.
#include <algorithm>
#include <cstdint>

namespace app::web {

class ProfileSync {
public:
    static constexpr double kFirstRetryDelay = 0.5; // seconds
    static constexpr double kMaxRetryDelay = 8.0;

    // The profile file's stamp (modification time and size, say) as of this frame.
    void Observe(std::uint64_t stamp) {
        if (!m_seen) {
            m_seen = true; // what was read from IndexedDB at start is already there
            m_stamp = stamp;
            return;
        }
        if (stamp != m_stamp) {
            m_stamp = stamp;
            m_dirty = true;
        }
    }
    // The page is going away or hidden: write out whatever is pending at once.
    void Urge() { m_retryAt = 0.0; }

    // True when a write-out should start now (then call Started()).
    bool ShouldStart(double now) const { return m_dirty && !m_inFlight && now >= m_retryAt; }
    void Started() {
        m_inFlight = true;
        m_dirty = false; // changes from now on need another write-out
    }
    // The write-out's result. A failure marks the data as still to be written.
    void Finished(bool ok, double now) {
        m_inFlight = false;
        if (ok) {
            m_failures = 0;
            m_retryAt = 0.0;
            ++m_written;
            return;
        }
        ++m_failures;
        m_dirty = true;
        double delay = kFirstRetryDelay;
        for (int i = 1; i < m_failures && delay < kMaxRetryDelay; ++i)
            delay *= 2.0;
        m_retryAt = now + std::min(delay, kMaxRetryDelay);
    }

    bool pending() const { return m_dirty || m_inFlight; }
    bool inFlight() const { return m_inFlight; }
    int failures() const { return m_failures; }  // in a row, since the last success
    long written() const { return m_written; }   // successful write-outs
    double retryAt() const { return m_retryAt; } // no write-out before this time

private:
    std::uint64_t m_stamp = 0;
    bool m_seen = false;
    bool m_dirty = false;
    bool m_inFlight = false;
    int m_failures = 0;
    long m_written = 0;
    double m_retryAt = 0.0;
};

} // namespace app::web
