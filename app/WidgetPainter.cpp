#include "app/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "app/GpuTextureCache.h"
#include "app/ImGuiLayer.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/render/Camera.h"
#include "kits/Joystick.h"

namespace app {
namespace {

ImU32 ToU32(eng::Color c) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
    auto b = [](float v) { return static_cast<int>(eng::Clamp01(v) * 255.f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Alpha is multiplied too, so a tint can fade as well as darken; white leaves the colour
// unchanged.
eng::Color Mul(eng::Color a, eng::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Widens the id to pointer size first, since ImTextureID may be a pointer type.
ImTextureID TexId(unsigned id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

} // namespace

void WidgetPainter::Paint(eng::Scene& scene, int, int height, std::int64_t frame) {
    m_dl = m_imgui.drawList();
    m_height = static_cast<float>(height);
    m_frame = frame;
    PaintTextMeshes(scene);

    // The pointers are collected afresh for each call, because objects may have gone since the
    // last frame.
    m_canvases.clear();
    for (const auto& obj : scene.objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        auto* c = obj->GetComponent<eng::Canvas>();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Nested canvases are drawn with their parent.
        const eng::Transform* p = obj->transform().parent();
        if (p && p->gameObject().GetComponentInParent<eng::Canvas>()) continue;
        m_canvases.push_back(c);
    }
    // Stable, so canvases with equal sorting orders keep their scene order and do not swap places
    // between frames.
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const eng::Canvas* a, const eng::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (eng::Canvas* c : m_canvases)
        PaintObject(c->gameObject(), c->ScaleFactor());
    PaintJoysticks(scene);
}

void WidgetPainter::PaintObject(eng::GameObject& obj, float scale) {
    if (!obj.activeInHierarchy() || obj.IsDestroyed()) return;
    if (auto* nested = obj.GetComponent<eng::Canvas>(); nested && nested->isActiveAndEnabled())
        scale = nested->ScaleFactor();
    if (auto* rt = obj.GetComponent<eng::RectTransform>()) {
        scale *= rt->controlScale; // a control's labels grow with it
        const eng::Rect r = rt->ScreenRect();
        eng::Color tint = eng::Color::White();
        if (auto* b = obj.GetComponent<eng::Button>(); b && b->isActiveAndEnabled()) {
            if (!b->interactable)
                tint = {0.78f, 0.78f, 0.78f, 0.5f};
            else if (b->pressed())
                tint = {0.78f, 0.78f, 0.78f, 1.f};
        }
        auto* img = obj.GetComponent<eng::Image>();
        bool image = img && img->isActiveAndEnabled();
        if (image) PaintImage(*img, r, tint);
        if (auto* s = obj.GetComponent<eng::Slider>(); s && s->isActiveAndEnabled()) PaintSlider(*s, r);
        if (auto* f = obj.GetComponent<eng::InputField>(); f && f->isActiveAndEnabled())
            PaintField(*f, r, scale, image);
        if (auto* t = obj.GetComponent<eng::Text>(); t && t->isActiveAndEnabled()) PaintText(*t, r, scale);
    }
    for (eng::Transform* child : obj.transform().children())
        PaintObject(child->gameObject(), scale);
}

void WidgetPainter::PaintImage(const eng::Image& img, const eng::Rect& r, eng::Color tint) {
    const eng::Color c = Mul(img.color, tint);
    if (c.a <= 0.f) return;
    const ImU32 col = ToU32(c);
    // A plain image is a shape on the font atlas's white texel, drawn (and batched) like the others.
    const bool plain = img.sprite.empty();
    const ImTextureID tex = plain ? ImGui::GetIO().Fonts->TexID : TexId(m_textures.Get(img.sprite));
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    auto uv = [&](ImVec2 at) { return plain ? white : at; };
    // Screen rectangles have y up; ImGui has y down. Texture rows start at the bottom.
    const float x0 = r.min.x, x1 = r.min.x + r.size.x;
    const float yTop = m_height - (r.min.y + r.size.y), yBottom = m_height - r.min.y;
    float fill = img.filled ? eng::Clamp01(img.fillAmount) : 1.f;
    if (fill <= 0.f) return;
    if (fill >= 1.f || img.fillMethod == eng::FillMethod::Horizontal) {
        float xe = x0 + (x1 - x0) * fill;
        m_dl->AddImage(tex, ImVec2(x0, yTop), ImVec2(xe, yBottom), uv(ImVec2(0.f, 1.f)),
                       uv(ImVec2(fill, 0.f)), col);
    } else if (img.fillMethod == eng::FillMethod::Vertical) {
        float ye = yBottom - (yBottom - yTop) * fill;
        m_dl->AddImage(tex, ImVec2(x0, ye), ImVec2(x1, yBottom), uv(ImVec2(0.f, fill)), uv(ImVec2(1.f, 0.f)),
                       col);
    } else {
        // Radial: a fan from the centre, starting at the top and going clockwise.
        const int steps = std::max(3, static_cast<int>(64 * fill));
        const float cx = (x0 + x1) * 0.5f, cy = (yTop + yBottom) * 0.5f;
        const float hw = (x1 - x0) * 0.5f, hh = (yBottom - yTop) * 0.5f;
        auto point = [&](float a, ImVec2& pos, ImVec2& uv) {
            // Project the direction onto the rectangle's edge so the corners fill too.
            float dx = std::sin(a), dy = -std::cos(a);
            float k = 1.f / std::max(std::fabs(dx), std::fabs(dy));
            pos = ImVec2(cx + dx * k * hw, cy + dy * k * hh);
            uv = ImVec2(0.5f + 0.5f * dx * k, 0.5f - 0.5f * dy * k);
        };
        m_dl->PushTextureID(tex);
        m_dl->PrimReserve(steps * 3, steps * 3);
        const float total = 6.2831853f * fill;
        for (int i = 0; i < steps; ++i) {
            ImVec2 p0, p1, u0, u1;
            point(total * static_cast<float>(i) / steps, p0, u0);
            point(total * static_cast<float>(i + 1) / steps, p1, u1);
            ImDrawIdx base = static_cast<ImDrawIdx>(m_dl->_VtxCurrentIdx);
            m_dl->PrimWriteVtx(ImVec2(cx, cy), uv(ImVec2(0.5f, 0.5f)), col);
            m_dl->PrimWriteVtx(p0, uv(u0), col);
            m_dl->PrimWriteVtx(p1, uv(u1), col);
            m_dl->PrimWriteIdx(base);
            m_dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
            m_dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
        }
        m_dl->PopTextureID();
    }
}

namespace {

// Wrapped, aligned text inside an ImGui-space rectangle.
void DrawAligned(ImDrawList* dl, ImFont* font, float size, ImU32 col, ImVec2 mn, ImVec2 mx,
                 const std::string& text, eng::TextAnchor anchor, bool wrap) {
    if (text.empty()) return;
    // Word wrapping takes a factor relative to the font's native size, while measuring and drawing
    // take the pixel size.
    const float scale = size / font->FontSize;
    const float width = mx.x - mn.x;
    struct Line {
        const char *b, *e;
    };
    // Lines point into the caller's text, which must stay unchanged until they are drawn.
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // The end itself is included, so a trailing newline yields a last empty line: "a\n" counts as
    // two lines and is aligned as such.
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* s = p;
        while (true) {
            const char* cut = nl;
            if (wrap && width > 0.f && s < nl) {
                cut = font->CalcWordWrapPositionA(scale, s, nl, width);
                // If not even one character fits, the rest of the paragraph goes on one line;
                // without this the loop would never advance.
                if (cut == s) cut = nl;
            }
            lines.push_back({s, cut});
            s = cut;
            // Spaces at a break are dropped, so a wrapped line does not start indented.
            while (s < nl && *s == ' ')
                ++s;
            if (s >= nl) break;
        }
        if (nl == end) break;
        p = nl + 1;
    }
    const int a = static_cast<int>(anchor);
    // Relies on TextAnchor counting left, centre, right within upper, middle, lower: 5 gives
    // column 2, row 1, the middle right.
    const int col3 = a % 3, row3 = a / 3;
    float total = size * static_cast<float>(lines.size());
    // Three lines of size 20 in a box from 0 to 100 start at 0, 20 or 40. Text taller than the box
    // overflows it.
    float y = row3 == 0 ? mn.y : row3 == 1 ? (mn.y + mx.y - total) * 0.5f : mx.y - total;
    for (const Line& l : lines) {
        float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, l.b, l.e).x;
        float x = col3 == 0 ? mn.x : col3 == 1 ? (mn.x + mx.x - w) * 0.5f : mx.x - w;
        // Whole pixel positions keep the glyphs from blurring.
        dl->AddText(font, size, ImVec2(std::floor(x), std::floor(y)), col, l.b, l.e);
        y += size;
    }
}

} // namespace

void WidgetPainter::PaintNotice(const std::string& text, int width, int height) {
    if (text.empty()) return;
    ImDrawList* dl = m_imgui.drawList();
    const float size = std::max(14.f, static_cast<float>(std::min(width, height)) / 30.f);
    ImFont* font = m_imgui.FontFor(size);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.data(), text.data() + text.size());
    const float pad = size * 0.4f;
    const float x = std::max(0.f, (static_cast<float>(width) - extent.x) * 0.5f);
    const ImVec2 mn(x - pad, pad), mx(x + extent.x + pad, pad + extent.y + 2.f * pad);
    dl->AddRectFilled(mn, mx, IM_COL32(120, 20, 20, 230), pad);
    dl->AddText(font, size, ImVec2(std::floor(x), std::floor(2.f * pad)), IM_COL32(255, 255, 255, 255),
                text.data(), text.data() + text.size());
}

void WidgetPainter::PaintText(const eng::Text& t, const eng::Rect& r, float scale) {
    float size = static_cast<float>(t.fontSize) * scale;
    if (size < 1.f || t.color.a <= 0.f) return;
    ImVec2 mn(r.min.x, m_height - (r.min.y + r.size.y)), mx(r.min.x + r.size.x, m_height - r.min.y);
    DrawAligned(m_dl, m_imgui.FontFor(size), size, ToU32(t.color), mn, mx, t.text, t.alignment, true);
}

void WidgetPainter::PaintSlider(const eng::Slider& s, const eng::Rect& r) {
    const float span = s.maxValue - s.minValue;
    const float t = span != 0.f ? eng::Clamp01((s.value() - s.minValue) / span) : 0.f;
    const float cy = m_height - r.center().y;
    // A read-only slider is a plain bar: the whole height, square ends, no knob to drag.
    const float h = s.interactable ? std::max(2.f, r.size.y * 0.3f) : std::max(2.f, r.size.y * 0.8f);
    const float round = s.interactable ? h * 0.5f : 0.f;
    const float x0 = r.min.x, x1 = r.min.x + r.size.x, xv = x0 + (x1 - x0) * t;
    m_dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(x1, cy + h * 0.5f), IM_COL32(60, 60, 70, 220),
                        round);
    m_dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(xv, cy + h * 0.5f), IM_COL32(70, 150, 255, 255),
                        round);
    if (s.interactable)
        m_dl->AddCircleFilled(ImVec2(xv, cy), std::max(3.f, r.size.y * 0.45f), IM_COL32(245, 245, 245, 255),
                              24);
}

