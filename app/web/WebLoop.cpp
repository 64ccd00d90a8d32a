// The game in a browser tab: the engine's frames driven by the browser's animation frames
// (emscripten_set_main_loop), on a canvas that fills the page and follows its size (SDL reads the
// canvas's CSS size on every resize and rotation). The page (pre.js) has read the saved profile
// from IndexedDB before main() runs; each change of the profile file is written back
// (ProfileSync). The running game's summary line is there for the page's tests
// (Module.summary()), with the buttons on screen (Module.buttons()).
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/web/ProfileSync.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/physics/Collider.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"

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

// The profile's stamp: the database and its write-ahead log, where commits land first.
std::uint64_t ProfileStamp(const std::string& path) {
    if (path.empty()) return 0;
    return FileStamp(path) * 31u + FileStamp(path + "-wal");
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
    run.sync.Observe(ProfileStamp(run.profilePath));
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
    run.sync.Observe(ProfileStamp(run.profilePath));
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

// The buttons on screen now, with their labels and rectangles (drawable pixels, origin
// bottom-left), for the page's tests to tap by label:
// {"width":W,"height":H,"buttons":[{"label":"Play","x":..,"y":..,"w":..,"h":..},...]}
EMSCRIPTEN_KEEPALIVE const char* web_buttons() {
    static std::string text;
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json list = nlohmann::json::array();
    if (app::g_run) {
        auto& engine = app::g_run->engine;
        out["width"] = engine.input().screenWidth();
        out["height"] = engine.input().screenHeight();
        for (eng::Button* b : engine.scene().FindObjectsOfType<eng::Button>()) {
            eng::GameObject& o = b->gameObject();
            auto* rt = o.GetComponent<eng::RectTransform>();
            if (!rt || !o.activeInHierarchy() || !b->isActiveAndEnabled() || !b->interactable) continue;
            const eng::Rect r = rt->ScreenRect();
            auto* label = o.GetComponentInChildren<eng::Text>();
            list.push_back({{"label", label ? label->text : o.name},
                            {"x", r.min.x},
                            {"y", r.min.y},
                            {"w", r.size.x},
                            {"h", r.size.y}});
        }
    }
    // Buttons in the world, tapped through the camera: objects with a collider that carry a
    // label (a 3D text) or are named as buttons.
    if (app::g_run) {
        auto& engine = app::g_run->engine;
        eng::Camera* cam = eng::Camera::main();
        for (eng::Collider* c : engine.scene().FindObjectsOfType<eng::Collider>()) {
            eng::GameObject& o = c->gameObject();
            if (!cam || !c->isActiveAndEnabled() || !o.activeInHierarchy()) continue;
            auto* text = o.GetComponentInChildren<eng::TextMesh>();
            const bool named = o.name.find("Button") != std::string::npos || o.name.rfind("Btn", 0) == 0;
            if (!text && !named) continue;
            const eng::Vector3 p = cam->WorldToScreenPoint(o.transform().position());
            if (p.z <= 0.f) continue; // behind the camera
            list.push_back({{"label", text && !text->text.empty() ? text->text : o.name},
                            {"name", o.name},
                            {"x", p.x},
                            {"y", p.y},
                            {"w", 0.f},
                            {"h", 0.f}});
        }
    }
    out["buttons"] = std::move(list);
    text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Where the active objects tagged `tag` are on screen (drawable pixels, origin bottom-left):
// {"width":W,"height":H,"objects":[{"name":..,"x":..,"y":..},...]}
EMSCRIPTEN_KEEPALIVE const char* web_tagged(const char* tag) {
    static std::string text;
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json list = nlohmann::json::array();
    eng::Camera* cam = eng::Camera::main();
    if (app::g_run && cam && tag) {
        auto& engine = app::g_run->engine;
        out["width"] = engine.input().screenWidth();
        out["height"] = engine.input().screenHeight();
        for (eng::GameObject* o : engine.scene().FindGameObjectsWithTag(tag)) {
            if (!o->activeInHierarchy()) continue;
            const eng::Vector3 p = cam->WorldToScreenPoint(o->transform().position());
            if (p.z > 0.f) list.push_back({{"name", o->name}, {"x", p.x}, {"y", p.y}});
        }
    }
    out["objects"] = std::move(list);
    text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Every key of the profile with its value as text: {"PlayerMoney":"1000",...}.
EMSCRIPTEN_KEEPALIVE const char* web_profile() {
    static std::string text;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [k, v] : eng::PlayerPrefs::Store().Keys())
        out[k] = v;
    text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

} // extern "C"
