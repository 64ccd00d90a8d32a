#include "app/Runner.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/SynthClips.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/TexturePainter.h"
#include "scenes/RaceScene.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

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
    engine.report()["autoplay"] = options.autoplay ? "true" : "false";
    scenes::RegisterAll(engine);
    scenes::RaceSettings race;
    race.record = !options.record.empty();
    race.recordPath = options.record;
    if (race.record) race.aiCars = 0;        // a recording has the circuit to itself
    race.waitForTraining = options.headless; // a headless run stays repeatable
    scenes::SetRaceLaunch(race);
    std::string scene = options.scene.empty() ? scenes::DefaultScene() : options.scene;
    if (!engine.HasScene(scene)) {
        error = "unknown scene: " + scene + " (known:";
        for (auto& n : engine.SceneNames())
            error += " " + n;
        error += ")";
        return false;
    }
    engine.LoadSceneNow(scene);
    return true;
}

std::string RunHeadless(eng::Engine& engine, const Options& options) {
    const float dt = static_cast<float>(options.frameTime);
    long frames = options.frames ? *options.frames
                                 : static_cast<long>(std::llround(*options.seconds / options.frameTime));
    long ran = 0;
    long logStart = eng::LogCount();
    for (; ran < frames && !engine.QuitRequested(); ++ran)
        engine.Frame(dt);
    engine.Shutdown();

    std::string out = "{";
    out += "\"scene\":" + JsonString(engine.ActiveSceneName());
    out += ",\"frames\":" + std::to_string(ran);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", engine.time().gameTime);
    out += ",\"game_seconds\":" + std::string(buf);
    out += ",\"log_lines\":" + std::to_string(eng::LogCount() - logStart);
    out += ",\"quit\":" + std::string(engine.QuitRequested() ? "true" : "false");
    for (auto& [k, v] : engine.report())
        out += "," + JsonString(k) + ":" + v;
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
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (!options->headless) return RunWindowed(*options);

    eng::Engine engine;
    if (!PrepareEngine(engine, *options, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    std::string line = RunHeadless(engine, *options);
    std::cout << line << std::endl;
    return 0;
}

} // namespace app
