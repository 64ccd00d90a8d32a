// The game in a browser tab: the engine's frames driven by the browser's animation frames
// (emscripten_set_main_loop), on a canvas that fills the page and follows its size (SDL reads the
// canvas's CSS size on every resize and rotation). The page (pre.js) has read the saved profile
// from IndexedDB before main() runs; each change of the profile file is written back
// (ProfileSync). The running game's summary line is there for the page's tests
// (Module.summary()).
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/web/ProfileSync.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"

namespace app {
namespace {

struct WebRun {
    Options options;
    FrontEnd fe;
    eng::Engine engine;
    web::ProfileSync sync;
    std::string profilePath;
    double last = 0.0;
    long frames = 0;
    long logStart = 0;
    bool firstFrameTold = false;
};

// Lives for the life of the page: the browser calls Frame long after RunWindowed returned.
std::unique_ptr<WebRun> g_run;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

std::uint64_t FileStamp(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    return (static_cast<std::uint64_t>(st.st_mtime) * 1000003u) ^ static_cast<std::uint64_t>(st.st_size) ^
           (static_cast<std::uint64_t>(st.st_mtim.tv_nsec) << 20);
}

void StartProfileWrite(WebRun& run) {
    run.sync.Started();
    EM_ASM({
        if (Module.writeProfile)
            Module.writeProfile();
        else
            Module._web_profile_synced(0);
    });
}

void KeepProfile(WebRun& run) {
    run.sync.Observe(FileStamp(run.profilePath));
    if (run.sync.ShouldStart(NowSeconds())) StartProfileWrite(run);
}

void Stop(WebRun& run) {
    emscripten_cancel_main_loop();
    eng::PlayerPrefs::Store().CommitIfDirty();
    run.engine.Shutdown();
    KeepProfile(run);
    run.fe.Detach();
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

void Frame() {
    WebRun& run = *g_run;
    if (!run.fe.PumpEvents()) run.engine.Quit();
    if (run.engine.QuitRequested()) {
        Stop(run);
        return;
    }
    const double now = NowSeconds();
    // A hidden tab gets no frames: after a long gap the game goes on from where it was.
    double dt = now - run.last;
    if (dt > 0.25) dt = 1.0 / 60.0;
    run.last = now;
    run.engine.Frame(static_cast<float>(dt));
    ++run.frames;
    KeepProfile(run);
    if (!run.firstFrameTold) {
        run.firstFrameTold = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
    if ((run.options.frames && run.frames >= *run.options.frames) ||
        (run.options.seconds && run.engine.time().gameTime >= *run.options.seconds))
        run.engine.Quit();
}

} // namespace

int RunWindowed(const Options& options) {
    g_run = std::make_unique<WebRun>();
    WebRun& run = *g_run;
    run.options = options;
    FrontEndConfig config;
    config.width = options.width;
    config.height = options.height;
    config.debugDraw = options.debugDraw;
    std::string error;
    if (!run.fe.Open(config, error)) {
        std::fprintf(stderr, "game: cannot open the canvas: %s\n", error.c_str());
        return 1;
    }
    eng::Log("Window open: " + run.fe.window().description());
    if (!PrepareEngine(run.engine, options, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    run.fe.Attach(run.engine);
    if (!eng::PlayerPrefs::Store().InMemory()) run.profilePath = eng::PlayerPrefs::Store().Path();
    run.sync.Observe(FileStamp(run.profilePath));
    run.logStart = eng::LogCount();
    run.last = NowSeconds();
    // 0: the browser's animation frame paces the loop; true: main() does not return here.
    emscripten_set_main_loop(Frame, 0, true);
    return 0;
}

} // namespace app

extern "C" {

// Gravity from the page's device-motion events (m/s^2, the browser's axes).
EMSCRIPTEN_KEEPALIVE void web_set_tilt(float x, float y, float z) {
    constexpr float kGravity = 9.80665f;
    app::SdlInput::SetPlatformTilt(eng::Vector3(x, y, z) * (-1.f / kGravity));
}

// The page's write-out of the profile to IndexedDB finished (ok 1) or failed (ok 0).
EMSCRIPTEN_KEEPALIVE void web_profile_synced(int ok) {
    if (!app::g_run) return;
    auto& sync = app::g_run->sync;
    sync.Finished(ok != 0, app::NowSeconds());
    if (!ok)
        eng::Log("Profile not saved to the browser's storage (attempt " + std::to_string(sync.failures()) +
                 "); kept in memory, retrying");
}

// The page is being hidden or closed: write the profile out now.
EMSCRIPTEN_KEEPALIVE void web_profile_urge() {
    if (!app::g_run) return;
    eng::PlayerPrefs::Store().CommitIfDirty();
    app::g_run->sync.Urge();
    app::KeepProfile(*app::g_run);
}

// The running game's summary line (the headless run's fields so far), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* web_summary() {
    static std::string line;
    if (!app::g_run) return "{}";
    auto& run = *app::g_run;
    line = app::SummaryLine(run.engine, run.frames, eng::LogCount() - run.logStart);
    return line.c_str();
}

} // extern "C"
