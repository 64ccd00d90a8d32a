#pragma once
// Runs the built game executable (end-to-end tests of the headless runner) and reads fields of
// its one-line JSON summary.
#include <string>

namespace testing_support {

struct GameRun {
    int exitCode = -1; // -1 when the program did not exit normally
    std::string line;  // stdout without the trailing newline: the summary line
};

// `args` is appended to the executable's path as shell words; stderr is discarded.
GameRun RunGame(const std::string& args);
// `command` run by bash (for limits, the environment, redirections); `line` holds what it wrote
// to stdout and stderr, in order.
GameRun RunShell(const std::string& command);
// How often `fragment` occurs in `text`.
long Occurrences(const std::string& text, const std::string& fragment);

// The JSON value after "key": in a summary line: an object without nested braces, a string
// (with its quotes) or a scalar. Empty when the key is absent.
std::string JsonField(const std::string& line, const std::string& key);

} // namespace testing_support
