// A scene with known objects drawn by the real front end, checked at known pixels: colours of
// lit and unlit materials, culled back faces, switched-off renderers, hidden objects, a camera
// that is off, blending, textures, interface images with fill amounts and text. The whole frame
// is also compared with a reference image kept per graphics API.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/ui/Ui.h"
#include "tests/app/FrontEndSupport.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace eng;
using app_test::Rgb;

constexpr int kW = 320, kH = 180;
const Color kSky{0.2f, 0.3f, 0.5f, 1.f};

GameObject& Thing(Scene& s, const std::string& name, PrimitiveType type, Vector3 at, Color c,
                  bool unlit = true) {
    auto& o = s.Spawn(name).At(at);
    auto& r = o.Add<MeshRenderer>(type, c);
    r.material().unlit = unlit;
    return o;
}

void BuildCheckScene(Scene& s) {
    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f});
    auto& c = cam.Add<Camera>();
    c.backgroundColor = kSky;
    // A second camera that is switched off would paint the whole screen red.
    auto& off = s.Spawn("Spare Camera").At({0.f, 0.f, -10.f});
    auto& oc = off.Add<Camera>();
    oc.backgroundColor = Color::Red();
    oc.depth = 5.f;
    oc.SetEnabled(false);
    // The light shines along +Z: straight onto faces turned to the camera.
    s.Spawn("Sun").Add<Light>();

    Thing(s, "UnlitRed", PrimitiveType::Quad, {-3.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
    Thing(s, "LitGreen", PrimitiveType::Box, {0.f, 0.f, 0.f}, {0.f, 0.5f, 0.f}, false);
    Thing(s, "BackFace", PrimitiveType::Quad, {3.f, 0.f, 0.f}, {1.f, 1.f, 0.f}).Rot({0.f, 180.f, 0.f});
    auto& both = Thing(s, "TwoSided", PrimitiveType::Quad, {3.f, 2.f, 0.f}, {1.f, 0.f, 1.f});
    both.Rot({0.f, 180.f, 0.f});
    both.GetComponent<MeshRenderer>()->material().doubleSided = true;
    Thing(s, "SwitchedOff", PrimitiveType::Box, {0.f, -2.f, 0.f}, Color::White())
        .GetComponent<MeshRenderer>()
        ->SetEnabled(false);
    Thing(s, "Hidden", PrimitiveType::Box, {-3.f, -2.f, 0.f}, Color::White()).SetActive(false);
    Thing(s, "HalfBlue", PrimitiveType::Quad, {3.f, -2.f, 0.f}, {0.f, 0.f, 1.f, 0.5f});

    auto tex = std::make_shared<Texture2D>("TestHalves", 2, 1, Color::Black());
    tex->SetPixel(1, 0, Color::White());
    tex->pointFilter = true;
    tex->repeat = false;
    TextureLibrary::Add(tex);
    Thing(s, "Halves", PrimitiveType::Quad, {-3.f, 2.f, 0.f}, Color::White())
        .GetComponent<MeshRenderer>()
        ->material()
        .mainTexture = "TestHalves";

    auto& canvas = s.Spawn("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<RectTransform>();
    auto& panel = canvas.Child("Panel");
    panel.Add<RectTransform>().Anchor({0.f, 1.f}).Pivot({0.f, 1.f}).Pos({20.f, -20.f}).Size({200.f, 100.f});
    panel.Add<Image>().color = {1.f, 0.8f, 0.f, 1.f};
    auto& bar = canvas.Child("Bar");
    bar.Add<RectTransform>().Anchor({1.f, 1.f}).Pivot({1.f, 1.f}).Pos({-20.f, -20.f}).Size({400.f, 60.f});
    auto& img = bar.Add<Image>();
    img.color = {0.f, 1.f, 1.f, 1.f};
    img.filled = true;
    img.fillAmount = 0.5f;
    auto& label = canvas.Child("Label");
    label.Add<RectTransform>().Anchor({0.5f, 0.f}).Pivot({0.5f, 0.f}).Pos({0.f, 10.f}).Size({600.f, 80.f});
    auto& t = label.Add<Text>();
    t.text = "SCORE 3";
    t.fontSize = 60;
    auto& closed = canvas.Child("ClosedPanel");
    closed.Add<RectTransform>().Anchor({0.5f, 0.5f}).Size({100.f, 100.f});
    closed.Add<Image>().color = Color::Red();
    closed.SetActive(false);
}

class RenderCheck : public testing::TestWithParam<app_test::Backend> {
protected:
    void SetUp() override {
        m_ambient = RenderSettings::ambientLight;
        RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.f};
    }
    void TearDown() override { RenderSettings::ambientLight = m_ambient; }

    // The check scene drawn once by a front end on this test's backend; false (with why) where
    // that backend cannot open here.
    bool DrawCheckScene(app::RgbaImage& img, std::string& why) { return Draw(BuildCheckScene, img, why); }
    bool Draw(void (*build)(Scene&), app::RgbaImage& img, std::string& why) {
        if (!app_test::OpenFrontEnd(fe, GetParam(), kW, kH, why)) return false;
        fe.Attach(fx.engine());
        fx.Build(build);
        img = app_test::Capture(fe, fx.engine());
        return true;
    }

    Color m_ambient;
    testing_support::SceneFixture fx; // outlives the front end attached to its engine
    app::FrontEnd fe;
};

Vector2 ScreenOf(GameObject* o) {
    Vector3 p = Camera::main()->WorldToScreenPoint(o->transform().position());
    return {p.x, p.y};
}

TEST_P(RenderCheck, KnownObjectsShowAtTheirPixels) {
    app::RgbaImage img;
    std::string why;
    if (!DrawCheckScene(img, why)) GTEST_SKIP() << why;
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    Scene& s = fx.scene();
    auto at = [&](const char* name) {
        return app_test::PixelAtScreen(img, ScreenOf(s.FindIncludingInactive(name)).x,
                                       ScreenOf(s.FindIncludingInactive(name)).y);
    };
    const Rgb sky{51, 77, 128};
    struct Case {
        const char* object;
        Rgb expected;
        int tolerance;
    } cases[] = {
        {"UnlitRed", {255, 0, 0}, 2},   {"LitGreen", {0, 153, 0}, 4}, // 0.5 x (ambient 0.2 + light 1.0)
        {"BackFace", sky, 2},                                         // seen from behind: not drawn
        {"TwoSided", {255, 0, 255}, 2}, {"SwitchedOff", sky, 2},      {"Hidden", sky, 2},
        {"HalfBlue", {25, 38, 191}, 4}, // half blue over the sky
    };
    for (const Case& c : cases)
        EXPECT_TRUE(app_test::Near(at(c.object), c.expected, c.tolerance))
            << c.object << ": " << app_test::ToString(at(c.object)) << " expected "
            << app_test::ToString(c.expected);

    // The two halves of a texture land left and right.
    Vector2 h = ScreenOf(s.Find("Halves"));
    float quarter = Camera::main()->WorldToScreenPoint({-2.75f, 2.f, 0.f}).x - h.x;
    EXPECT_TRUE(app_test::Near(app_test::PixelAtScreen(img, h.x - quarter, h.y), {0, 0, 0}, 2));
    EXPECT_TRUE(app_test::Near(app_test::PixelAtScreen(img, h.x + quarter, h.y), {255, 255, 255}, 2));

    // The interface: a panel at its anchored place, a bar filled half way, a closed panel unseen.
    auto rectPixel = [&](const char* name, float fx01, float fy01) {
        Rect r = s.FindIncludingInactive(name)->GetComponent<RectTransform>()->ScreenRect();
        return app_test::PixelAtScreen(img, r.min.x + r.size.x * fx01, r.min.y + r.size.y * fy01);
    };
    EXPECT_TRUE(app_test::Near(rectPixel("Panel", 0.5f, 0.5f), {255, 204, 0}, 2));
    EXPECT_TRUE(app_test::Near(rectPixel("Bar", 0.25f, 0.5f), {0, 255, 255}, 2));
    EXPECT_TRUE(app_test::Near(rectPixel("Bar", 0.75f, 0.5f), sky, 2))
        << app_test::ToString(rectPixel("Bar", 0.75f, 0.5f));
    EXPECT_FALSE(app_test::Near(rectPixel("ClosedPanel", 0.5f, 0.5f), {255, 0, 0}, 40));
    // The text put white pixels into its rectangle; nothing of the spare camera's red anywhere.
    Rect lr = s.Find("Label")->GetComponent<RectTransform>()->ScreenRect();
    int bright = 0, red = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.At(x, y);
            float sy = static_cast<float>(img.height - 1 - y);
            if (lr.Contains({static_cast<float>(x), sy}) && p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
            if (p[0] > 200 && p[1] < 40 && p[2] < 40) ++red;
        }
    EXPECT_GT(bright, 20);
    int redQuad = 0; // the unlit red quad is the only red thing
    Vector3 a = Camera::main()->WorldToScreenPoint({-3.5f, -0.5f, 0.f}),
            b = Camera::main()->WorldToScreenPoint({-2.5f, 0.5f, 0.f});
    redQuad = static_cast<int>((b.x - a.x) * (b.y - a.y));
    EXPECT_LT(red, redQuad * 1.2 + 10);
}

TEST_P(RenderCheck, FrameMatchesTheReferenceImage) {
    app::RgbaImage img;
    std::string why;
    if (!DrawCheckScene(img, why)) GTEST_SKIP() << why;
    // One reference per graphics API: the display driver must not change the picture.
    const std::string ref = std::string(GAME_SOURCE_DIR) + "/tests/app/reference/render_check_" +
                            (GetParam().gles ? "gles" : "gl") + ".png";
    if (std::getenv("GAME_UPDATE_REFERENCE_IMAGES")) {
        ASSERT_TRUE(app::SavePng(img, ref));
        GTEST_SKIP() << "wrote " << ref;
    }
    app::RgbaImage expected = app::LoadPng(ref);
    ASSERT_FALSE(expected.empty()) << "missing " << ref
                                   << " (run with GAME_UPDATE_REFERENCE_IMAGES=1 to make it)";
    const double share = app_test::DifferentShare(img, expected, 24);
    if (share > 0.005) {
        std::string got = ::testing::TempDir() + "render_check_" + GetParam().Name() + ".png";
        app::SavePng(img, got);
        ADD_FAILURE() << share * 100 << "% of the pixels differ from " << ref << "; this frame is in " << got;
    }
}

// A see-through surface drawn after a cut-out one: its faint texels blend, none is cut away.
void BuildCutOutThenSeeThrough(Scene& s) {
    auto& cam = s.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f});
    cam.Add<Camera>().backgroundColor = kSky;
    auto faint = std::make_shared<Texture2D>("TestFaint", 2, 2, Color(1.f, 1.f, 1.f, 0.4f));
    faint->repeat = false;
    TextureLibrary::Add(faint);
    auto& fence = Thing(s, "Fence", PrimitiveType::Quad, {-2.f, 0.f, 0.f}, Color::White());
    Material& f = fence.GetComponent<MeshRenderer>()->material();
    f.mainTexture = "TestFaint";
    f.blend = BlendMode::Cutout; // below the cutoff: nothing of it shows
    auto& glass = Thing(s, "Glass", PrimitiveType::Quad, {2.f, 0.f, 0.f}, Color::Red());
    Material& g = glass.GetComponent<MeshRenderer>()->material();
    g.mainTexture = "TestFaint";
    g.blend = BlendMode::Transparent;
}

TEST_P(RenderCheck, ASeeThroughSurfaceAfterACutOutOneBlendsItsFaintTexels) {
    app::RgbaImage img;
    std::string why;
    if (!Draw(BuildCutOutThenSeeThrough, img, why)) GTEST_SKIP() << why;
    auto at = [&](const char* name) {
        const Vector2 p = ScreenOf(fx.scene().Find(name));
        return app_test::PixelAtScreen(img, p.x, p.y);
    };
    EXPECT_TRUE(app_test::Near(at("Fence"), {51, 77, 128}, 2)) << app_test::ToString(at("Fence"));
    // 0.4 of red over 0.6 of the sky.
    EXPECT_TRUE(app_test::Near(at("Glass"), {133, 46, 77}, 4)) << app_test::ToString(at("Glass"));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderCheck, testing::ValuesIn(app_test::AllBackends()),
                         app_test::BackendName);

} // namespace
