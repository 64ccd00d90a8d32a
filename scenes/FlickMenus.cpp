#include "scenes/FlickMenus.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/FlickCamera.h"

namespace scenes::flick {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

GameObject& MenuCamera(eng::Scene& scene) {
    auto& cam = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f});
    cam.Add<eng::Camera>().backgroundColor = Color(0.05f, 0.1f, 0.16f, 1.f);
    cam.Add<::flick::MenuCameraFit>();
    scene.Spawn("Sun").Rot({15.f, 10.f, 0.f}).Add<eng::Light>().intensity = 1.f;
    eng::RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f, 1.f);
    return cam;
}

GameObject& Text3D(eng::Scene& scene, const std::string& name, const std::string& text, Vector3 at,
                   float height, Color color) {
    auto& o = scene.Spawn(name).At(at);
    auto& t = o.Add<eng::TextMesh>();
    t.text = text;
    t.color = color;
    t.fontSize = 100;
    t.characterSize = height / 10.f; // a line is characterSize x fontSize / 10 metres tall
    return o;
}

// The box itself is scaled to size, so both components must be non-zero for the label's inverse
// scale below. Transparent blending lets callers pass colours with a low alpha.
GameObject& Button3D(eng::Scene& scene, const std::string& name, const std::string& label, Vector3 at,
                     eng::Vector2 size, Color color) {
    auto& b = scene.Spawn(name).At(at).Scale({size.x, size.y, 0.4f});
    auto& r = b.Add<eng::MeshRenderer>(eng::PrimitiveType::Box, color);
    r.material().unlit = true;
    r.material().blend = eng::BlendMode::Transparent;
    b.Add<eng::BoxCollider>();
    if (!label.empty()) {
        // Text is half the button's height but at most 0.55: a height of 1 gives 0.5, a height of
        // 1.8 gives 0.55.
        auto& t = Text3D(scene, name + "Label", label, {0.f, 0.f, 0.f}, std::min(0.55f, size.y * 0.5f));
        t.transform().SetParent(&b.transform(), false);
        t.transform().SetLocalPosition({0.f, 0.f, -0.6f});
        // Cancels the box's stretching: on a 3 by 1.2 button the label is scaled by 1/3 and 1/1.2.
        // Depth isn't cancelled, so the offset of -0.6 becomes -0.24, just in front of the face at
        // -0.2.
        t.transform().SetLocalScale({1.f / size.x, 1.f / size.y, 1.f});
    }
    return b;
}

std::vector<eng::Material> FieldLooks() {
    // The third texture is added last, so finding it means that all three are there and repeated
    // calls don't paint them again.
    if (!eng::TextureLibrary::Has("FlickField2")) {
        eng::TextureLibrary::Add(eng::TexturePainter::Grass("FlickField0", Color(0.3f, 0.7f, 0.3f),
                                                            Color(0.22f, 0.58f, 0.24f), 10, 3));
        eng::TextureLibrary::Add(eng::TexturePainter::Grass("FlickField1", Color(0.13f, 0.4f, 0.2f),
                                                            Color(0.1f, 0.33f, 0.16f), 6, 5));
        eng::TextureLibrary::Add(eng::TexturePainter::Grass("FlickField2", Color(0.2f, 0.35f, 0.7f),
                                                            Color(0.16f, 0.3f, 0.6f), 8, 7));
    }
    std::vector<eng::Material> looks;
    for (int i = 0; i < 3; ++i) {
        eng::Material m;
        m.name = "Field" + std::to_string(i);
        m.mainTexture = "FlickField" + std::to_string(i);
        looks.push_back(m);
    }
    return looks;
}

} // namespace scenes::flick
