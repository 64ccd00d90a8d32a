#include "kits/UprightLayout.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"

namespace kits {

UprightLayout::UprightLayout() {
    SetProcessMode(eng::ProcessMode::Always); // a phone turned during a pause
}

void UprightLayout::Add(eng::RectTransform& rect, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size) {
    Add(rect, Place{anchor, pos, size});
}

void UprightLayout::Add(eng::RectTransform& rect, const Place& upright) {
    Place wide{rect.anchorMin,
               rect.anchoredPosition,
               rect.sizeDelta,
               rect.pivot,
               0,
               upright.scale > 0.f ? rect.controlScale : upright.scale};
    if (auto* text = rect.GetComponent<eng::Text>()) wide.fontSize = text->fontSize;
    moves.push_back({eng::Ref<eng::RectTransform>(&rect), upright, wide});
}

void UprightLayout::AddFont(eng::Text& text, int uprightSize) {
    fonts.push_back({eng::Ref<eng::Text>(&text), uprightSize, text.fontSize});
}

void UprightLayout::Update() {
    const bool upright = eng::Screen::height() > eng::Screen::width();
    if (upright == m_upright) return;
    m_upright = upright;
    for (auto& c : canvases)
        if (c) c->referenceResolution = upright ? uprightReference : kWideReference;
    for (auto& s : sticks)
        if (s) s->referenceResolution = upright ? uprightReference : kWideReference;
    for (auto& m : moves) {
        if (!m.rect) continue;
        const Place& p = upright ? m.upright : m.wide;
        m.rect->anchorMin = m.rect->anchorMax = p.anchor;
        m.rect->anchoredPosition = p.pos;
        m.rect->sizeDelta = p.size;
        if (p.pivot.x >= 0.f) m.rect->pivot = p.pivot;
        if (p.scale > 0.f) m.rect->controlScale = p.scale;
        if (p.fontSize > 0)
            if (auto* text = m.rect->GetComponent<eng::Text>()) text->fontSize = p.fontSize;
    }
    for (auto& f : fonts)
        if (f.text) f.text->fontSize = upright ? f.upright : f.wide;
}

} // namespace kits
