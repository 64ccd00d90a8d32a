#pragma once
// Command line of the `game` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;  // run the frame loop without a window, print one JSON line
    bool offscreen = false; // render without a display (SDL's offscreen driver)
    bool autoplay = false;  // scenes with an autoplayer let it drive the human side
    bool debugDraw = false; // overlay the debug lines
    std::string scene;      // empty: the default scene
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string prefsPath;  // empty: the per-user default; ":memory:" keeps nothing
    std::string screenshot; // PNG path, written after `frames` frames
    std::string record;     // "Race": training data recorded to this file (empty: not recording)
    int width = 1280, height = 720;
};

// Parses argv; on error fills `error` and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

// Runs the game in a window (or offscreen); defined by the front end.
int RunWindowed(const Options& options);

} // namespace app
