#pragma once
// How this run of the game was asked to play: the options the command line (or a test, or a
// benchmark) gives before the first scene is built. The engine holds one RunSettings; scene
// builders and components read it through Engine::settings(). It is input only: what a run
// reports goes into the headless summary (Engine::report()), which nothing reads back.
#include <cstdint>
#include <map>
#include <string>

namespace eng {

struct RunSettings {
    bool autoplay = false;  // scenes with an autoplayer let it drive the human side
    bool headless = false;  // no window: fixed frame time, one summary line at the end
    std::uint64_t seed = 1; // the seed the shared random state started from
    std::string prefsPath;  // the preferences store in use ("" the per-user default, ":memory:")
    std::string recordPath; // where a mode writes what it records ("" records nothing)
    std::string replayPath; // a recording a mode plays back ("" plays live)

    // Options a mode adds of its own, by name ("laps" -> "3"); read with Option().
    std::map<std::string, std::string> options;

    // The text of a mode's option, or `absent` when the run did not give it.
    const std::string& Option(const std::string& name, const std::string& absent) const {
        const auto it = options.find(name);
        return it == options.end() ? absent : it->second;
    }
};

} // namespace eng
