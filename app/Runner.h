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

// Runs the loop headless and returns the summary JSON line.
std::string RunHeadless(eng::Engine& engine, const Options& options);

} // namespace app
