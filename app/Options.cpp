#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

const char* Usage() {
    return "usage: game [--scene NAME] [--autoplay] [--debug-draw] [--prefs PATH]\n"
           "       game --headless --scene NAME (--frames N | --seconds S) [--frame-time T] [--seed N]\n"
           "            [--prefs PATH] [--autoplay]\n"
           "       game --offscreen --scene NAME --screenshot FILE.png --frames N\n"
           "       game --list-minigames   (the mini-games' scene names, one a line)\n"
           "  --prefs :memory:  keeps the preferences in memory only\n"
           "  --record PATH     \"Race\": the player's car records training data to PATH\n"
           "  --width/--height  window size (default 1280x720); --frame-time fixes the step of scripted "
           "runs\n"
           "  --resolution-scale 0.5..1  draws the 3D scene at that fraction of the window (default: the "
           "settings)\n"
           "  --frames 1..10000000, --seconds up to 86400, --frame-time 0.0001..0.3333333 (plain decimal)\n"
           "keys: arrows/WASD move, Escape is back; without a tilt sensor J/L tilt left/right, I/K "
           "forward/back\n";
}

std::string Printable(const std::string& text) {
    std::string out;
    // Read as unsigned, because a negative char would be widened by %02x: byte 0xE9 has to print
    // as \xe9, not \xffffffe9.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

namespace {

// False for empty text, so an option given as "" fails as a number.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only: no sign, no spaces, no base prefix.
template <class T> bool ParseWhole(const std::string& s, T& out) {
    if (!AllDigits(s)) return false;
    // from_chars reports a value too large for T through ec, so overflow is refused rather than
    // wrapped.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Digits with at most one decimal point ("2", "0.5", ".5", "2."): no sign, exponent or hex.
bool ParseDecimal(const std::string& s, double& out) {
    const size_t dot = s.find('.');
    std::string digits = s;
    // Just the first point is removed, so "1.2.3" leaves "12.3" and fails the digit check, and "."
    // leaves nothing and fails too. The conversion below reads the untouched text.
    if (dot != std::string::npos) digits.erase(dot, 1);
    if (!AllDigits(digits)) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

std::string Shown(const std::string& value) {
    return "\"" + Printable(value) + "\"";
}

} // namespace

// An explicit frame count wins, and 0 means that no length was given. Seconds are rounded because
// the division can land just below a whole number: 10 s at 1/60 has to give 600, not 599.
// ParseOptions has already capped the quotient at kMaxFrames.
long FrameBudget(const Options& options) {
    if (options.frames) return *options.frames;
    if (!options.seconds) return 0;
    return static_cast<long>(std::llround(*options.seconds / options.frameTime));
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Numbers arrive as text and are read here: the library's own conversions take hex, octal
    // and exponents, which a run length should not.
    std::string frames, seconds, frameTime, seed, width, height, resolutionScale;
    CLI::App cli{"game"};
    cli.set_help_flag(); // --help is answered before parsing, with the usage text
    cli.add_flag("--headless", o.headless);
    cli.add_flag("--offscreen", o.offscreen);
    cli.add_flag("--autoplay", o.autoplay);
    cli.add_flag("--debug-draw", o.debugDraw);
    CLI::Option* scene = cli.add_option("--scene", o.scene);
    CLI::Option* framesOption = cli.add_option("--frames", frames);
    CLI::Option* secondsOption = cli.add_option("--seconds", seconds);
    cli.add_option("--frame-time", frameTime);
    cli.add_option("--resolution-scale", resolutionScale);
    cli.add_option("--seed", seed);
    cli.add_option("--prefs", o.prefsPath);
    cli.add_option("--screenshot", o.screenshot);
    cli.add_option("--record", o.record);
    cli.add_option("--width", width);
    cli.add_option("--height", height);
    for (CLI::Option* option : cli.get_options())
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // the library's order
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        error = Printable(e.what());
        return std::nullopt;
    }

    if (scene->count() > 0 && o.scene.empty()) {
        error = "--scene needs a scene name";
        return std::nullopt;
    }
    if (framesOption->count() > 0) {
        long n = 0;
        if (!ParseWhole(frames, n) || n < 1 || n > kMaxFrames) {
            error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                    Shown(frames);
            return std::nullopt;
        }
        o.frames = n;
    }
    if (secondsOption->count() > 0) {
        double s = 0;
        if (!ParseDecimal(seconds, s) || s <= 0 || s > kMaxSeconds) {
            error = "--seconds needs a plain decimal number of seconds above 0 and up to 86400, not " +
                    Shown(seconds);
            return std::nullopt;
        }
        o.seconds = s;
    }
    if (cli.count("--frame-time") > 0) {
        double s = 0;
        if (!ParseDecimal(frameTime, s) || s < kMinFrameTime || s > kMaxFrameTime) {
            error = "--frame-time needs plain decimal seconds from 0.0001 to 0.3333333 (a longer frame is "
                    "shortened to that), not " +
                    Shown(frameTime);
            return std::nullopt;
        }
        o.frameTime = s;
    }
    if (cli.count("--resolution-scale") > 0) {
        double s = 0;
        if (!ParseDecimal(resolutionScale, s) || s < 0.5 || s > 1.0) {
            error = "--resolution-scale needs a plain decimal from 0.5 to 1, not " + Shown(resolutionScale);
            return std::nullopt;
        }
        o.resolutionScale = static_cast<float>(s);
    }
    if (cli.count("--seed") > 0 && !ParseWhole(seed, o.seed)) {
        error = "--seed needs a whole number, not " + Shown(seed);
        return std::nullopt;
    }
    for (auto [name, text, out] :
         {std::tuple{"--width", &width, &o.width}, {"--height", &height, &o.height}}) {
        if (cli.count(name) == 0) continue;
        int n = 0;
        if (!ParseWhole(*text, n) || n < 64 || n > 8192) {
            error = std::string(name) + " needs a size from 64 to 8192, not " + Shown(*text);
            return std::nullopt;
        }
        *out = n;
    }

    if (o.headless && !o.frames && !o.seconds) {
        error = "--headless needs --frames N or --seconds S";
        return std::nullopt;
    }
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    if (o.seconds && *o.seconds / o.frameTime > static_cast<double>(kMaxFrames)) {
        error = "--seconds " + seconds + " at --frame-time " + std::to_string(o.frameTime) +
                " is more than " + std::to_string(kMaxFrames) + " frames";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !o.frames) {
        error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    return o;
}

} // namespace app
