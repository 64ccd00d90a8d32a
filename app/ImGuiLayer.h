#pragma once
// Dear ImGui as the interface's drawing layer: its draw lists are filled by the widget painter
// and drawn here with our own small GL renderer (one code path for GL 3.3 and GLES 3.0).
// ImGui never sees input: clicks reach the widgets through the engine's input layer.
#include <string>
#include <vector>

#include "app/Gl.h"

struct ImFont;
struct ImDrawList;

namespace app {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(bool es, std::string& error);
    void BeginFrame(int width, int height, float dt);
    void EndFrame(); // renders into the current framebuffer

    ImDrawList* drawList() const;
    // The loaded font best suited to text of `pixels` height (drawn scaled to it).
    ImFont* FontFor(float pixels) const;
    bool hasTrueTypeFont() const { return m_trueType; }

private:
    void Render();
    enum class Look { Textured, Plain, Opaque }; // how a run of interface triangles is drawn

    bool m_initialised = false;
    bool m_trueType = false;
    std::vector<std::pair<float, ImFont*>> m_fonts; // by ascending size
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_ebo = 0, m_fontTexture = 0;
    GLuint m_plainProgram = 0;
    GLint m_uProj = -1, m_uTexture = -1, m_uPlainProj = -1;
    int m_width = 0, m_height = 0;
};

} // namespace app
