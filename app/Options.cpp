#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

const char* Usage() {
    return "usage: game [--scene NAME] [--autoplay] [--debug-draw] [--prefs PATH]\n"
           "       game --headless --scene NAME (--frames N | --seconds S) [--frame-time T] [--seed N]\n"
           "            [--prefs PATH] [--autoplay]\n"
           "       game --offscreen --scene NAME --screenshot FILE.png --frames N\n"
           "  --prefs :memory:  keeps the preferences in memory only\n"
           "  --record PATH     \"Race\": the player's car records training data to PATH\n"
           "  --width/--height  window size (default 1280x720); --frame-time fixes the step of scripted "
           "runs\n"
           "keys: arrows/WASD move, Escape is back; without a tilt sensor J/L tilt left/right, I/K "
           "forward/back\n";
}

namespace {
bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < 0) return false;
    out = v;
    return true;
}
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}
} // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--debug-draw")
            o.debugDraw = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!ParseLong(v, n)) {
                error = "--frames needs a whole number";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, s)) {
                error = "--seconds needs a number of seconds";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frame-time") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, s) || s <= 0 || s > 1) {
                error = "--frame-time needs seconds between 0 and 1";
                return std::nullopt;
            }
            o.frameTime = s;
        } else if (a == "--seed") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!ParseLong(v, n)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--width" || a == "--height") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!ParseLong(v, n) || n < 64 || n > 8192) {
                error = a + " needs a size from 64 to 8192";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (o.headless && !o.frames && !o.seconds) {
        error = "--headless needs --frames N or --seconds S";
        return std::nullopt;
    }
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !o.frames) {
        error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    return o;
}

} // namespace app