void WidgetPainter::PaintField(const eng::InputField& f, const eng::Rect& r, float scale,
                               bool hasBackground) {
    ImVec2 mn(r.min.x, m_height - (r.min.y + r.size.y)), mx(r.min.x + r.size.x, m_height - r.min.y);
    if (!hasBackground) {
        m_dl->AddRectFilled(mn, mx, IM_COL32(250, 250, 250, 255), 4.f * scale);
        m_dl->AddRect(mn, mx, f.focused() ? IM_COL32(70, 150, 255, 255) : IM_COL32(150, 150, 160, 255),
                      4.f * scale, 0, 2.f * scale);
    }
    const float pad = 8.f * scale;
    // A field 40 high at scale 1 gets size 24; one 60 high would get 36 and is held at 28.
    const float size = std::min(r.size.y * 0.6f, 28.f * scale);
    // Leaves before the clip rectangle is pushed, so push and pop stay paired.
    if (size < 1.f) return;
    ImFont* font = m_imgui.FontFor(size);
    ImVec2 tmn(mn.x + pad, mn.y), tmx(mx.x - pad, mx.y);
    m_dl->PushClipRect(mn, mx, true);
    DrawAligned(m_dl, font, size, IM_COL32(20, 20, 25, 255), tmn, tmx, f.text, eng::TextAnchor::MiddleLeft,
                false);
    // The caret is shown for 30 frames and hidden for 30, so its blink rate follows the frame
    // rate.
    if (f.focused() && (m_frame / 30) % 2 == 0) {
        float w = font->CalcTextSizeA(size, FLT_MAX, 0.f, f.text.c_str()).x;
        // Text wider than the field is clipped, and the caret then waits at the right padding.
        float x = std::min(tmn.x + w + 1.f, tmx.x);
        float cy = (mn.y + mx.y) * 0.5f;
        m_dl->AddLine(ImVec2(x, cy - size * 0.5f), ImVec2(x, cy + size * 0.5f), IM_COL32(20, 20, 25, 255),
                      std::max(1.f, scale * 1.5f));
    }
    m_dl->PopClipRect();
}

