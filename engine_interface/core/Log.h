#pragma once
// The engine's log: one message per call, free text. Messages go to stderr unless a
// capture is installed (tests, and the headless runner which counts them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view message);

// Number of messages logged since the process started (or the last ResetLogCount).
long LogCount();
void ResetLogCount();

// While alive, every message is appended to `lines` instead of being printed
// (unless echo is set). Captures nest; the innermost one receives the messages.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    long Count(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    friend void Log(std::string_view);
    std::vector<std::string> m_lines;
    bool m_echo;
    LogCapture* m_outer;
};

// For messages said on a per-frame path: the message is written once per change of what it says,
// not on every frame. One channel per call site and object (a member of the component that
// speaks), so two objects saying different things do not take turns. `what` is the part that
// counts as a change ("writing" or "Not writing", a state's name); a message without one counts
// its whole text. Reset() lets the next message through whatever it says: call it when the
// condition that made the message ends, so the next time it holds is told again.
class LogOnChange {
public:
    bool Log(std::string_view what, std::string_view message); // true when written
    bool Log(std::string_view message) { return Log(message, message); }
    void Reset() { m_said = false; }

private:
    std::string m_last;
    bool m_said = false;
};

// Silences stderr output of the log (the headless runner keeps its stdout line clean).
void SetLogQuiet(bool quiet);

} // namespace eng
