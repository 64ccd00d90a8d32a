#include "tests/support/GameProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testing_support {

namespace {

GameRun Capture(const std::string& cmd) {
    GameRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        run.line.append(buf.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!run.line.empty() && (run.line.back() == '\n' || run.line.back() == '\r'))
        run.line.pop_back();
    return run;
}

std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

GameRun RunGame(const std::string& args) {
    return Capture(std::string(GAME_BINARY_DIR) + "/app/game " + args + " 2>/dev/null");
}

GameRun RunShell(const std::string& command) {
    return Capture("bash -c " + ShellQuoted(command) + " 2>&1");
}

long Occurrences(const std::string& text, const std::string& fragment) {
    long n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

std::string JsonField(const std::string& line, const std::string& key) {
    // With both quotes and the colon in the tag, "depth" does not match inside "max_depth".
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    const size_t start = at + tag.size();
    size_t end;
    if (line[start] == '{')
        end = line.find('}', start) + 1;
    else if (line[start] == '"')
        end = line.find('"', start + 1) + 1;
    else
        end = line.find_first_of(",}", start + 1);
    return line.substr(start, end - start);
}

} // namespace testing_support
