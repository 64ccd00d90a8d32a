#include "app/ImGuiLayer.h"

#include <cstdint>
#include <cstdio>

#include <imgui.h>

namespace app {
namespace {

const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
const char* kFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";
// Panels, buttons and shapes: the font atlas's white texel adds nothing, so it is not sampled.
const char* kPlainFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A system font when present (fonts-dejavu-core); else ImGui's own small font, scaled.
const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans.ttf"};
// Kept ascending, because FontFor takes the first size that is large enough.
const float kFontSizes[] = {16.f, 32.f, 64.f};

} // namespace

ImGuiLayer::~ImGuiLayer() {
    if (m_program) glDeleteProgram(m_program);
    if (m_plainProgram) glDeleteProgram(m_plainProgram);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ebo) glDeleteBuffers(1, &m_ebo);
    if (m_fontTexture) glDeleteTextures(1, &m_fontTexture);
    if (m_initialised) ImGui::DestroyContext();
}

bool ImGuiLayer::Init(bool es, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    m_initialised = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    const char* path = nullptr;
    for (const char* p : kFontPaths)
        if (std::FILE* f = std::fopen(p, "rb")) {
            std::fclose(f);
            path = p;
            break;
        }
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0};
    for (float size : kFontSizes) {
        ImFont* font = nullptr;
        if (path) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            font = io.Fonts->AddFontFromFileTTF(path, size, &cfg, kRanges);
        }
        if (!font) {
            ImFontConfig cfg;
            cfg.SizePixels = 13.f;
            font = io.Fonts->AddFontDefault(&cfg);
            m_fonts.push_back({13.f, font});
            break;
        }
        m_trueType = true;
        m_fonts.push_back({size, font});
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(m_fontTexture)));
    io.Fonts->ClearTexData();

    m_program = CompileProgram(kVs, kFs, es, error);
    if (!m_program) return false;
    m_uProj = glGetUniformLocation(m_program, "uProj");
    m_uTexture = glGetUniformLocation(m_program, "uTexture");
    m_plainProgram = CompileProgram(kVs, kPlainFs, es, error);
    if (!m_plainProgram) return false;
    m_uPlainProj = glGetUniformLocation(m_plainProgram, "uProj");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    const GLsizei stride = sizeof(ImDrawVert);
    VertexAttribute(0, 2, stride, offsetof(ImDrawVert, pos));
    VertexAttribute(1, 2, stride, offsetof(ImDrawVert, uv));
    VertexAttribute(2, 4, stride, offsetof(ImDrawVert, col), GL_UNSIGNED_BYTE, GL_TRUE);
    glBindVertexArray(0);
    return true;
}

void ImGuiLayer::BeginFrame(int width, int height, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    m_width = width;
    m_height = height;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    // ImGui needs a positive time step, so a zero or negative dt counts as one frame at 60 a
    // second.
    io.DeltaTime = dt > 0.f ? dt : 1.f / 60.f;
    // This position is ImGui's way of saying that there is no mouse.
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    ImGui::NewFrame();
}

// The background list belongs to the current ImGui frame, so fetch it between BeginFrame and
// EndFrame and don't keep it.
ImDrawList* ImGuiLayer::drawList() const {
    return ImGui::GetBackgroundDrawList();
}

// Accepts a font up to a tenth smaller than asked, to avoid a big downscale. With 16, 32 and 64
// loaded, 17 needs 15.3 and gets 16, 18 needs 16.2 and gets 32, and 100 falls through to 64. Init
// must have filled m_fonts, or back() has nothing to return.
ImFont* ImGuiLayer::FontFor(float pixels) const {
    for (auto& [size, font] : m_fonts)
        if (size >= pixels * 0.9f) return font;
    return m_fonts.back().second;
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    Render();
}

void ImGuiLayer::Render() {
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_width, m_height);
    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    const float proj[16] = {
        2.f / (r - l),     0, 0,  0, 0, 2.f / (t - b), 0, 0, 0, 0, -1.f, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1.f};
    glUseProgram(m_plainProgram);
    glUniformMatrix4fv(m_uPlainProj, 1, GL_FALSE, proj);
    glUseProgram(m_program);
    glUniformMatrix4fv(m_uProj, 1, GL_FALSE, proj);
    glUniform1i(m_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const GLuint atlas = m_fontTexture;
    Look current = Look::Textured;
    auto use = [&](Look look) {
        if (look == current) return;
        if ((look == Look::Textured) != (current == Look::Textured))
            glUseProgram(look == Look::Textured ? m_program : m_plainProgram);
        if (look == Look::Opaque)
            glDisable(GL_BLEND);
        else if (current == Look::Opaque)
            glEnable(GL_BLEND);
        current = look;
    };
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImVec4 clip(cmd.ClipRect.x - l, cmd.ClipRect.y - t, cmd.ClipRect.z - l, cmd.ClipRect.w - t);
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(m_height - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID()));
            glBindTexture(GL_TEXTURE_2D, texture);
            // Runs of triangles that look alike, in order: on the atlas, shapes (every corner on the
            // white texel) draw without sampling, and without blending where they are opaque.
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            auto lookOf = [&](unsigned tri) {
                if (texture != atlas) return Look::Textured;
                bool opaque = true;
                for (unsigned k = 0; k < 3; ++k) {
                    const ImDrawVert& v = list->VtxBuffer.Data[idx[tri * 3 + k]];
                    if (v.uv.x != white.x || v.uv.y != white.y) return Look::Textured;
                    opaque = opaque && (v.col >> IM_COL32_A_SHIFT & 0xFF) == 0xFF;
                }
                return opaque ? Look::Opaque : Look::Plain;
            };
            const unsigned tris = cmd.ElemCount / 3;
            for (unsigned first = 0; first < tris;) {
                const Look look = lookOf(first);
                unsigned end = first + 1;
                while (end < tris && lookOf(end) == look)
                    ++end;
                use(look);
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>((end - first) * 3), kIndexType,
                    reinterpret_cast<const void*>((cmd.IdxOffset + first * 3) * sizeof(ImDrawIdx)));
                first = end;
            }
        }
    }
    use(Look::Textured);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace app
