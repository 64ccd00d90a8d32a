#include "app/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/StopSignals.h"
#include "app/SynthClips.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/TexturePainter.h"
#include "minigames/Catalogue.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A string as JSON text; bytes that are not UTF-8 become U+FFFD rather than breaking the line.
std::string JsonString(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A scene's reported value is JSON text it formatted itself (fixed decimals, say). Text that is
// not JSON (a "nan" from a formatter) is kept as a string so the line always parses.
std::string JsonValue(const std::string& text) {
    return Json::accept(text) ? text : JsonString(text);
}

std::vector<std::string> KnownScenes() {
    eng::Engine probe;
    scenes::RegisterAll(probe);
    return probe.SceneNames();
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit video driver (a console or framebuffer one, say) is the player's choice.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

} // namespace

eng::RunSettings SettingsFrom(const Options& options) {
    eng::RunSettings s;
    s.autoplay = options.autoplay;
    s.headless = options.headless;
    s.seed = options.seed;
    s.prefsPath = options.prefsPath;
    s.recordPath = options.record;
    return s;
}

bool PrepareEngine(eng::Engine& engine, const Options& options, std::string& error) {
    eng::Random::InitState(options.seed);
    // Sounds and textures are made in code, the same headless and in a window, so a scene
    // behaves the same in both (a source's playing state follows its clip's length).
    RegisterSynthesisedClips();
    eng::TexturePainter::RegisterStandardTextures();
    if (options.prefsPath == ":memory:")
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenInMemory());
    else
        eng::PlayerPrefs::Install(eng::PrefsStore::OpenFile(
            options.prefsPath.empty() ? eng::DefaultPrefsPath() : options.prefsPath));
    engine.input().SetScreenSize(options.width, options.height);
    engine.time().targetFrameRate = 60;
    engine.settings() = SettingsFrom(options);
    // The summary says how the run was played; scenes read the option from settings(), not here.
    engine.report()["autoplay"] = options.autoplay ? "true" : "false";
    scenes::RegisterAll(engine);
    std::string scene = options.scene.empty() ? scenes::DefaultScene() : options.scene;
    if (!engine.HasScene(scene)) {
        error = "unknown scene: " + Printable(scene) + " (known:";
        for (auto& n : engine.SceneNames())
            error += " " + n;
        error += ")";
        return false;
    }
    engine.LoadSceneNow(scene);
    return true;
}

HeadlessResult RunHeadless(eng::Engine& engine, const Options& options) {
    const float dt = static_cast<float>(options.frameTime);
    const long frames = FrameBudget(options);
    long ran = 0;
    long logStart = eng::LogCount();
    // A stop signal ends the run after the frame in progress, as a quit request does.
    for (; ran < frames && !engine.QuitRequested() && !StopSignal(); ++ran)
        engine.Frame(dt);
    HeadlessResult result;
    result.signal = StopSignal();
    engine.Shutdown();
    result.line = SummaryLine(engine, ran, eng::LogCount() - logStart, result.signal);
    return result;
}

std::string SummaryLine(eng::Engine& engine, long frames, long logLines, int signal) {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f", engine.time().gameTime);
    std::string out = "{\"scene\":" + JsonString(engine.ActiveSceneName());
    out += ",\"frames\":" + std::to_string(frames);
    out += ",\"game_seconds\":" + std::string(seconds);
    out += ",\"log_lines\":" + std::to_string(logLines);
    out += ",\"quit\":" + std::string(engine.QuitRequested() ? "true" : "false");
    if (signal) out += ",\"signal\":" + std::to_string(signal);
    for (auto& [k, v] : engine.report())
        out += "," + JsonString(k) + ":" + JsonValue(v);
    out += "}";
    return out;
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(Usage(), stdout);
            return 0;
        }
    for (auto& a : args)
        if (a == "--list-minigames") { // for scripts: one scene name a line
            for (const minigames::MiniGameEntry& game : minigames::Catalogue())
                std::cout << game.scene << '\n';
            return 0;
        }
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (!options->scene.empty()) {
        const auto known = KnownScenes();
        if (std::find(known.begin(), known.end(), options->scene) == known.end()) {
            std::string list;
            for (auto& n : known)
                list += " " + n;
            std::fprintf(stderr, "game: unknown scene \"%s\" (known:%s)\n%s",
                         Printable(options->scene).c_str(), list.c_str(), Usage());
            return 2;
        }
    }
    if (!options->headless) {
        if (!options->offscreen && !HasDisplay()) {
            std::fprintf(stderr,
                         "game: no display (DISPLAY and WAYLAND_DISPLAY are not set); use --offscreen "
                         "(with --screenshot) or --headless\n");
            return 1;
        }
        return RunWindowed(*options);
    }

    InstallStopHandlers();
    eng::Engine engine;
    if (!PrepareEngine(engine, *options, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    const HeadlessResult result = RunHeadless(engine, *options);
    std::cout << result.line << std::endl;
    // Stopped by a signal: the shell's convention for a run it ended.
    return result.signal ? 128 + result.signal : 0;
}

} // namespace app
