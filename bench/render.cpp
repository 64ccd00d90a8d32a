// Drawing speed at 1280x720 on SDL's offscreen driver (Mesa's software renderer on a machine
// without a GPU), 300 timed frames after a warm-up, each drawn and shown, of these scenes:
//   "stress"  500 lit coloured boxes turning in place and an interface panel with a button;
//   "Match", "FreePlay", "Harbour", "Race", "Soccer1" the real modes, played by their autoplayers;
//   "Menu"    the real hub menu.
// One line per scene, with the cores the process may use (run it under `taskset -c 0,1` for
// the 2-core figure; goal: every scene at least 60 fps there), the mean rate and the rate of
// the slowest 1 % of the frames:
//   render scene=NAME objects=N width=1280 height=720 cores=C draw_calls=D scale=S fps=X low_fps=L
//     cpu_ms=T
// (T: CPU time of all the process's threads per frame, the work whatever the machine's load).
// The scenes are drawn as a player's run draws them, with the first-start cards already seen.
// Each scene is drawn with the 3D scene at full size (scale=1.00) and at 0.7 of it, the
// interface at full size both times. Arguments: a scene name (or "all") draws only that scene,
// and scales after it replace 1 and 0.7, e.g. `render Match 1 0.5`.
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/Gl.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/TexturePainter.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"

namespace {

using namespace eng;

constexpr int kObjects = 500, kWidth = 1280, kHeight = 720, kWarmup = 30, kFrames = 300;

class Spin : public Component {
public:
    float degreesPerSecond = 45.f;
    void Update() override { transform().Rotate(vec::up, degreesPerSecond * Time::deltaTime()); }
};

void BuildStress(Scene& s) {
    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 18.f, -30.f});
    cam.transform().LookAt({0.f, 0.f, 8.f});
    cam.Add<Camera>();
    s.Spawn("Sun").Rot({50.f, -30.f, 0.f}).Add<Light>();
    for (int i = 0; i < kObjects; ++i) {
        int x = i % 25, z = i / 25;
        auto& box = s.Spawn("Box").At({(x - 12) * 1.6f, 0.5f, z * 1.6f});
        float h = static_cast<float>(i) / kObjects;
        box.Add<MeshRenderer>(PrimitiveType::Box,
                              Color{0.3f + 0.7f * h, 0.9f - 0.6f * h, 0.4f + 0.5f * (i % 3) / 2.f});
        box.Add<Spin>().degreesPerSecond = 20.f + static_cast<float>(i % 7) * 10.f;
    }
    auto& canvas = s.Spawn("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<RectTransform>();
    auto& panel = canvas.Child("Panel");
    panel.Add<RectTransform>().Anchor({0.f, 1.f}).Pivot({0.f, 1.f}).Pos({20.f, -20.f}).Size({420.f, 200.f});
    panel.Add<Image>().color = {0.f, 0.f, 0.f, 0.6f};
    auto& text = panel.Child("Text");
    text.Add<RectTransform>().Anchor({0.5f, 1.f}).Pivot({0.5f, 1.f}).Pos({0.f, -10.f}).Size({400.f, 80.f});
    text.Add<Text>().text = "Stress: 500 boxes";
    auto& button = panel.Child("Button");
    button.Add<RectTransform>().Anchor({0.5f, 0.f}).Pivot({0.5f, 0.f}).Pos({0.f, 20.f}).Size({240.f, 70.f});
    button.Add<Image>().color = {0.15f, 0.45f, 0.85f, 1.f};
    button.Add<Button>();
    auto& caption = button.Child("Caption");
    caption.Add<RectTransform>().Stretch();
    caption.Add<Text>().text = "Button";
}

// CPU time of every thread of the process (the renderer's included).
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// Draws `scene` for the warm-up and the timed frames; false when it does not load.
bool DrawScene(app::FrontEnd& fe, const std::string& scene, float scale) {
    fe.SetResolutionScale(scale);
    Engine engine;
    engine.settings().autoplay = true; // the match plays itself, as in the match benchmark
    // Drawn as a player's run draws (wave sheet, skid marks), past the first-start cards.
    for (const shell::HowToPlayText& card : shell::AllHowToPlay())
        PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey(card.mode), 1);
    scenes::RegisterAll(engine);
    engine.RegisterScene("stress", BuildStress);
    if (!engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "render: no scene named %s\n", scene.c_str());
        return false;
    }
    fe.Attach(engine);
    // One frame in flight, as a swap chain allows: a frame starts once the renderer has finished
    // the one before the last, so each frame's time is what it costs (the software renderer
    // would otherwise queue frames and only the mean would mean anything).
    GLsync inFlight = nullptr;
    auto frame = [&] {
        fe.PumpEvents();
        engine.Frame(1.f / 60.f);
        GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (inFlight) {
            glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(inFlight);
        }
        inFlight = done;
    };
    for (int i = 0; i < kWarmup; ++i)
        frame();
    glFinish();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    std::vector<double> frameMs;
    auto last = start;
    for (int i = 0; i < kFrames; ++i) {
        frame();
        const auto now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    glFinish(); // the software renderer may still be drawing the last frame
    glDeleteSync(inFlight);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuMs = (ProcessCpuSeconds() - cpuStart) * 1000.0 / kFrames;
    // The slowest 1 % of the frames take at least this long.
    std::sort(frameMs.begin(), frameMs.end());
    const double p99 = frameMs[frameMs.size() * 99 / 100];
    int objects = 0;
    for (auto* r : engine.scene().FindObjectsOfType<MeshRenderer>())
        objects += r != nullptr;
    std::fprintf(stderr, "render: %s\n", fe.window().description().c_str());
    std::printf("render scene=%s objects=%d width=%d height=%d cores=%d draw_calls=%d scale=%.2f fps=%.1f "
                "low_fps=%.1f cpu_ms=%.2f\n",
                scene.c_str(), objects, kWidth, kHeight, Cores(), fe.renderer().stats().drawCalls,
                fe.renderer().stats().scale, kFrames / seconds, 1000.0 / p99, cpuMs);
    std::fflush(stdout);
    engine.Shutdown();
    fe.Detach();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    SetLogQuiet(true);
    PlayerPrefs::Install(PrefsStore::OpenInMemory());
    TexturePainter::RegisterStandardTextures();
    app::FrontEndConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.offscreen = true;
    config.audio = false;
    config.adaptiveScale = false;
    app::FrontEnd fe;
    std::string error;
    if (!fe.Open(config, error)) {
        std::fprintf(stderr, "render: %s\n", error.c_str());
        return 1;
    }
    std::vector<float> scales;
    for (int i = 2; i < argc; ++i)
        scales.push_back(std::strtof(argv[i], nullptr));
    if (scales.empty()) scales = {1.f, 0.7f};
    bool ok = true;
    for (const char* scene : {"stress", "Match", "FreePlay", "Harbour", "Race", "Soccer1", "Menu"})
        if (argc < 2 || std::strcmp(argv[1], scene) == 0 || std::strcmp(argv[1], "all") == 0)
            for (float scale : scales)
                ok &= DrawScene(fe, scene, scale);
    return ok ? 0 : 1;
}