void WidgetPainter::PaintTextMeshes(eng::Scene& scene) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) cam = scene.FindObjectOfType<eng::Camera>();
    if (!cam || !cam->isActiveAndEnabled()) return;
    for (const eng::ui::PlacedTextMesh& p : eng::ui::PlaceTextMeshes(scene, *cam, m_height * cam->rect.w)) {
        ImVec2 c(p.centre.x, m_height - p.centre.y);
        DrawAligned(m_dl, m_imgui.FontFor(p.size), p.size, ToU32(p.text->color), c, c, p.text->text,
                    eng::TextAnchor::MiddleCenter, false);
    }
}

void WidgetPainter::PaintJoysticks(eng::Scene& scene) {
    for (const auto& obj : scene.objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        auto* j = obj->GetComponent<kits::Joystick>();
        if (!j || !j->isActiveAndEnabled() || !j->visible) continue;
        eng::Vector2 c = j->CenterOnScreen(), h = j->HandleOnScreen();
        // Converts the stick's own units to pixels: a radius of 100 shown as 150 gives 1.5, and a
        // handle radius of 40 is drawn as 60.
        float scale = j->RadiusOnScreen() / std::max(1.f, j->radius);
        m_dl->AddCircleFilled(ImVec2(c.x, m_height - c.y), j->RadiusOnScreen(), ToU32(j->baseColor), 48);
        m_dl->AddCircle(ImVec2(c.x, m_height - c.y), j->RadiusOnScreen(), IM_COL32(255, 255, 255, 120), 48,
                        2.f * scale);
        m_dl->AddCircleFilled(ImVec2(h.x, m_height - h.y), j->handleRadius * scale, ToU32(j->handleColor),
                              32);
    }
}

} // namespace app
