/*
 * Runs the game through a shell pipe, gathers its output into one string and cuts single values
 * out of such a line by text search, without parsing the JSON.
 */
#include "tests/support/GameProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testing_support {

GameRun RunGame(const std::string& args) {
    const std::string cmd = std::string(GAME_BINARY_DIR) + "/app/game " + args + " 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        run.line.append(buf.data(), n);
    // Closed only after end of file, so the game can finish writing; a missing binary gives the
    // shell's 127, not -1.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!run.line.empty() && (run.line.back() == '\n' || run.line.back() == '\r'))
        run.line.pop_back();
    return run;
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
