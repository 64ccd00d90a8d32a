#pragma once
// Command line of the `game` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine_interface/core/Time.h"

namespace app {

// Limits of a run's length. The longest run anything needs (a whole 25-minute match played
// headless, a soak seed) is under an hour of game time; a day of game time, or ten million
// frames (46 hours at 60 a second), is far beyond that yet still ends in minutes to hours,
// so a typing slip cannot start a run that never ends or a frame count that overflows.
inline constexpr long kMaxFrames = 10'000'000;
inline constexpr double kMaxSeconds = 86'400.0;
// The smallest frame time: 10,000 frames a second, finer than any physics step would resolve.
inline constexpr double kMinFrameTime = 1e-4;
// The longest: the engine shortens a longer frame, so a run would get less game time than
// --seconds asks for.
inline constexpr double kMaxFrameTime = eng::kMaximumDeltaTime;

struct Options {
    bool headless = false;  // run the frame loop without a window, print one JSON line
    bool offscreen = false; // render without a display (SDL's offscreen driver)
    bool autoplay = false;  // scenes with an autoplayer let it drive the human side
    bool debugDraw = false; // overlay the debug lines
    std::string scene;      // empty: the default scene
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    float resolutionScale = 0.f; // 0.5..1: the 3D scene drawn at that fraction; 0: as the settings say
    std::uint64_t seed = 1;
    std::string prefsPath;  // empty: the per-user default; ":memory:" keeps nothing
    std::string screenshot; // PNG path, written after `frames` frames
    std::string record;     // "Race": training data recorded to this file (empty: not recording)
    int width = 1280, height = 720;
};

// Parses argv; on error fills `error` and returns nothing. Numbers must be plain decimal (digits
// with at most one decimal point: no sign, spaces, exponent or hex) and inside the limits above.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

// The frames a headless run steps: --frames, or --seconds at --frame-time.
long FrameBudget(const Options& options);

// `text` with control characters and non-ASCII bytes shown as \xNN, for echoing outside input.
std::string Printable(const std::string& text);

// Runs the game in a window (or offscreen); defined by the front end.
int RunWindowed(const Options& options);

} // namespace app
