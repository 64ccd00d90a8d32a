#pragma once
// Draws the engine's interface widgets into ImGui draw lists: canvases by sorting order, each
// object's widgets in hierarchy order (parents under children) at their anchored rectangles;
// texts at their font sizes and colours, images with sprites and fill amounts, button tints,
// sliders, input fields with a caret; 3D text at its projected position; the on-screen sticks.
// Inactive objects (hidden panels) and disabled widgets are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/core/Scene.h"
#include "engine_interface/ui/Ui.h"

struct ImDrawList;

namespace app {

class GpuTextureCache;
class ImGuiLayer;

class WidgetPainter {
public:
    WidgetPainter(ImGuiLayer& imgui, GpuTextureCache& textures) : m_imgui(imgui), m_textures(textures) {}

    void Paint(eng::Scene& scene, int width, int height, std::int64_t frame);
    // A one-line notice over everything at the top of the screen (nothing for "").
    void PaintNotice(const std::string& text, int width, int height);

private:
    void PaintObject(eng::GameObject& obj, float scale);
    void PaintImage(const eng::Image& img, const eng::Rect& r, eng::Color tint);
    void PaintText(const eng::Text& text, const eng::Rect& r, float scale);
    void PaintSlider(const eng::Slider& s, const eng::Rect& r);
    void PaintField(const eng::InputField& f, const eng::Rect& r, float scale, bool hasBackground);
    void PaintTextMeshes(eng::Scene& scene);
    void PaintJoysticks(eng::Scene& scene);

    ImGuiLayer& m_imgui;
    GpuTextureCache& m_textures;
    ImDrawList* m_dl = nullptr;
    float m_height = 0.f;
    std::int64_t m_frame = 0;
    std::vector<eng::Canvas*> m_canvases;
};

} // namespace app
