// Drawing speed: 500 lit coloured boxes turning in place and an interface panel with a text and
// a button, at 1280x720 on SDL's offscreen driver (Mesa's software renderer on a machine without
// a GPU). 300 timed frames after a warm-up, each drawn and shown. Prints one line:
//   render scene=stress objects=500 width=1280 height=720 fps=X
#include <chrono>
#include <cstdio>

#include "app/FrontEnd.h"
#include "app/Gl.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/TexturePainter.h"
#include "engine_interface/ui/Ui.h"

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

} // namespace

int main() {
    PlayerPrefs::Install(PrefsStore::OpenInMemory());
    TexturePainter::RegisterStandardTextures();
    app::FrontEndConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.offscreen = true;
    config.audio = false;
    app::FrontEnd fe;
    std::string error;
    if (!fe.Open(config, error)) {
        std::fprintf(stderr, "render: %s\n", error.c_str());
        return 1;
    }
    Engine engine;
    engine.RegisterScene("stress", BuildStress);
    engine.LoadSceneNow("stress");
    fe.Attach(engine);
    auto frame = [&] {
        fe.PumpEvents();
        engine.Frame(1.f / 60.f);
    };
    for (int i = 0; i < kWarmup; ++i)
        frame();
    glFinish();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        frame();
    glFinish(); // the software renderer may still be drawing the last frames
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "render: %s; %d draw calls per frame\n", fe.window().description().c_str(),
                 fe.renderer().stats().drawCalls);
    std::printf("render scene=stress objects=%d width=%d height=%d fps=%.1f\n", kObjects, kWidth, kHeight,
                kFrames / seconds);
    engine.Shutdown();
    fe.Detach();
    return 0;
}
