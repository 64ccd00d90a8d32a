#pragma once
// The `game` executable: command line, the headless runner, and the hand-over to the window.
#include <string>

#include "app/Options.h"
#include "engine_interface/core/Engine.h"

namespace app {

int Main(int argc, char** argv);

// The run options scenes see (Engine::settings()), taken from the command line.
eng::RunSettings SettingsFrom(const Options& options);

// Sets up an engine for a run: seed, store, scenes, the first scene. False (with a message)
// when the scene is unknown.
bool PrepareEngine(eng::Engine& engine, const Options& options, std::string& error);

struct HeadlessResult {
    std::string line; // the summary JSON line
    int signal = 0;   // SIGTERM or SIGINT when one ended the run early, else 0
};

// Runs the loop headless (until the frame budget, a quit request or a stop signal) and
// returns the summary JSON line.
HeadlessResult RunHeadless(eng::Engine& engine, const Options& options);

// The summary JSON line of a run so far: scene, frames, game time, log lines, quit (and the stop
// signal when there was one), then every value the scenes reported.
std::string SummaryLine(eng::Engine& engine, long frames, long logLines, int signal = 0);

} // namespace app
